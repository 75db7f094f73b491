#pragma once
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws particle systems on a canvas; here it keeps the list of systems it would draw and
// passes play, pause, stop and clear to each of them. Entries may be empty (a destroyed system
// reads as null) and are skipped.
class UIParticle : public Behaviour {
public:
    const std::vector<Ref<ParticleSystem>>& Particles() const { return m_Particles; }
    void SetParticles(std::vector<Ref<ParticleSystem>> systems) { m_Particles = std::move(systems); }
    void AddParticle(Ref<ParticleSystem> system);
    // The list becomes every particle system on this object and below it, inactive ones included.
    void RefreshParticles();

    float Scale() const { return m_Scale; }
    void SetScale(float scale) { m_Scale = scale; }

    void Play();
    void Pause();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear();
    bool IsAlive() const;

private:
    std::vector<Ref<ParticleSystem>> m_Particles;
    float m_Scale = 1;
};

} // namespace engine
