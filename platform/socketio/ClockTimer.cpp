/*
 * Lets two threads share one expiry on the game's clock: the thread that moves the clock and the
 * io context's thread. The watch callback takes the hold and posts a wake, since Signal belongs to
 * the context's thread. Every cancel or new expiry raises Generation, which a woken wait compares
 * with the one it started under.
 */
#include "platform/socketio/ClockTimer.h"

#include <boost/asio/post.hpp>

namespace platform::socketio {

ClockTimer::ClockTimer(const boost::asio::any_io_executor& executor, engine::kCLOCK clock)
    : m_State(std::make_shared<State>(executor, clock)) {
    if (clock != engine::kCLOCK::Game) return;
    // Called on the thread that moves the clock: the move that reaches an
    // armed expiry holds the clock at once, whether or not the timer's own
    // thread has begun its wait, and wakes a wait in progress there.
    std::weak_ptr<State> weak = m_State;
    boost::asio::any_io_executor target = executor;
    m_Watch = engine::GameClock::Watch([weak, target](int64_t now) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        std::lock_guard lock(state->Mutex);
        // With a deadline of 5000, a move to 5200 holds an armed timer even with no wait begun;
        // the next line then posts no wake.
        if (now < state->Deadline || (!state->Armed && state->Waits == 0)) return;
        state->HoldLocked();
        if (state->Waits == 0 || state->WakePosted) return;
        // One wake serves every wait, as cancelling Signal ends them all, so further moves post
        // nothing until it has run.
        state->WakePosted = true;
        boost::asio::post(target, [weak] {
            const std::shared_ptr<State> woken = weak.lock();
            if (!woken) return;
            {
                std::lock_guard wake(woken->Mutex);
                woken->WakePosted = false;
            }
            woken->Signal.cancel();
        });
    });
}

ClockTimer::~ClockTimer() {
    if (m_Watch) engine::GameClock::Unwatch(m_Watch);
    cancel();
}

void ClockTimer::expires_after(std::chrono::microseconds after) {
    if (m_State->Clock == engine::kCLOCK::Wall) {
        m_State->Signal.expires_after(after);
        return;
    }
    {
        std::lock_guard lock(m_State->Mutex);
        ++m_State->Generation;
        m_State->Deadline = engine::GameClock::NowMicroseconds() + after.count();
        m_State->Armed = true;
        m_State->ReleaseLocked();
    }
    // Wakes the sleeping waits so that their next Step sees the new generation: one begun under 3
    // finds 4 and aborts.
    m_State->Signal.cancel();
}

void ClockTimer::cancel() {
    {
        std::lock_guard lock(m_State->Mutex);
        ++m_State->Generation;
        m_State->Armed = false;
        m_State->ReleaseLocked();
    }
    m_State->Signal.cancel();
}

ClockTimer::State::kSTEP ClockTimer::State::Step(bool& started, uint64_t& generation, int64_t& deadline) {
    std::lock_guard lock(Mutex);
    if (!started) {
        started = true;
        generation = Generation;
        ++Waits;
    } else if (generation != Generation) {
        // Tested before the deadline, so a cancelled wait aborts even when its expiry has passed.
        --Waits;
        return kSTEP::Aborted;
    }
    if (engine::GameClock::NowMicroseconds() >= Deadline) {
        --Waits;
        Armed = false;
        return kSTEP::Reached;
    }
    deadline = Deadline;
    return kSTEP::Waiting;
}

void ClockTimer::State::ArmSignal(int64_t deadline) {
    if (engine::GameClock::IsRunning()) {
        Signal.expires_at(boost::asio::steady_timer::time_point::max());
        return;
    }
    // Should this sleep end early, the next Step answers Waiting and the remainder is armed again.
    Signal.expires_after(std::chrono::microseconds(deadline - engine::GameClock::NowMicroseconds()));
}

void ClockTimer::State::EndHold(uint64_t generation) {
    std::lock_guard lock(Mutex);
    // The handler may have set a new expiry whose own hold has already begun; that hold must not
    // be released here.
    if (generation == Generation) ReleaseLocked();
}

// Held pairs one Hold with one Release, however many moves of the clock pass the deadline.
void ClockTimer::State::HoldLocked() {
    if (Held) return;
    Held = true;
    engine::GameClock::Hold();
}

void ClockTimer::State::ReleaseLocked() {
    if (!Held) return;
    Held = false;
    engine::GameClock::Release();
}

} // namespace platform::socketio
