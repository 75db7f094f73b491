#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/LiveInstances.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
float NonNegative(float v, float fallback) { return std::isfinite(v) ? std::max(v, 0.0f) : fallback; }
} // namespace

void ParticleSystem::Tick(ParticleSystem& s) {
    if (s.m_State == kSTATE::Paused) return;
    if (s.m_State == kSTATE::Stopped && s.m_Particles.empty() && !s.m_StopPending) return;
    float dt = s.m_UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    s.Simulate(dt * s.m_SimulationSpeed);
}

void ParticleSystem::Awake() { LiveInstances<ParticleSystem>::Add(this, &ParticleSystem::Tick); }

void ParticleSystem::OnEnable() {
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    m_Particles.clear();
    m_State = kSTATE::Stopped;
    m_Emitting = false;
    m_StopPending = false;
}

void ParticleSystem::SetDuration(float seconds) {
    if (std::isfinite(seconds)) m_Duration = std::max(seconds, 0.05f);
}
void ParticleSystem::SetStartDelay(float seconds) { m_StartDelay = NonNegative(seconds, m_StartDelay); }
void ParticleSystem::SetStartLifetime(float seconds) { m_StartLifetime = NonNegative(seconds, m_StartLifetime); }
void ParticleSystem::SetStartSpeed(float speed) {
    if (std::isfinite(speed)) m_StartSpeed = speed;
}
void ParticleSystem::SetStartSize(float size) { m_StartSize = NonNegative(size, m_StartSize); }
void ParticleSystem::SetSimulationSpeed(float speed) { m_SimulationSpeed = NonNegative(speed, m_SimulationSpeed); }
void ParticleSystem::SetRateOverTime(float perSecond) { m_RateOverTime = NonNegative(perSecond, m_RateOverTime); }

void ParticleSystem::SetMaxParticles(int count) {
    m_MaxParticles = std::max(count, 0);
    if (static_cast<int>(m_Particles.size()) > m_MaxParticles)
        m_Particles.erase(m_Particles.begin(), m_Particles.end() - m_MaxParticles);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    auto* self = const_cast<ParticleSystem*>(this);
    if (!withChildren) return {self};
    auto family = GetSceneObject()->GetComponentsInChildren<ParticleSystem>(false);
    if (std::find(family.begin(), family.end(), self) == family.end()) family.insert(family.begin(), self);
    return family;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* s : Family(withChildren))
        if ((s->m_State != kSTATE::Stopped && s->m_Emitting) || !s->m_Particles.empty()) return true;
    return false;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        if (!s->IsActiveAndEnabled() || s->m_State == kSTATE::Playing) continue;
        if (s->m_State == kSTATE::Paused) {
            s->m_State = kSTATE::Playing;
            continue;
        }
        s->m_State = kSTATE::Playing;
        s->m_Emitting = true;
        s->m_StopPending = true;
        s->m_Time = 0;
        s->m_DelayLeft = s->m_StartDelay;
        s->m_EmitCarry = 0;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren))
        if (s->m_State == kSTATE::Playing) s->m_State = kSTATE::Paused;
}

void ParticleSystem::Stop(bool withChildren, kPARTICLE_STOP_BEHAVIOR behavior) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->m_State = kSTATE::Stopped;
        s->m_Emitting = false;
        if (behavior == kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear) s->m_Particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) s->m_Particles.clear();
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_MaxParticles; ++i) EmitOne(params);
}

void ParticleSystem::EmitOne(const EmitParams& params) {
    Particle p;
    p.Position = params.Position.value_or(Vector3{});
    p.Velocity = params.Velocity.value_or(Vector3{0, 0, m_StartSpeed});
    p.StartSize = params.StartSize.value_or(m_StartSize);
    p.StartLifetime = params.StartLifetime.value_or(m_StartLifetime);
    p.RemainingLifetime = p.StartLifetime;
    p.StartColor = params.StartColor.value_or(m_StartColor);
    m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // Age first, so that particles born in this step start their life whole.
    for (Particle& p : m_Particles) {
        p.RemainingLifetime -= seconds;
        p.Position += p.Velocity * seconds;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return !(p.RemainingLifetime > 0); });

    if (m_State == kSTATE::Playing && m_Emitting) {
        float t = seconds;
        if (m_DelayLeft > 0) {
            m_DelayLeft -= t;
            t = m_DelayLeft > 0 ? 0.0f : -m_DelayLeft;
            m_DelayLeft = std::max(m_DelayLeft, 0.0f);
        }
        if (t > 0) {
            float emitTime = m_Loop ? t : std::min(t, m_Duration - m_Time);
            if (m_EmissionEnabled && m_RateOverTime > 0 && emitTime > 0) {
                m_EmitCarry += m_RateOverTime * emitTime;
                int n = static_cast<int>(std::floor(m_EmitCarry));
                m_EmitCarry -= static_cast<float>(n);
                Emit(n);
            }
            m_Time += t;
            if (m_Time >= m_Duration) {
                if (m_Loop) {
                    m_Time = std::fmod(m_Time, m_Duration);
                } else {
                    m_Time = m_Duration;
                    m_Emitting = false;
                }
            }
        }
    }

    if (m_StopPending && !m_Emitting && m_Particles.empty()) FinishPlay();
}

void ParticleSystem::FinishPlay() {
    m_State = kSTATE::Stopped;
    m_StopPending = false;
    switch (m_StopAction) {
    case kPARTICLE_STOP_ACTION::None: break;
    case kPARTICLE_STOP_ACTION::Disable: GetSceneObject()->SetActive(false); break;
    case kPARTICLE_STOP_ACTION::Destroy: Object::Destroy(GetSceneObject()); break;
    case kPARTICLE_STOP_ACTION::Callback: Stopped.Invoke(this); break;
    }
}

} // namespace engine
