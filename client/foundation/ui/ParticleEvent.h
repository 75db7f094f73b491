#pragma once
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UIEvent.h"

// Raises OnStopped when the particle system on its object stops.
class ParticleEvent : public engine::Behaviour {
public:
    engine::UIEvent<> OnStopped;

    // Authoring hook: makes the particle system report its stop.
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Ref<engine::ParticleSystem> m_ParticleSystem;
};
