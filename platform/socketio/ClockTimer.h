#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/compose.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/core/GameClock.h"

namespace platform::socketio {

// A timer of an io context on the wall clock or on the game's clock, used as
// asio's own timers are and from the context's thread only: expires_after
// ends a pending wait with operation_aborted, and so does cancel.
//
// On the game's clock a wait ends once the clock reaches its expiry, however
// long that takes on the wall: each move of the clock that reaches it wakes
// the wait, and the wait never sleeps on the wall meanwhile (the frames may
// be faster or slower than the wall). From the move that reaches it until its
// handler has run, the clock is held (GameClock::Hold), so that fast frames
// wait for what the handler does. Before a run starts the game's clock is the
// wall's, and so is the wait.
class ClockTimer {
public:
    ClockTimer(const boost::asio::any_io_executor& executor, engine::kCLOCK clock);
    ~ClockTimer();
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    void expires_after(std::chrono::microseconds after);
    void cancel();

    template <typename Token>
    auto async_wait(Token&& token) {
        if (m_State->Clock == engine::kCLOCK::Wall) return m_State->Signal.async_wait(std::forward<Token>(token));
        return boost::asio::async_compose<Token, void(boost::system::error_code)>(
            [state = m_State, generation = m_State->Generation, started = false](auto& self, boost::system::error_code ec = {}) mutable {
                auto finish = [&self](const std::shared_ptr<State>& s, boost::system::error_code end) {
                    --s->Waits;
                    self.complete(end);
                    s->EndHold();
                };
                if (!started) {
                    started = true;
                    ++state->Waits;
                } else if (ec == boost::asio::error::operation_aborted && generation != state->Generation) {
                    return finish(std::shared_ptr<State>(state), boost::asio::error::operation_aborted);
                }
                if (engine::GameClock::NowMicroseconds() >= state->Deadline.load()) return finish(std::shared_ptr<State>(state), {});
                state->ArmSignal();
                state->Signal.async_wait(std::move(self));
            },
            token, m_State->Signal);
    }

private:
    struct State {
        State(const boost::asio::any_io_executor& executor, engine::kCLOCK clock) : Clock(clock), Signal(executor) {}
        // Sleeps for what remains while the game's clock is the wall's, else until a move of the clock wakes it.
        void ArmSignal();
        // Releases the clock held for a wake, once.
        void EndHold() {
            if (WakeHeld.exchange(false)) engine::GameClock::Release();
        }

        const engine::kCLOCK Clock;
        // On the game's clock: the expiry, in epoch microseconds; and waits in progress.
        std::atomic<int64_t> Deadline{0};
        std::atomic<int> Waits{0};
        // A wake is posted and not yet carried out.
        std::atomic<bool> WakePosted{false};
        // The clock is held for a wake until its handler has run.
        std::atomic<bool> WakeHeld{false};
        // Moves on at each cancel and expires_after: a wait begun before it ends aborted.
        uint64_t Generation = 0;
        boost::asio::steady_timer Signal;
    };
    std::shared_ptr<State> m_State;
    engine::GameClock::WatchId m_Watch = 0;
};

} // namespace platform::socketio
