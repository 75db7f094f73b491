/*
 * Switches emission on or off across lists of references, once for plain particle systems and once
 * for UI particles, whose inner systems are reached through EnableEmission. An entry that resolves
 * to null is passed over, so one gap does not keep the rest from being switched.
 */
#include "client/services/render/SimpleParticleToggler.h"

#include "engine/core/Log.h"

void SimpleParticleToggler::EnableParticles() {
    for (const auto& ref : targetParticleSystems)
        if (engine::ParticleSystem* system = ref.Get()) {
            system->Play();
            system->SetEmissionEnabled(true);
        }
}

void SimpleParticleToggler::DisableParticles() {
    // Playback itself is not stopped here, only emission, which EnableParticles switches back on
    // after calling Play.
    for (const auto& ref : targetParticleSystems)
        if (engine::ParticleSystem* system = ref.Get()) system->SetEmissionEnabled(false);
}

void SimpleUIParticleToggler::EnableParticles() {
    for (const auto& ref : TargetParticles)
        if (engine::UIParticle* particle = ref.Get()) {
            particle->Play();
            EnableEmission(*particle, true);
        }
}

void SimpleUIParticleToggler::DisableParticles() {
    for (const auto& ref : TargetParticles) {
        engine::UIParticle* particle = ref.Get();
        // Only this path reports a gap; EnableParticles passes over it silently.
        if (!particle) {
            engine::Log::Warning("할당되지 않은 파티클 시스템이 배열에 있습니다!");
            continue;
        }
        EnableEmission(*particle, false);
    }
}

void SimpleUIParticleToggler::EnableEmission(engine::UIParticle& particle, bool enable) {
    for (const auto& ref : particle.Particles())
        if (engine::ParticleSystem* system = ref.Get(); system && system->EmissionEnabled() != enable)
            system->SetEmissionEnabled(enable);
}
