#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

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
// be faster or slower than the wall). From the move that reaches an expiry
// until the handler of the wait that ends at it has run, the clock is held
// (GameClock::Hold), so that fast frames wait for what the handler does. The
// hold starts even when no wait has begun yet (the context's thread, busy
// or kept off the CPU, has yet to reach it): the wait then begun ends at
// once and its handler ends the hold, and so do a cancel, a new expiry and
// the timer's end. Before a run starts the game's clock is the wall's, and so
// is the wait.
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
            [state = m_State, generation = uint64_t(0), started = false](auto& self, boost::system::error_code = {}) mutable {
                int64_t deadline = 0;
                switch (state->Step(started, generation, deadline)) {
                case State::kSTEP::Aborted: self.complete(boost::asio::error::operation_aborted); return;
                case State::kSTEP::Reached: {
                    // The handler may end the timer, and this op with it.
                    const std::shared_ptr<State> kept = state;
                    const uint64_t reached = generation;
                    self.complete({});
                    kept->EndHold(reached);
                    return;
                }
                case State::kSTEP::Waiting: break;
                }
                state->ArmSignal(deadline);
                state->Signal.async_wait(std::move(self));
            },
            token, m_State->Signal);
    }

private:
    struct State {
        enum class kSTEP { Aborted, Reached, Waiting };

        State(const boost::asio::any_io_executor& executor, engine::kCLOCK clock) : Clock(clock), Signal(executor) {}
        // One step of a wait: its start, or a wake. A new expiry or a cancel since
        // its start aborts it; an expiry reached ends it (and disarms the timer).
        kSTEP Step(bool& started, uint64_t& generation, int64_t& deadline);
        // Sleeps for what remains while the game's clock is the wall's, else until a move of the clock wakes it.
        void ArmSignal(int64_t deadline);
        // Ends the hold of the expiry `generation`, unless a new expiry or a cancel came since.
        void EndHold(uint64_t generation);
        // With Mutex held.
        void HoldLocked();
        void ReleaseLocked();

        const engine::kCLOCK Clock;
        // Guards what follows; the clock's moves read it on the thread that moves the clock.
        std::mutex Mutex;
        // The expiry, in epoch microseconds on the game's clock.
        int64_t Deadline = 0;
        // Moves on at each cancel and expires_after: a wait begun before it ends aborted.
        uint64_t Generation = 0;
        // An expiry is set that no wait has ended at and no cancel has dropped.
        bool Armed = false;
        // Waits in progress.
        int Waits = 0;
        // A wake is posted and not yet carried out.
        bool WakePosted = false;
        // The clock is held for the expiry reached, until the handler of the wait that ends at it has run.
        bool Held = false;
        // The context's thread only.
        boost::asio::steady_timer Signal;
    };
    std::shared_ptr<State> m_State;
    engine::GameClock::WatchId m_Watch = 0;
};

} // namespace platform::socketio
