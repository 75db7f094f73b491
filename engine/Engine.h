#pragma once
#include <functional>

namespace engine {

// Where a system (tweens, animation, input) runs inside a frame.
enum class kFRAME_PHASE { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

// The frame loop. Step runs, in order: main-thread work posted from other
// threads, scene loads, starts, fixed steps for the elapsed time, updates,
// routines and delayed calls, late updates, the late systems (tweens),
// end-of-frame work, deferred destruction.
class Engine {
public:
    static void Step(float seconds);
    static void StepFrames(int frames, float secondsPerFrame = 1.0f / 60.0f);
    // Steps whole frames until at least the given seconds of unscaled time passed.
    static void StepSeconds(float seconds, float secondsPerFrame = 1.0f / 60.0f);

    // Systems live across Reset. Returns a token for RemoveSystem.
    static int AddSystem(kFRAME_PHASE phase, std::function<void()> tick);
    static void RemoveSystem(int token);
    // Called by Reset, for systems that keep their own state.
    static int AddResetHook(std::function<void()> hook);

    // Runs at the end of this frame (or of the next, when called during end of frame).
    static void RunAtEndOfFrame(std::function<void()> work);

    static void SetApplicationFocus(bool focus);
    static void SetApplicationPause(bool pause);
    // Losing focus, pausing and quitting also save the preference store when it is open.
    // Tells every behaviour the application quits.
    static void Quit();

    // Destroys every object, closes every scene, zeroes the clock; keeps registrations.
    static void Reset();
};

} // namespace engine
