#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"

// How the client plays clips of the clip-animation component: the first frame
// shows at once, and a callback may follow after the clip's length.
class AnimationExtension {
public:
    using Callback = std::function<void()>;

    // The clip's pose at 0 (or at its length); nothing for a clip the component lacks.
    static void SampleFirstFrame(engine::Animation& animation, const std::string& clipName);
    static void SampleLastFrame(engine::Animation& animation, const std::string& clipName);
    static void PlayNaturally(engine::Animation& animation, const std::string& clipName);
    // After the clip's length (scaled time) calls back while the component exists and
    // the clip either still plays or has ended by itself; a clip replaced by
    // another play or stopped gets no callback.
    static void PlayAndInvoke(engine::Animation& animation, const std::string& clipName, Callback endCallback,
                              bool isPlayNaturally);
    // Blends in at full weight at once.
    static void BlendNaturally(engine::Animation& animation, const std::string& clipName);
    // Calls back after the clip's length whatever the component's state; stop the
    // returned routine to cancel.
    static engine::RoutineHandle BlendAndInvoke(engine::Animation& animation, const std::string& clipName,
                                                Callback endCallback);
    // The clip of the first playing state, in the component's order; null when none plays.
    static std::shared_ptr<engine::AnimationClip> PlayingClip(const engine::Animation& animation);
};
