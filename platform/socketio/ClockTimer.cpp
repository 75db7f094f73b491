#include "platform/socketio/ClockTimer.h"

#include <boost/asio/post.hpp>

namespace platform::socketio {

ClockTimer::ClockTimer(const boost::asio::any_io_executor& executor, engine::kCLOCK clock)
    : m_State(std::make_shared<State>(executor, clock)) {
    if (clock != engine::kCLOCK::Game) return;
    // Called on the thread that moves the clock: only a wait that the move
    // reached is woken, on the timer's own thread.
    std::weak_ptr<State> weak = m_State;
    boost::asio::any_io_executor target = executor;
    m_Watch = engine::GameClock::Watch([weak, target](int64_t now) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state || state->Waits.load() == 0 || now < state->Deadline.load() || state->WakePosted.exchange(true)) return;
        if (!state->WakeHeld.exchange(true)) engine::GameClock::Hold();
        boost::asio::post(target, [weak, target] {
            const std::shared_ptr<State> woken = weak.lock();
            if (!woken) return;
            woken->WakePosted = false;
            woken->Signal.cancel();
            // After the wait's end (queued by the cancel), in case no wait was left to end.
            boost::asio::post(target, [weak] {
                if (const std::shared_ptr<State> after = weak.lock()) after->EndHold();
            });
        });
    });
}

ClockTimer::~ClockTimer() {
    if (m_Watch) engine::GameClock::Unwatch(m_Watch);
    cancel();
    m_State->EndHold();
}

void ClockTimer::expires_after(std::chrono::microseconds after) {
    if (m_State->Clock == engine::kCLOCK::Wall) {
        m_State->Signal.expires_after(after);
        return;
    }
    ++m_State->Generation;
    m_State->Deadline = engine::GameClock::NowMicroseconds() + after.count();
    m_State->Signal.cancel();
}

void ClockTimer::cancel() {
    ++m_State->Generation;
    m_State->Signal.cancel();
}

void ClockTimer::State::ArmSignal() {
    if (engine::GameClock::IsRunning()) {
        Signal.expires_at(boost::asio::steady_timer::time_point::max());
        return;
    }
    Signal.expires_after(std::chrono::microseconds(Deadline.load() - engine::GameClock::NowMicroseconds()));
}

} // namespace platform::socketio
