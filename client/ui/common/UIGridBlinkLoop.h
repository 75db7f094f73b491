#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

// Blinks a grid of sparkles: every cell gets a particle at start, and each
// particle that dies is replaced by one in a random cell.
class UIGridBlinkLoop : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;
    int cols = 64;
    int rows = 32;
    float cell = 24;
    float size = 20;
    float minLifetime = 1;
    float maxLifetime = 2.5f;
    int totalParticles = 0;
    // By column, then row.
    std::vector<std::vector<engine::Vector3>> gridPositions;

protected:
    void Start() override;
    void Update() override;

private:
    void EmitAt(engine::ParticleSystem& system, const engine::Vector3& position);
};
