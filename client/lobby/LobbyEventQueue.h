#pragma once
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/foundation/core/Singleton.h"

struct AttendanceGroupData;
struct GachaPopupData;
class SUI;

// One popup due on arrival in the lobby. Started by the queue; its end starts
// the next one.
class LobbyEvent : public std::enable_shared_from_this<LobbyEvent> {
public:
    virtual ~LobbyEvent() = default;
    virtual void OnEvent() = 0;
    // Runs the queue's next event. After Dispose it does nothing: a popup still
    // open from a disposed queue must not start the events of a later visit.
    virtual void OnEndEvent();
    // Drops the event's subscriptions; later ends start nothing.
    virtual void Dispose() { m_IsDisposed = true; }

    bool IsDisposed() const { return m_IsDisposed; }

protected:
    // True when the lobby is the top shown screen; otherwise subscribes
    // OnChangedTopSUI, which runs OnEvent again once the lobby is back on top.
    bool WaitForLobby();
    void OnChangedTopSUI(SUI* top);
    void UnsubscribeTopChange();
    // The signed-in account's id ("" before sign-in).
    static std::string UserId();

private:
    bool m_IsDisposed = false;
};

// The attendance boards of one kind open for a check-in, read when the event
// is made; they open over whatever screen is on top.
class LobbyEvent_AlwaysAttendance : public LobbyEvent {
public:
    LobbyEvent_AlwaysAttendance();
    void OnEvent() override;
    bool IsAvailable() const { return m_IsAvailable; }

protected:
    explicit LobbyEvent_AlwaysAttendance(std::deque<const AttendanceGroupData*> boards);
    bool m_IsAvailable = false;
    std::deque<const AttendanceGroupData*> m_QueueOfData;
};

class LobbyEvent_EventAttendance : public LobbyEvent_AlwaysAttendance {
public:
    LobbyEvent_EventAttendance();
};

class LobbyEvent_MonthlyAttendance : public LobbyEvent {
public:
    LobbyEvent_MonthlyAttendance();
    void OnEvent() override;
    bool IsAvailable() const { return m_IsAvailable; }

private:
    bool m_IsAvailable = false;
    std::deque<const AttendanceGroupData*> m_QueueOfData;
};

// The advert of one pick-up gacha; only the first shown to an account in a run
// is ever seen.
class LobbyEvent_GachaPickup : public LobbyEvent {
public:
    explicit LobbyEvent_GachaPickup(const GachaPopupData& data);
    void OnEvent() override;
    void Dispose() override;
    static std::set<std::string>& OnShown();

private:
    // By index: the tables may be reloaded while the event waits.
    int m_GachaPopupIndex = 0;
};

class LobbyEvent_FlashSale : public LobbyEvent {
public:
    void OnEvent() override;
    void OnEndEvent() override;
    void Dispose() override;
    void NoFlashSaleOpen();
    static std::set<std::string>& OnEvented();

private:
    void Unsubscribe();
    bool m_IsEnded = false;
};

class LobbyEvent_Notice : public LobbyEvent {
public:
    void OnEvent() override;
    void Dispose() override;
};

class LobbyEvent_AccountProtect : public LobbyEvent {
public:
    void OnEvent() override;
    void OnEndEvent() override;
    void Dispose() override;
    static std::set<std::string>& OnEvented();
};

// The lobby's arrival popups, shown one after another. Filled when the lobby
// screen is made, started when the loading screen has faded out, disposed when
// the lobby screen goes or the next scene load begins.
class LobbyEventQueue : public SingletonObject<LobbyEventQueue> {
public:
    void Enqueue(std::shared_ptr<LobbyEvent> event);
    // Starts the first waiting event, if any, and keeps it among the started ones.
    void DequeueAndInvoke();
    // Whether an event of exactly that type waits (started ones do not count).
    template <typename T>
    bool IsContainQueue() const {
        for (const auto& event : m_Events) {
            const LobbyEvent& waiting = *event;
            if (typeid(waiting) == typeid(T)) return true;
        }
        return false;
    }
    size_t Count() const { return m_Events.size(); }
    // The waiting events in order, for inspection.
    std::vector<const LobbyEvent*> Events() const {
        std::vector<const LobbyEvent*> out;
        for (const auto& event : m_Events) out.push_back(event.get());
        return out;
    }
    size_t StartedCount() const { return m_ThrowEvents.size(); }
    void Dispose();

private:
    std::deque<std::shared_ptr<LobbyEvent>> m_Events;
    std::deque<std::shared_ptr<LobbyEvent>> m_ThrowEvents;
};
