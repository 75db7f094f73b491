/*
 * Fills a centred grid with motionless particles and keeps their number constant. Start computes
 * the cell positions and emits one particle per cell; Update then compares the live count with the
 * total and emits the difference at random cells, so a cell may hold several particles while
 * another is dark.
 */
#include "client/ui/common/UIGridBlinkLoop.h"

#include "engine/core/Random.h"

void UIGridBlinkLoop::Start() {
    totalParticles = cols * rows;
    gridPositions.assign(cols, std::vector<engine::Vector3>(rows));
    // The grid is centred on the origin: with 64 columns of 24, x runs from -31.5 * 24 = -756 to
    // 756.
    for (int col = 0; col < cols; ++col)
        for (int row = 0; row < rows; ++row)
            gridPositions[col][row] = {(1 - cols) / 2.0f * cell + col * cell, (1 - rows) / 2.0f * cell + row * cell, 0};
    engine::ParticleSystem* system = ps.Get();
    if (!system) return;
    system->SetStartSpeed(0);
    system->SetLoop(false);
    system->SetMaxParticles(totalParticles);
    system->Stop(true, engine::kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);
    system->Clear();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) EmitAt(*system, gridPositions[col][row]);
    system->Play();
}

void UIGridBlinkLoop::Update() {
    engine::ParticleSystem* system = ps.Get();
    if (!system || gridPositions.empty()) return;
    // A count at or above the total gives zero or less, and the loop emits nothing.
    const int missing = totalParticles - system->ParticleCount();
    for (int i = 0; i < missing; ++i)
        EmitAt(*system, gridPositions[engine::Random::Range(0, cols)][engine::Random::Range(0, rows)]);
}

void UIGridBlinkLoop::EmitAt(engine::ParticleSystem& system, const engine::Vector3& position) {
    engine::EmitParams params;
    params.Position = position;
    params.StartSize = size;
    params.StartLifetime = engine::Random::Range(minLifetime, maxLifetime);
    system.Emit(params, 1);
}
