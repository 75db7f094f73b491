#include "engine/core/GameClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
std::atomic<bool> g_Running{false};
// Microseconds, so that frames of a sixtieth of a second add up without drift.
std::atomic<int64_t> g_NowMicroseconds{0};

int64_t WallMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
} // namespace

int64_t GameClock::NowMilliseconds() {
    if (!g_Running.load(std::memory_order_acquire)) return WallMicroseconds() / 1000;
    return g_NowMicroseconds.load(std::memory_order_acquire) / 1000;
}

void GameClock::Start(int64_t epochMilliseconds) {
    const int64_t at = epochMilliseconds * 1000;
    if (!g_Running.load(std::memory_order_acquire) || at > g_NowMicroseconds.load(std::memory_order_acquire))
        g_NowMicroseconds.store(at, std::memory_order_release);
    g_Running.store(true, std::memory_order_release);
}

void GameClock::Advance(double seconds) {
    if (!(seconds > 0)) return;
    g_NowMicroseconds.fetch_add(std::llround(seconds * 1e6), std::memory_order_acq_rel);
}

bool GameClock::IsRunning() { return g_Running.load(std::memory_order_acquire); }

} // namespace engine
