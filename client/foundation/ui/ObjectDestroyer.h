#pragma once
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace Common {

// Destroys its object a while after each enabling; or, for a looping effect,
// keeps the particles' start delay for the first cycle only.
class ObjectDestroyer : public engine::Behaviour {
public:
    float removeDelay = 1;
    bool bLoop = false;
    float startDelay = 1;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    bool isNotWithDraw = false;

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine RemoveRoutine(float delay);
    engine::Routine ClearStartDelayRoutine(engine::Ref<engine::ParticleSystem> particleSystem);

    engine::RoutineHandle m_RemoveRoutine;
};

} // namespace Common
