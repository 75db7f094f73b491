#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include <boost/asio/io_context.hpp>

#include "engine/core/GameClock.h"
#include "platform/socketio/ClockTimer.h"

namespace {

using engine::GameClock;
using platform::socketio::ClockTimer;

// A timer on the game's clock, its context run by hand between the clock's moves.
class ClockTimerTest : public ::testing::Test {
protected:
    // At an instant of the test's own (2026-12-16 12:00 Korean time), whatever an earlier test left.
    void SetUp() override {
        GameClock::Stop();
        GameClock::Start(1'797'390'000'000);
    }
    // Carries out everything the context has to do now.
    void Drain() {
        m_Io.restart();
        while (m_Io.poll() > 0) {
        }
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) GameClock::Advance(1.0 / 60);
    }
    // Starts a wait whose end lands in `end`.
    static void Wait(ClockTimer& timer, std::optional<boost::system::error_code>& end) {
        timer.async_wait([&end](const boost::system::error_code& e) { end = e; });
    }
    // A wait that records its end and the holds its handler saw.
    struct HeldWait {
        std::optional<boost::system::error_code> End;
        int HoldsInTheHandler = -1;
        void Start(ClockTimer& timer) {
            timer.async_wait([this](const boost::system::error_code& e) {
                End = e;
                HoldsInTheHandler = GameClock::Holds();
            });
        }
        // Ended without an error, its handler within the expiry's one hold, and no hold left.
        void ExpectEndedWithinItsHold() const {
            ASSERT_TRUE(End.has_value());
            EXPECT_FALSE(*End) << End->message();
            EXPECT_EQ(HoldsInTheHandler, 1);
            EXPECT_EQ(GameClock::Holds(), 0);
        }
    };

    boost::asio::io_context m_Io;
};

// The frame that reaches the expiry holds the clock until the wait's handler has run.
TEST_F(ClockTimerTest, AWaitEndsWhenTheFramesReachTheExpiryHoweverLongTheWallTakes) {
    ClockTimer timer(m_Io.get_executor(), engine::kCLOCK::Game);
    timer.expires_after(std::chrono::seconds(1));
    HeldWait wait;
    wait.Start(timer);
    Drain();
    Frames(59);
    EXPECT_EQ(GameClock::Holds(), 0);
    Drain();
    EXPECT_FALSE(wait.End.has_value()) << "ended short of its expiry";
    Frames(1);
    EXPECT_EQ(GameClock::Holds(), 1);
    Drain();
    wait.ExpectEndedWithinItsHold();
}

// The frames may reach an expiry before the timer's thread has begun its wait
// (that thread busy, or kept off the CPU by a loaded machine): the clock is
// held from that frame on, and the wait begun then ends at once, its handler
// still within the hold.
TEST_F(ClockTimerTest, AnExpiryReachedBeforeItsWaitBeginsHoldsTheClockUntilThatWaitsHandlerHasRun) {
    ClockTimer timer(m_Io.get_executor(), engine::kCLOCK::Game);
    timer.expires_after(std::chrono::seconds(1));
    Frames(59);
    EXPECT_EQ(GameClock::Holds(), 0);
    Frames(1);
    EXPECT_EQ(GameClock::Holds(), 1) << "held from the frame that reached the expiry";
    Frames(30);
    EXPECT_EQ(GameClock::Holds(), 1) << "one hold, however many frames go on past it";
    HeldWait wait;
    wait.Start(timer);
    Drain();
    wait.ExpectEndedWithinItsHold();
}

// The hold of a reached expiry belongs to that expiry: a cancel, a new expiry
// and the timer's end drop it, and a handler that sets the next expiry, which
// the frames reach before the handler returns, keeps that one's hold.
TEST_F(ClockTimerTest, AHoldEndsWithItsExpiryAndNoOther) {
    struct Case {
        const char* Name;
        std::function<void(std::optional<ClockTimer>&)> Change;
        // Holds once the change is made and the context drained.
        int HoldsAfter;
    };
    const Case cases[] = {
        {"cancel", [](std::optional<ClockTimer>& t) { t->cancel(); }, 0},
        {"a new expiry", [](std::optional<ClockTimer>& t) { t->expires_after(std::chrono::seconds(1)); }, 0},
        {"the timer's end", [](std::optional<ClockTimer>& t) { t.reset(); }, 0},
        {"a handler that sets the next expiry and sees it reached",
         [](std::optional<ClockTimer>& t) {
             t->async_wait([&t](const boost::system::error_code& e) {
                 if (e) return;
                 t->expires_after(std::chrono::microseconds(1'000'000 / 60));
                 Frames(1);
             });
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<ClockTimer> timer;
        timer.emplace(m_Io.get_executor(), engine::kCLOCK::Game);
        timer->expires_after(std::chrono::milliseconds(500));
        Frames(30);
        ASSERT_EQ(GameClock::Holds(), 1);
        c.Change(timer);
        Drain();
        EXPECT_EQ(GameClock::Holds(), c.HoldsAfter);
        // Short of the new expiry.
        Frames(59);
        Drain();
        EXPECT_EQ(GameClock::Holds(), c.HoldsAfter) << "no frame since has taken a hold of its own";
        timer.reset();
        EXPECT_EQ(GameClock::Holds(), 0);
    }
}

// As asio's own timers: a cancel, or a new expiry, ends the pending wait aborted;
// a wait begun after a new expiry keeps that one.
TEST_F(ClockTimerTest, ACancelOrANewExpiryEndsThePendingWaitAborted) {
    struct Case {
        const char* Name;
        std::function<void(ClockTimer&)> Change;
        // Frames from the change to the end of a second wait begun after it (0: none begun).
        int SecondWaitFrames;
    };
    const Case cases[] = {
        {"cancel", [](ClockTimer& t) { t.cancel(); }, 0},
        {"a later expiry", [](ClockTimer& t) { t.expires_after(std::chrono::seconds(2)); }, 120},
        {"an earlier expiry", [](ClockTimer& t) { t.expires_after(std::chrono::milliseconds(500)); }, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClockTimer timer(m_Io.get_executor(), engine::kCLOCK::Game);
        timer.expires_after(std::chrono::seconds(1));
        std::optional<boost::system::error_code> first, second;
        Wait(timer, first);
        Drain();
        c.Change(timer);
        Drain();
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(*first, boost::asio::error::operation_aborted);
        if (c.SecondWaitFrames == 0) continue;
        Wait(timer, second);
        Frames(c.SecondWaitFrames - 1);
        Drain();
        EXPECT_FALSE(second.has_value()) << "ended short of the new expiry";
        Frames(1);
        Drain();
        ASSERT_TRUE(second.has_value());
        EXPECT_FALSE(*second) << second->message();
    }
}

} // namespace
