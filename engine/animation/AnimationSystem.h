#pragma once

namespace engine {

class Animation;
class Animator;

// Advances every live Animation and Animator once per frame, after the updates
// and routines, by the scaled frame time. Components register themselves.
class AnimationSystem {
public:
    static void Add(Animation* animation);
    static void Add(Animator* animator);
    static void Tick();
};

} // namespace engine
