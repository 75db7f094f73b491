/*
 * Forwards messages to the engine's log, one level for each method, and turns broken invariants
 * into exceptions.
 */
#pragma once
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"

// A thin wrapper over the engine's log.
class SDebug {
public:
    static void Log(std::string_view message) { engine::Log::Info(message); }
    static void LogWarning(std::string_view message) { engine::Log::Warning(message); }
    static void LogError(std::string_view message) { engine::Log::Error(message); }
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif
    // For broken invariants only.
    static void Assert(std::string_view message, bool condition) {
        // Throws in release builds too, so code after an Assert can rely on the condition.
        if (!condition) throw std::logic_error("assertion failed");
    }
};
