/*
 * Plays, blends and samples clips and reports the end of one through a callback. PlayAndInvoke and
 * BlendAndInvoke start the clip and then hand a routine to RoutineRunner: PlayWait follows the
 * clip and drops the callback if the clip was replaced, while BlendWait only waits out the clip's
 * length. Both routines take their arguments by value, since they run on after the caller has
 * returned.
 */
#include "client/foundation/ui/AnimationExtension.h"

#include <cmath>

#include "engine/core/Presentation.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr float kEND_TOLERANCE = 1e-4f;

// Watches the clip every frame so that an end reached by the clip itself can be
// told from a replacement: both leave it stopped and rewound.
Routine PlayWait(Ref<Animation> animation, std::string clipName, AnimationExtension::Callback endCallback) {
    AnimationState* state = animation ? animation->GetState(clipName) : nullptr;
    if (!state) co_return;
    if (!Presentation::Enabled()) {
        // The clip has run to its end within this frame; the caller hears of it as it would.
        co_await Presentation::Wait(state->Length());
        if (animation && animation->GetState(clipName) && endCallback) endCallback();
        co_return;
    }
    const float length = state->Length();
    const double start = Time::TimeSinceStart();
    float lastTime = state->Time();
    // Time and step of the last frame seen playing; added up, they estimate how far the clip got
    // once it is found stopped.
    float lastStep = Time::DeltaTime() * state->Speed();
    bool endedByItself = false;
    while (Time::TimeSinceStart() - start < length) {
        co_await NextFrame();
        // The animation can be destroyed during a wait, so it is tested again after each one, and
        // the state is fetched afresh rather than kept.
        if (!animation) co_return;
        state = animation->GetState(clipName);
        if (!state) co_return;
        if (!animation->IsPlaying(clipName)) {
            float reached = lastTime + lastStep;
            // For a clip of 1 s last seen at 0.98 with a step of 0.02, the estimate is 1.00: it
            // ended by itself. Last seen at 0.40 it was replaced, and no callback follows. A
            // negative step means playing backwards, where the end lies near 0.
            endedByItself = lastStep >= 0 ? reached >= length - kEND_TOLERANCE : reached <= kEND_TOLERANCE;
            if (!endedByItself) co_return;
            break;
        }
        lastTime = state->Time();
        lastStep = Time::DeltaTime() * state->Speed();
    }
    if (endedByItself) {
        // At double speed a 1 s clip ends after 0.5 s; the other half second is waited out, so the
        // callback still comes a full length after the start.
        double left = length - (Time::TimeSinceStart() - start);
        if (left > 0) co_await WaitSeconds(left);
        if (!animation) co_return;
    } else if (!animation || !animation->IsPlaying(clipName)) {
        co_return;
    }
    if (endCallback) endCallback();
}

Routine BlendWait(double seconds, AnimationExtension::Callback endCallback) {
    co_await Presentation::Wait(seconds);
    if (endCallback) endCallback();
}
} // namespace

void AnimationExtension::SampleFirstFrame(Animation& animation, const std::string& clipName) {
    if (animation.HasClip(clipName)) animation.Sample(clipName, 0);
}

void AnimationExtension::SampleLastFrame(Animation& animation, const std::string& clipName) {
    if (auto clip = animation.GetClip(clipName)) animation.Sample(clipName, clip->Length());
}

void AnimationExtension::PlayNaturally(Animation& animation, const std::string& clipName) {
    animation.Play(clipName);
    SampleFirstFrame(animation, clipName);
}

void AnimationExtension::PlayAndInvoke(Animation& animation, const std::string& clipName, Callback endCallback,
                                       bool isPlayNaturally) {
    if (isPlayNaturally)
        PlayNaturally(animation, clipName);
    else
        animation.Play(clipName);
    RoutineRunner::Start(PlayWait(Ref<Animation>(&animation), clipName, std::move(endCallback)));
}

void AnimationExtension::BlendNaturally(Animation& animation, const std::string& clipName) {
    animation.Blend(clipName, 1.0f, 0.0f);
    SampleFirstFrame(animation, clipName);
}

RoutineHandle AnimationExtension::BlendAndInvoke(Animation& animation, const std::string& clipName, Callback endCallback) {
    BlendNaturally(animation, clipName);
    AnimationState* state = animation.GetState(clipName);
    return RoutineRunner::Start(BlendWait(state ? state->Length() : 0.0, std::move(endCallback)));
}

std::shared_ptr<AnimationClip> AnimationExtension::PlayingClip(const Animation& animation) {
    // When several states are enabled at once, the first in the order of States decides.
    for (AnimationState* state : animation.States())
        if (state->Enabled()) return state->Clip();
    return nullptr;
}
