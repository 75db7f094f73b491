/*
 * Enabling starts either a countdown that destroys the object or, when looping, one wait per
 * particle system that then zeroes its start delay.
 */
#include "client/foundation/ui/ObjectDestroyer.h"

#include "client/foundation/core/YieldInstructionCache.h"

namespace Common {

void ObjectDestroyer::OnEnable() {
    if (!bLoop) {
        isNotWithDraw = false;
        // A delay of 0 or less starts no countdown, so the object stays.
        if (removeDelay > 0) {
            // Enabling again restarts the countdown instead of running two.
            if (m_RemoveRoutine) StopRoutine(m_RemoveRoutine);
            m_RemoveRoutine = StartRoutine(RemoveRoutine(removeDelay));
        }
        return;
    }
    // A list filled beforehand is kept; only an empty one is gathered from the children.
    if (particleSystems.empty())
        for (auto* ps : GetSceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) particleSystems.emplace_back(ps);
    for (auto& ps : particleSystems)
        if (ps) StartRoutine(ClearStartDelayRoutine(ps));
}

engine::Routine ObjectDestroyer::RemoveRoutine(float delay) {
    co_await YieldInstructionCache::WaitForSeconds(delay);
    engine::Object::DestroyImmediate(GetSceneObject());
}

engine::Routine ObjectDestroyer::ClearStartDelayRoutine(engine::Ref<engine::ParticleSystem> particleSystem) {
    co_await YieldInstructionCache::WaitForSeconds(startDelay);
    if (auto* ps = particleSystem.Get()) ps->SetStartDelay(0);
}

} // namespace Common
