#pragma once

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

private:
    static inline unsigned s_Starts = 0;
};

} // namespace engine
