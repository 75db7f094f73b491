#pragma once
#include <deque>
#include <functional>

#include "client/foundation/core/Singleton.h"

// The lobby's queue of events (notices, attendance, offers) played one after
// another once the lobby shows. Leaving the lobby empties it.
class LobbyEventQueue : public SingletonObject<LobbyEventQueue> {
public:
    void Enqueue(std::function<void()> event) { m_Events.push_back(std::move(event)); }
    // Runs the first waiting event, if any.
    void DequeueAndInvoke() {
        if (m_Events.empty()) return;
        std::function<void()> event = std::move(m_Events.front());
        m_Events.pop_front();
        if (event) event();
    }
    size_t Count() const { return m_Events.size(); }
    void Dispose() { m_Events.clear(); }

private:
    std::deque<std::function<void()>> m_Events;
};
