#pragma once
#include <cstdint>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

class ImageExtension {
public:
    // The most flickers one call builds (two fades each).
    static constexpr int kMAX_FLIKER_COUNT = 100;

    static void SetAlpha(engine::Image& image, float alpha);
    // The colour at 8 bits per channel, alpha = alpha / 255.
    static void SetAlpha(engine::Image& image, std::uint8_t alpha);
    // `count` fades to `to` and back over `duration`; each fade to `to` is held
    // for its share of `holdingRatio`. Plays by itself; empty for a count of 0 or less,
    // and a count past kMAX_FLIKER_COUNT flickers that many times.
    static engine::SequencePtr DOFliker(engine::Image& image, float to, int count, float duration, float holdingRatio);
    // The flicker count of a content value: its whole part, 0 below 1, clamped to
    // kMAX_FLIKER_COUNT with a warning naming `source`.
    static int FlikerCount(float value, const std::string& source);
};
