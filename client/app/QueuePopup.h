#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/core/GameClock.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "platform/RecordMapping.h"

namespace platform::socketio {
class SocketIOClient;
}

// The login-queue popup: it asks the login-waiting server for a login slot over
// its channel, shows the place while waiting and, once a slot is granted,
// stores the ticket and closes, so that the opener's road goes on (its dispose
// callback). A cancelled queue closes without that callback.
class QueuePopup : public SUI {
public:
    enum class kSTATE { None = 0, Waiting = 1, Failed = 2 };

    struct QueueUpdateData {
        int totalInQueue = 0;
        int myPosition = 0;
        BRACKWEN_FIELDS(totalInQueue, myPosition)
    };
    struct LoginGrantedData {
        std::string message;
        std::string ticketId;
        int connectTime = 0;
        BRACKWEN_FIELDS(message, ticketId, connectTime)
    };

    // Pack text of the place in the queue, {0} the place.
    static constexpr int kTEXT_QUEUE_POSITION = 358404;
    // Local texts of the view shown when the channel cannot be reached.
    static constexpr int kTEXT_UNREACHABLE = 1600;
    // A lost channel is opened again after this delay, doubled at each failure
    // up to the last; an update or a grant starts over from the first.
    static constexpr float kFIRST_RETRY_SECONDS = 0.5f;
    static constexpr float kLAST_RETRY_SECONDS = 8.0f;
    // Failures in a row before the popup stops and asks.
    static constexpr int kMAX_FAILURES = 6;

    engine::Ref<engine::SceneObject> m_Root;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfWaitingObject;
    engine::Ref<engine::Text> m_TextOfWaitingQueue;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfFailedObject;
    // The failed view's message: the template's own after a cancel, the
    // unreachable text when the channel could not be kept.
    engine::Ref<engine::Text> m_TextOfFailed;

    QueuePopup();
    ~QueuePopup() override;

    void Initialization() override;
    void InitSocket();
    void UpdateQueue(const QueueUpdateData& data);
    void UpdateLogin(const LoginGrantedData& data);
    using SUI::UpdateUI;
    void UpdateUI();
    void OnTouchWaitingCancel();
    void OnTouchConfirm();
    void OnEscapeEvent() override;
    void Disconnect();
    void DisposeObject() override;

    // The clock the channel's connect time-out and ping watchdog keep: the
    // wall's, or the game's while the login-waiting server runs in this
    // process on it (its pingInterval and pingTimeout are then game time).
    // Taken by each popup as it opens.
    static void SetChannelClock(engine::kCLOCK clock);
    static engine::kCLOCK ChannelClock();

    kSTATE State() const { return m_State; }
    // A connection to the channel is open or opening and has not yet answered
    // its ask for a place: the next step comes from the channel at once, not
    // from the frames. Once answered, what comes next (a grant, a drop, a
    // lost ping) comes at the queue's own pace.
    bool IsWaitingForChannel() const {
        return m_Socket && !m_IsRetryPending && !m_IsCheckTicket && !m_IsAnswered && m_State != kSTATE::Failed;
    }
    bool IsManualCancel() const { return m_IsManualCancel; }
    bool IsCheckTicket() const { return m_IsCheckTicket; }
    // The channel could not be kept kMAX_FAILURES times in a row.
    bool IsUnreachable() const { return m_IsUnreachable; }
    int FailureCount() const { return m_FailureCount; }
    bool HasSocket() const { return static_cast<bool>(m_Socket); }
    const std::string& ServerURL() const { return m_ServerURL; }

protected:
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Maps the event's first argument onto a T on the channel's thread and
    // queues the callback on the main-thread dispatcher.
    template <typename T>
    void RegisterSocketEvent(const std::string& eventName, std::function<void(QueuePopup&, const T&)> callback);
    void OnDisconnected();
    void ConnectSocket();
    void CloseSocket();
    engine::Routine Reconnect(float seconds);

    kSTATE m_State = kSTATE::None;
    bool m_IsManualCancel = false;
    bool m_IsCheckTicket = false;
    bool m_IsUnreachable = false;
    // A reconnection waits for its delay: no channel is open.
    bool m_IsRetryPending = false;
    // This connection's ask for a place was answered.
    bool m_IsAnswered = false;
    bool m_WarnedEmptyTicket = false;
    std::string m_LastReason;
    int m_FailureCount = 0;
    // The best place an update showed this round (0: none yet).
    int m_BestPlace = 0;
    float m_RetryDelay = kFIRST_RETRY_SECONDS;
    std::string m_ServerURL;
    std::string m_TemplateFailedText;
    std::unique_ptr<platform::socketio::SocketIOClient> m_Socket;
    engine::RoutineHandle m_ReconnectRoutine;
};
