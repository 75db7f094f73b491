/*
 * Holds a frame by sleeping in short steps while requests or the login queue's channel await an
 * answer, up to a time limit.
 */
#include "client/runner/FrameHold.h"

#include <thread>

#include "client/app/QueuePopup.h"
#include "client/app/RequestLogTransport.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/GameClock.h"
#include "engine/core/MainThreadDispatcher.h"

void HoldFrameForOutsideAnswers(const RequestLogTransport& transport, std::chrono::milliseconds longest) {
    auto outstanding = [&transport] {
        // Waits parked on the game's clock are discounted: with 2 requests and 2 parked waits
        // nothing holds the frame, since that clock stands still here.
        if (transport.InFlight() > static_cast<size_t>(engine::GameClock::ParkedWaits())) return true;
        if (!UIInstanceManager::HasInstance()) return false;
        const QueuePopup* queue = UIInstanceManager::Instance()->GetObject<QueuePopup>();
        return queue && queue->IsWaitingForChannel();
    };
    const auto deadline = std::chrono::steady_clock::now() + longest;
    // Pending main-thread work ends the wait for answers, but not a clock hold.
    auto held = [&outstanding] { return (outstanding() && engine::MainThreadDispatcher::Pending() == 0) || engine::GameClock::Holds() > 0; };
    while (held() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
}
