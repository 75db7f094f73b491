/*
 * Each update scales the device's acceleration, eases the stored value towards it and places the
 * object at that value times the move range, leaving z alone. The smoothed value and its velocity
 * must carry over between frames.
 */
#include "client/foundation/ui/GyroMover.h"

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Device.h"

void GyroMover::Update() {
    engine::Vector3 acceleration = engine::Device::Acceleration();
    engine::Vector3 target{acceleration.x * m_MobileAccelerationPower, acceleration.y * m_MobileAccelerationPower, 0};
    m_PrevFrameAccelation = engine::SmoothDamp(m_PrevFrameAccelation, target, m_SmoothDampVelocity, kMAX_TIME,
                                               kMAX_SPEED, engine::Time::DeltaTime());
    engine::Transform* t = GetTransform();
    t->SetLocalPosition({m_PrevFrameAccelation.x * m_MoveRange.x, m_PrevFrameAccelation.y * m_MoveRange.y, t->LocalPosition().z});
}
