#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Shifts its object with the device's tilt, smoothed.
class GyroMover : public engine::Behaviour {
public:
    static inline float kMAX_SPEED = 120;
    static inline float kMAX_TIME = 0.05f;

    // Local offset per unit of smoothed tilt.
    engine::Vector2 m_MoveRange{0, 0};
    float m_MobileAccelerationPower = 3;
    engine::Vector3 m_PrevFrameAccelation;
    engine::Vector3 m_SmoothDampVelocity;

protected:
    void Update() override;
};
