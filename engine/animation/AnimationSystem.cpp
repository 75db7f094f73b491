#include "engine/animation/AnimationSystem.h"

#include <algorithm>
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

// Most animations of a scene have no clip playing most frames. The passes visit those with one,
// kept in the order the animations were made; one that stops leaves at the end of the frame and
// comes back (in its place) when a clip plays again.
struct Awake {
    uint64_t Order;
    Ref<Animation> Target;
};
std::vector<Awake> g_Awake;
std::vector<Ref<Animator>> g_Animators;
uint64_t g_SweptAt = UINT64_MAX;

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddSystem(kFRAME_PHASE::AfterUpdate, [] { AnimationSystem::Tick(); });
    Engine::AddResetHook([] {
        g_Animators.clear();
        g_SweptAt = UINT64_MAX;
    });
}

// Visits, in the order they were made, the animations awake as the pass meets them, up to those
// made before the pass began (those made by its event handlers wait). An animation woken during
// the pass is met if it comes after the one being advanced.
void Pass(float dt, uint64_t before) {
    uint64_t last = 0;
    for (;;) {
        auto it = std::upper_bound(g_Awake.begin(), g_Awake.end(), last,
                                   [](uint64_t order, const Awake& a) { return order < a.Order; });
        if (it == g_Awake.end() || it->Order >= before) return;
        last = it->Order;
        if (Animation* a = it->Target.Get(); a && a->IsPlaying() && ActiveAndEnabled(*a)) a->Advance(dt);
    }
}

} // namespace

void AnimationSystem::Add(Animation* animation) {
    EnsureHooked();
    animation->m_Order = s_NextOrder++;
}

void AnimationSystem::Add(Animator* animator) {
    EnsureHooked();
    g_Animators.emplace_back(animator);
}

void AnimationSystem::Wake(Animation* animation) {
    if (animation->m_Awake) return;
    animation->m_Awake = true;
    auto it = std::upper_bound(g_Awake.begin(), g_Awake.end(), animation->m_Order,
                               [](uint64_t order, const Awake& a) { return order < a.Order; });
    g_Awake.insert(it, Awake{animation->m_Order, Ref<Animation>(animation)});
}

void AnimationSystem::Tick() {
    float dt = Time::DeltaTime();
    unsigned starts = s_Starts;
    Pass(dt, s_NextOrder);
    // A chain of clips (an end event playing the next) finishes within the frame; each further
    // pass advances by nothing, so only the clips just started move (to their ends).
    constexpr int kMAX_CHAIN_PASSES = 16;
    for (int pass = 0; pass < kMAX_CHAIN_PASSES && !Presentation::Enabled() && s_Starts != starts; ++pass) {
        starts = s_Starts;
        Pass(0, s_NextOrder);
    }
    std::erase_if(g_Awake, [](const Awake& a) {
        Animation* animation = a.Target.Get();
        if (animation && animation->IsPlaying()) return false;
        if (animation) animation->m_Awake = false;
        return true;
    });
    size_t count = g_Animators.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = g_Animators[i].Get(); a && ActiveAndEnabled(*a)) a->Advance(dt);
    // Only an object's end can empty a Ref: while their count stands, the list holds no dead.
    if (g_SweptAt != LifeHandle::s_Ends) {
        std::erase_if(g_Animators, [](const Ref<Animator>& r) { return !r; });
        g_SweptAt = LifeHandle::s_Ends;
    }
}

} // namespace engine
