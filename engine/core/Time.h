/*
 * Holds the frame clock as static values read through getters. The scale and the two step limits
 * can be set from outside; the other values are private and open to Engine as a friend.
 */
#pragma once
#include <cstdint>

namespace engine {

// Frame time as the loop last stepped it. Only Engine::Step writes it.
class Time {
public:
    static float DeltaTime() { return s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static float TimeScale() { return s_TimeScale; }
    // A negative scale is stored as 0.
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    // A step of zero or less is ignored and the previous one stays, so the stored step remains
    // above zero.
    static void SetFixedDeltaTime(float dt) { s_FixedDeltaTime = dt > 0 ? dt : s_FixedDeltaTime; }
    static float MaximumDeltaTime() { return s_MaximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { s_MaximumDeltaTime = dt > 0 ? dt : s_MaximumDeltaTime; }
    static int64_t FrameCount() { return s_FrameCount; }
    // Scaled seconds since start.
    static double TimeSinceStart() { return s_Time; }
    static double UnscaledTime() { return s_UnscaledTime; }
    // The same stored value as UnscaledTime, not a fresh clock reading, so two calls between
    // updates agree.
    static double RealtimeSinceStartup() { return s_UnscaledTime; }
    static double FixedTime() { return s_FixedTime; }
    static bool InFixedStep() { return s_InFixedStep; }

private:
    friend class Engine;
    static inline float s_DeltaTime = 0;
    static inline float s_UnscaledDeltaTime = 0;
    static inline float s_TimeScale = 1;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_MaximumDeltaTime = 1.0f / 3.0f;
    static inline int64_t s_FrameCount = 0;
    // The running totals are doubles: near 100000 seconds a float could only move in steps of
    // about 0.008.
    static inline double s_Time = 0;
    static inline double s_UnscaledTime = 0;
    static inline double s_FixedTime = 0;
    static inline double s_FixedAccumulator = 0;
    static inline bool s_InFixedStep = false;
};

} // namespace engine
