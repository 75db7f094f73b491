#pragma once
#include <cstdint>

#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

class ImageExtension {
public:
    static void SetAlpha(engine::Image& image, float alpha);
    // The colour at 8 bits per channel, alpha = alpha / 255.
    static void SetAlpha(engine::Image& image, std::uint8_t alpha);
    // `count` fades to `to` and back over `duration`; each fade to `to` is held
    // for its share of `holdingRatio`. Plays by itself; empty for a count of 0 or less.
    static engine::SequencePtr DOFliker(engine::Image& image, float to, int count, float duration, float holdingRatio);
};
