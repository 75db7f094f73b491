#pragma once
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/scene/Component.h"

// Switches the emission of its particle systems; empty entries are skipped.
class SimpleParticleToggler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> targetParticleSystems;

    // Starts each system and switches its emission on.
    void EnableParticles();
    // Emission off; emitted particles live out their life.
    void DisableParticles();

protected:
    bool WantsUpdate() const override { return false; }
};

// The same for canvas particle renderers and their systems.
class SimpleUIParticleToggler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::UIParticle>> TargetParticles;

    void EnableParticles();
    // Warns of each empty entry.
    void DisableParticles();
    // Touches only the systems whose switch differs.
    static void EnableEmission(engine::UIParticle& particle, bool enable);

protected:
    bool WantsUpdate() const override { return false; }
};
