/*
 * Keeps one process-wide clock that reads the wall while stopped and, once started, moves only by
 * Start and Advance. The instant is an atomic read without a lock, while waits and watchers sit
 * behind g_Mutex. Start, Stop and Advance end in Moved, which wakes the threads in WaitUntil and
 * then calls the watchers. The hold count is only kept here and does not itself stop the clock.
 */
#include "engine/core/GameClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

namespace engine {
namespace {
std::atomic<bool> g_Running{false};
// Microseconds, so that frames of a sixtieth of a second add up without drift.
std::atomic<int64_t> g_NowMicroseconds{0};
std::atomic<int> g_Holds{0};

// Guards the waits and the watchers; the instant itself is read without it.
std::mutex g_Mutex;
std::condition_variable_any g_Moved;
std::multiset<int64_t> g_ParkedDeadlines;
std::map<GameClock::WatchId, std::function<void(int64_t)>> g_Watchers;
GameClock::WatchId g_NextWatch = 1;

int64_t WallMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Wakes the waits and tells the watchers, after every move.
void Moved() {
    // Taking the lock keeps the wake-up from falling between a wait's check and its sleep.
    // Watchers run under it as well, so one that calls Watch, Unwatch or ParkedWaits would
    // deadlock, and Unwatch waits out a running call.
    std::lock_guard lock(g_Mutex);
    g_Moved.notify_all();
    const int64_t now = g_NowMicroseconds.load(std::memory_order_acquire);
    for (const auto& [id, moved] : g_Watchers) moved(now);
}
} // namespace

int64_t GameClock::NowMicroseconds() {
    if (!g_Running.load(std::memory_order_acquire)) return WallMicroseconds();
    return g_NowMicroseconds.load(std::memory_order_acquire);
}

int64_t GameClock::NowMilliseconds() { return NowMicroseconds() / 1000; }

void GameClock::Start(int64_t epochMilliseconds) {
    const int64_t at = epochMilliseconds * 1000;
    if (!g_Running.load(std::memory_order_acquire) || at > g_NowMicroseconds.load(std::memory_order_acquire))
        g_NowMicroseconds.store(at, std::memory_order_release);
    // Set after the instant, so a reader that sees the clock running also sees where it starts.
    g_Running.store(true, std::memory_order_release);
    Moved();
}

void GameClock::Stop() {
    g_Running.store(false, std::memory_order_release);
    Moved();
}

void GameClock::Advance(double seconds) {
    // Written this way round, the test turns away NaN too.
    if (!(seconds > 0)) return;
    g_NowMicroseconds.fetch_add(std::llround(seconds * 1e6), std::memory_order_acq_rel);
    Moved();
}

bool GameClock::IsRunning() { return g_Running.load(std::memory_order_acquire); }

bool GameClock::WaitUntil(int64_t deadlineMilliseconds, std::stop_token stop) {
    auto reached = [deadlineMilliseconds] { return NowMilliseconds() >= deadlineMilliseconds; };
    std::unique_lock lock(g_Mutex);
    const auto parked = g_ParkedDeadlines.insert(deadlineMilliseconds);
    // A timed wait can end by the wall while a game clock started meanwhile is still short of the
    // deadline; the loop then waits again.
    while (!stop.stop_requested() && !reached()) {
        // The wall moves by itself; the game's clock wakes the wait when it moves.
        if (!IsRunning())
            g_Moved.wait_until(lock, stop, std::chrono::system_clock::time_point(std::chrono::milliseconds(deadlineMilliseconds)), reached);
        else
            g_Moved.wait(lock, stop, reached);
    }
    // Erases this wait's own entry by iterator; erasing by value would take the equal deadlines of
    // other waits too.
    g_ParkedDeadlines.erase(parked);
    return reached();
}

int GameClock::ParkedWaits() {
    const int64_t now = NowMilliseconds();
    std::lock_guard lock(g_Mutex);
    // upper_bound skips waits already due but not yet woken: at 1000, deadlines 900, 1000 and 1500
    // count as one.
    return static_cast<int>(std::distance(g_ParkedDeadlines.upper_bound(now), g_ParkedDeadlines.end()));
}

void GameClock::Hold() { g_Holds.fetch_add(1, std::memory_order_acq_rel); }
void GameClock::Release() { g_Holds.fetch_sub(1, std::memory_order_acq_rel); }
int GameClock::Holds() { return g_Holds.load(std::memory_order_acquire); }

GameClock::WatchId GameClock::Watch(std::function<void(int64_t)> moved) {
    std::lock_guard lock(g_Mutex);
    const WatchId id = g_NextWatch++;
    g_Watchers.emplace(id, std::move(moved));
    return id;
}

void GameClock::Unwatch(WatchId id) {
    std::lock_guard lock(g_Mutex);
    g_Watchers.erase(id);
}

int64_t NowMilliseconds(kCLOCK clock) {
    if (clock == kCLOCK::Game) return GameClock::NowMilliseconds();
    return WallMicroseconds() / 1000;
}

} // namespace engine
