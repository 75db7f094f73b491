/*
 * Reads the system clock as UTC milliseconds, or returns one fixed instant, held in two atomics,
 * while frozen.
 */
#include "platform/DeviceClock.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {
std::atomic<bool> g_Frozen{false};
std::atomic<int64_t> g_FrozenAt{0};
} // namespace

int64_t DeviceClock::UtcNowMilliseconds() {
    if (g_Frozen.load(std::memory_order_acquire)) return g_FrozenAt.load(std::memory_order_relaxed);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void DeviceClock::Freeze(std::optional<int64_t> utcMilliseconds) {
    // Stored before the release below, so a reader that finds the flag newly set also finds the
    // instant.
    g_FrozenAt.store(utcMilliseconds.value_or(0), std::memory_order_relaxed);
    g_Frozen.store(utcMilliseconds.has_value(), std::memory_order_release);
}

} // namespace platform
