#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace engine {

// Critically damped smoothing towards the target, at most maxSpeed fast and never past the
// target; velocity carries from call to call. A step of no time leaves the value where it is.
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    if (!(deltaTime > 0)) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 goal = target;
    float maxChange = maxSpeed * smoothTime;
    float length = change.Magnitude();
    if (length > maxChange && length > 0) change = change * (maxChange / length);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    if (Vector3::Dot(goal - current, output - goal) > 0) {
        output = goal;
        velocity = (output - goal) * (1.0f / deltaTime);
    }
    return output;
}

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    Vector3 v{velocity, 0, 0};
    float out = SmoothDamp(Vector3{current, 0, 0}, Vector3{target, 0, 0}, v, smoothTime, maxSpeed, deltaTime).x;
    velocity = v.x;
    return out;
}

} // namespace engine
