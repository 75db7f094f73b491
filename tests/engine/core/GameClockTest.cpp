#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/core/GameClock.h"

namespace {

using engine::GameClock;

int64_t WallMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Until `parked` waits are parked, within a few seconds of the wall.
bool AwaitParked(int parked) {
    for (int i = 0; i < 5000 && GameClock::ParkedWaits() != parked; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return GameClock::ParkedWaits() == parked;
}

// A thread waiting for a second of the game stays parked while the frames stay
// short of it, and is let go by the frame that reaches it or by a stop.
TEST(GameClockTest, AWaitIsParkedUntilTheFramesReachItsDeadlineOrAStop) {
    struct Case {
        const char* Name;
        // After 59 frames (983 ms of the second).
        std::function<void(std::stop_source&)> Then;
        bool Reached;
    };
    const Case cases[] = {
        {"two more frames", [](std::stop_source&) { GameClock::Advance(2.0 / 60); }, true},
        {"a stop", [](std::stop_source& stop) { stop.request_stop(); }, false},
    };
    GameClock::Start(WallMilliseconds());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int64_t deadline = GameClock::NowMilliseconds() + 1000;
        std::stop_source stop;
        std::atomic<int> result{-1};
        std::thread waiter([&] { result = GameClock::WaitUntil(deadline, stop.get_token()); });
        ASSERT_TRUE(AwaitParked(1));
        for (int i = 0; i < 59; ++i) GameClock::Advance(1.0 / 60);
        EXPECT_EQ(GameClock::ParkedWaits(), 1);
        EXPECT_EQ(result.load(), -1) << "let go short of its deadline";
        c.Then(stop);
        waiter.join();
        EXPECT_EQ(result.load(), c.Reached ? 1 : 0);
        EXPECT_EQ(GameClock::ParkedWaits(), 0);
    }
}

TEST(GameClockTest, AWatcherHearsEveryMoveUntilItIsRemoved) {
    GameClock::Start(WallMilliseconds());
    std::vector<int64_t> heard;
    const GameClock::WatchId id = GameClock::Watch([&heard](int64_t now) { heard.push_back(now); });
    const int64_t from = GameClock::NowMicroseconds();
    GameClock::Advance(0.5);
    GameClock::Advance(0.25);
    GameClock::Unwatch(id);
    GameClock::Advance(1);
    EXPECT_EQ(heard, (std::vector<int64_t>{from + 500000, from + 750000}));
}

} // namespace
