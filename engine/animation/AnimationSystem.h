#pragma once
#include <cstdint>

namespace engine {

class Animation;
class Animator;

// Advances every live Animation and Animator once per frame, after the updates
// and routines, by the scaled frame time. Components register themselves. With the
// presentation off, clips that handlers start during the pass end in the same frame.
class AnimationSystem {
public:
    static void Add(Animation* animation);
    static void Add(Animator* animator);
    static void Tick();
    // A clip was started (counted so that a pass can tell it started more).
    static void NoteStart() { ++s_Starts; }
    // The animation has a clip playing again: the passes visit it from now on.
    static void Wake(Animation* animation);

private:
    static inline unsigned s_Starts = 0;
    // Animations are visited in the order they were made; each gets the next number.
    static inline uint64_t s_NextOrder = 1;
};

} // namespace engine
