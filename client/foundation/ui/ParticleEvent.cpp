/*
 * Passes the particle system's stop on to OnStopped; Awake subscribes under this object and
 * OnDestroy unsubscribes, so no callback reaches a destroyed listener.
 */
#include "client/foundation/ui/ParticleEvent.h"

#include "engine/scene/SceneObject.h"

void ParticleEvent::Reset() {
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->SetStopAction(engine::kPARTICLE_STOP_ACTION::Callback);
}

void ParticleEvent::Awake() {
    m_ParticleSystem = GetComponent<engine::ParticleSystem>();
    if (auto* ps = m_ParticleSystem.Get()) ps->Stopped.Add(this, [this](engine::ParticleSystem*) { OnStopped.Invoke(); });
}

void ParticleEvent::OnDestroy() {
    if (auto* ps = m_ParticleSystem.Get()) ps->Stopped.Remove(this);
}
