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

// 2026-12-16 12:00 Korean time: a test's clock starts where the test puts it.
constexpr int64_t kSTART = 1'797'390'000'000;

// The clock at the test's start, whatever an earlier test left on it.
void StartAtTheTestsStart() {
    GameClock::Stop();
    GameClock::Start(kSTART);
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
    StartAtTheTestsStart();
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
    StartAtTheTestsStart();
    std::vector<int64_t> heard;
    const GameClock::WatchId id = GameClock::Watch([&heard](int64_t now) { heard.push_back(now); });
    const int64_t from = GameClock::NowMicroseconds();
    GameClock::Advance(0.5);
    GameClock::Advance(0.25);
    GameClock::Unwatch(id);
    GameClock::Advance(1);
    EXPECT_EQ(heard, (std::vector<int64_t>{from + 500000, from + 750000}));
}

// A run goes on from where the last one left the clock, and a later start moves it on; once
// stopped, it reads the wall again until a start places it anew, earlier or not.
TEST(GameClockTest, AStartNeverTakesTheClockBackUntilItIsStopped) {
    StartAtTheTestsStart();
    GameClock::Advance(2);
    GameClock::Start(kSTART);
    EXPECT_EQ(GameClock::NowMilliseconds(), kSTART + 2000) << "the second run goes on";
    GameClock::Start(kSTART + 60'000);
    EXPECT_EQ(GameClock::NowMilliseconds(), kSTART + 60'000) << "a later start moves it on";
    GameClock::Stop();
    EXPECT_FALSE(GameClock::IsRunning());
    GameClock::Start(kSTART - 86'400'000);
    EXPECT_TRUE(GameClock::IsRunning());
    EXPECT_EQ(GameClock::NowMilliseconds(), kSTART - 86'400'000) << "placed anew after a stop";
}

} // namespace
