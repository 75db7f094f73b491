#pragma once
#include <cstdint>
#include <random>

#include "engine/routine/Routine.h"

namespace engine {

// The switch between a shown run and a headless one. Off, every look (clips, skeleton tracks,
// tweens, timelines, and the waits written for them) ends on the frame it starts, still raising
// its events and completions in the order a shown run would; looping looks keep their time, as
// they have no end to reach. Waits of the game's rules are not looks and keep their times.
// On by default, and again after Engine::Reset.
class Presentation {
public:
    static bool Enabled() { return s_Enabled; }
    static void SetEnabled(bool enabled);

    // How long a look of `seconds` lasts: `seconds`, or 0 when the switch is off.
    static double Seconds(double seconds) { return s_Enabled ? seconds : 0.0; }
    // Waits for a look's length in scaled time; off, until the end of the current frame, after the
    // frame's clips, skeletons and tweens have ended.
    static WaitAwaiter Wait(double seconds) { return s_Enabled ? WaitSeconds(seconds) : EndOfFrame(); }

    // The looks' own generator, so that showing a look never moves the battle's (Random::Battle).
    // Reseeded by Engine::Reset. [minInclusive, maxExclusive); minInclusive for an empty range.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(uint32_t seed);

private:
    static void EnsureResetHook();
    static inline bool s_Enabled = true;
};

} // namespace engine
