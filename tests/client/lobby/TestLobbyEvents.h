#pragma once
#include <functional>
#include <memory>

#include "client/lobby/LobbyEventQueue.h"

// An arrival event that runs a callback and stays open until the test ends it.
class CallbackLobbyEvent : public LobbyEvent {
public:
    explicit CallbackLobbyEvent(std::function<void()> onEvent) : m_OnEvent(std::move(onEvent)) {}
    void OnEvent() override {
        if (m_OnEvent) m_OnEvent();
    }

    static std::shared_ptr<CallbackLobbyEvent> Make(std::function<void()> onEvent = nullptr) {
        return std::make_shared<CallbackLobbyEvent>(std::move(onEvent));
    }

private:
    std::function<void()> m_OnEvent;
};
