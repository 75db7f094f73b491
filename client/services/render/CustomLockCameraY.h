#pragma once
#include "engine/render/VirtualCamera.h"

// Keeps its virtual camera at a fixed height.
class CustomLockCameraY : public engine::VirtualCameraExtension {
public:
    float m_YPosition = 10;

protected:
    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::kCAMERA_STAGE stage, engine::CameraState& state,
                                   float deltaTime) override;
};
