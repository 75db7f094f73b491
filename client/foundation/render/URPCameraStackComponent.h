#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/render/Camera.h"

// Registers an overlay camera for stacking on the main camera while enabled.
class URPCameraStackComponent : public SBehaviour {
public:
    // Lower stacks first.
    int Order = 0;
    engine::Ref<engine::Camera> StackableCamera;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
};
