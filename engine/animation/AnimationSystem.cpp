#include "engine/animation/AnimationSystem.h"

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<Ref<Animation>> g_Animations;
std::vector<Ref<Animator>> g_Animators;
uint64_t g_SweptAt = UINT64_MAX;

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddSystem(kFRAME_PHASE::AfterUpdate, [] { AnimationSystem::Tick(); });
    Engine::AddResetHook([] {
        g_Animations.clear();
        g_Animators.clear();
        g_SweptAt = UINT64_MAX;
    });
}

} // namespace

void AnimationSystem::Add(Animation* animation) {
    EnsureHooked();
    g_Animations.emplace_back(animation);
}

void AnimationSystem::Add(Animator* animator) {
    EnsureHooked();
    g_Animators.emplace_back(animator);
}

void AnimationSystem::Tick() {
    float dt = Time::DeltaTime();
    // Components created by event handlers wait for the next frame. One with no clip playing
    // has nothing to advance.
    size_t count = g_Animations.size();
    unsigned starts = s_Starts;
    for (size_t i = 0; i < count; ++i)
        if (Animation* a = g_Animations[i].Get(); a && a->IsPlaying() && ActiveAndEnabled(*a)) a->Advance(dt);
    // A chain of clips (an end event playing the next) finishes within the frame; each further
    // pass advances by nothing, so only the clips just started move (to their ends).
    constexpr int kMAX_CHAIN_PASSES = 16;
    for (int pass = 0; pass < kMAX_CHAIN_PASSES && !Presentation::Enabled() && s_Starts != starts; ++pass) {
        starts = s_Starts;
        count = g_Animations.size();
        for (size_t i = 0; i < count; ++i)
            if (Animation* a = g_Animations[i].Get(); a && a->IsPlaying() && ActiveAndEnabled(*a)) a->Advance(0);
    }
    count = g_Animators.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = g_Animators[i].Get(); a && ActiveAndEnabled(*a)) a->Advance(dt);
    // Only an object's end can empty a Ref: while their count stands, the lists hold no dead.
    if (g_SweptAt != LifeHandle::s_Ends) {
        std::erase_if(g_Animations, [](const Ref<Animation>& r) { return !r; });
        std::erase_if(g_Animators, [](const Ref<Animator>& r) { return !r; });
        g_SweptAt = LifeHandle::s_Ends;
    }
}

} // namespace engine
