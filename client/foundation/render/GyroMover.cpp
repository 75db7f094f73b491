/*
 * Shifts an object's local x and y with the device's acceleration. Each Update eases the stored,
 * unscaled value toward the new reading, carrying the velocity between frames, and only then
 * scales it by the move range.
 */
#include "client/foundation/render/GyroMover.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Device.h"

engine::Vector3 GyroMover::SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                                      float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    // Also keeps the division by `deltaTime` below away from zero.
    if (!(deltaTime > 0)) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), so the easing depends on elapsed time rather than on
    // frame count.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vector3 change = current - target;
    engine::Vector3 goal = target;
    float maxChange = maxSpeed * smoothTime;
    float length = change.Magnitude();
    if (length > maxChange && length > 0) change = change * (maxChange / length);
    // After the clamp this may lie nearer than the real target, which is why `goal` keeps the
    // original for the overshoot test.
    target = current - change;
    engine::Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    engine::Vector3 output = target + (change + temp) * decay;
    // Never past the goal.
    if (engine::Vector3::Dot(goal - current, output - goal) > 0) {
        output = goal;
        // The output now equals the goal, so this velocity is zero and the next frame starts from
        // rest.
        velocity = (output - goal) * (1.0f / deltaTime);
    }
    return output;
}

void GyroMover::Update() {
    engine::Vector3 acceleration = engine::Device::Acceleration();
    engine::Vector3 target{acceleration.x * m_MobileAccelerationPower, acceleration.y * m_MobileAccelerationPower, 0};
    m_PrevFrameAccelation = SmoothDamp(m_PrevFrameAccelation, target, m_SmoothDampVelocity, kMAX_TIME, kMAX_SPEED,
                                       engine::Time::DeltaTime());
    engine::Transform* t = GetTransform();
    t->SetLocalPosition({m_PrevFrameAccelation.x * m_MoveRange.x, m_PrevFrameAccelation.y * m_MoveRange.y, t->LocalPosition().z});
}
