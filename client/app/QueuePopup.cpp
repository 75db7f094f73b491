#include "client/app/QueuePopup.h"

#include <algorithm>
#include <atomic>

#include "client/app/PlatformManager.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/Format.h"
#include "platform/socketio/SocketIOClient.h"

namespace {
// The channel's whole opening, from the name lookup to the Socket.IO connect.
constexpr double kCONNECT_TIMEOUT_SECONDS = 10.0;
std::atomic<engine::kCLOCK> g_ChannelClock{engine::kCLOCK::Wall};
} // namespace

void QueuePopup::SetChannelClock(engine::kCLOCK clock) { g_ChannelClock = clock; }
engine::kCLOCK QueuePopup::ChannelClock() { return g_ChannelClock; }

QueuePopup::QueuePopup() = default;
QueuePopup::~QueuePopup() = default;

void QueuePopup::Initialization() {
    SUI::Initialization();
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(false);
    if (engine::Text* failed = m_TextOfFailed.Get()) m_TemplateFailedText = failed->GetText();
    UpdateUI();
    InitSocket();
}

template <typename T>
void QueuePopup::RegisterSocketEvent(const std::string& eventName, std::function<void(QueuePopup&, const T&)> callback) {
    engine::Ref<QueuePopup> self(this);
    // Runs on the channel's thread: only the mapping happens there.
    m_Socket->On(eventName, [self, eventName, callback](const platform::JSONNode& first) {
        T data{};
        if (!platform::FromJSONText(first.ToString(), data)) {
            // The payload may hold a ticket: it is never logged.
            engine::MainThreadDispatcher::Post([eventName] { engine::Log::Warning("login queue: an unreadable " + eventName + " was dropped"); });
            return;
        }
        engine::MainThreadDispatcher::Post([self, callback, data = std::move(data)] {
            if (QueuePopup* popup = self.Get()) callback(*popup, data);
        });
    });
}

void QueuePopup::InitSocket() {
    m_ServerURL = CloudFunctionsAPI::kLOGIN_WAITING.URL();
    platform::socketio::SocketIOOptions options;
    options.ConnectTimeoutSeconds = kCONNECT_TIMEOUT_SECONDS;
    options.Clock = g_ChannelClock;
    m_Socket = std::make_unique<platform::socketio::SocketIOClient>(m_ServerURL, options);
    platform::socketio::SocketIOClient* client = m_Socket.get();
    // The one handler that acts on the channel's thread: it touches nothing but the channel.
    client->OnConnected([client] { client->Emit("requestLoginSlot"); });
    engine::Ref<QueuePopup> self(this);
    client->OnDisconnected([self](const std::string& reason) {
        engine::MainThreadDispatcher::Post([self, reason] {
            if (QueuePopup* popup = self.Get()) {
                popup->m_LastReason = reason;
                popup->OnDisconnected();
            }
        });
    });
    client->OnError([](const std::string&) {});
    RegisterSocketEvent<QueueUpdateData>("queueUpdate", [](QueuePopup& popup, const QueueUpdateData& data) { popup.UpdateQueue(data); });
    RegisterSocketEvent<LoginGrantedData>("loginSlotGranted", [](QueuePopup& popup, const LoginGrantedData& data) { popup.UpdateLogin(data); });
    m_IsCheckTicket = false;
    ConnectSocket();
}

void QueuePopup::ConnectSocket() {
    if (!m_Socket) return;
    m_IsRetryPending = false;
    m_IsAnswered = false;
    // A refused start (an address that is not one) raises its disconnection like a lost channel.
    m_Socket->Connect();
}

void QueuePopup::UpdateQueue(const QueueUpdateData& data) {
    m_State = kSTATE::Waiting;
    m_IsAnswered = true;
    // Only a first place, or one better than any this round, shows the channel
    // serving: a server that repeats its count on each reconnection, then loses
    // the connection before its grant, must still end in the failed view.
    if (m_BestPlace == 0 || data.myPosition < m_BestPlace) {
        m_FailureCount = 0;
        m_RetryDelay = kFIRST_RETRY_SECONDS;
        m_BestPlace = data.myPosition;
    }
    TMPExtension::SetBundleTextFormating(m_TextOfWaitingQueue.Get(), kTEXT_QUEUE_POSITION, {data.myPosition});
    UpdateUI();
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(true);
}

void QueuePopup::UpdateLogin(const LoginGrantedData& data) {
    if (data.ticketId.empty()) {
        // A ticket that cannot serve a connect is no grant: the place is asked for again.
        if (!m_WarnedEmptyTicket) engine::Log::Warning("login queue: a slot was granted without a ticket; asking again");
        m_IsAnswered = true;
        m_WarnedEmptyTicket = true;
        if (m_Socket) m_Socket->Disconnect();
        return;
    }
    m_IsCheckTicket = true;
    m_FailureCount = 0;
    m_RetryDelay = kFIRST_RETRY_SECONDS;
    PlatformManager::Instance()->SetTicketId(data.ticketId);
    UIInstanceManager::Instance()->Destroy<QueuePopup>();
}

void QueuePopup::OnDisconnected() {
    if (m_IsManualCancel) {
        m_State = kSTATE::Failed;
        UpdateUI();
        m_IsManualCancel = false;
        return;
    }
    if (m_IsCheckTicket || !m_Socket || m_IsUnreachable) return;
    ++m_FailureCount;
    if (m_FailureCount >= kMAX_FAILURES) {
        engine::Log::Warning("login queue: the channel closed " + std::to_string(m_FailureCount) + " times in a row (" + m_LastReason +
                             "); waiting for the player");
        m_IsUnreachable = true;
        m_State = kSTATE::Failed;
        TMPExtension::SetLocalText(m_TextOfFailed.Get(), kTEXT_UNREACHABLE);
        UpdateUI();
        if (engine::SceneObject* root = m_Root.Get()) root->SetActive(true);
        return;
    }
    const float delay = m_RetryDelay;
    m_RetryDelay = std::min(m_RetryDelay * 2.0f, kLAST_RETRY_SECONDS);
    engine::Log::Info("login queue: the channel closed (" + m_LastReason + "); again in " + platform::FormatValue(delay) + " s");
    m_IsRetryPending = true;
    m_ReconnectRoutine = StartRoutine(Reconnect(delay));
}

engine::Routine QueuePopup::Reconnect(float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    if (!m_IsCheckTicket && !m_IsUnreachable) ConnectSocket();
}

void QueuePopup::UpdateUI() {
    for (const auto& object : m_ListOfWaitingObject)
        if (engine::SceneObject* o = object.Get()) o->SetActive(m_State == kSTATE::Waiting);
    for (const auto& object : m_ListOfFailedObject)
        if (engine::SceneObject* o = object.Get()) o->SetActive(m_State == kSTATE::Failed);
}

void QueuePopup::OnTouchWaitingCancel() {
    if (m_State != kSTATE::Waiting) return;
    m_IsManualCancel = true;
    const bool wasBetweenConnections = m_IsRetryPending;
    Disconnect();
    // No channel was open to report its close: the cancel lands at once.
    if (wasBetweenConnections) OnDisconnected();
}

void QueuePopup::OnTouchConfirm() {
    if (m_State != kSTATE::Failed) return;
    if (!m_IsUnreachable) {
        UIInstanceManager::Instance()->Destroy<QueuePopup>();
        return;
    }
    // A new round, as if the popup had just opened.
    m_IsUnreachable = false;
    m_State = kSTATE::None;
    m_FailureCount = 0;
    m_BestPlace = 0;
    m_RetryDelay = kFIRST_RETRY_SECONDS;
    if (engine::Text* failed = m_TextOfFailed.Get()) failed->SetText(m_TemplateFailedText);
    UpdateUI();
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(false);
    ConnectSocket();
}

void QueuePopup::OnEscapeEvent() {
    switch (m_State) {
    case kSTATE::Failed:
        // As on the other popups of the title road, leaving an unreachable queue quits.
        if (m_IsUnreachable) UtilManager::KillApp();
        else OnTouchConfirm();
        break;
    case kSTATE::Waiting: OnTouchWaitingCancel(); break;
    case kSTATE::None: break;
    }
}

void QueuePopup::Disconnect() {
    if (m_ReconnectRoutine) StopRoutine(m_ReconnectRoutine);
    m_ReconnectRoutine = nullptr;
    m_IsRetryPending = false;
    if (!m_Socket) return;
    m_Socket->Disconnect();
    m_Socket->Dispose();
    m_Socket.reset();
}

void QueuePopup::DisposeObject() {
    // Still registered: every screen is being cleared for a scene change, not
    // closed by a grant. The opener's road ends with the scene.
    if (UIInstanceManager::HasInstance() && UIInstanceManager::Instance()->IsRegisteredScreen(this)) SetDisposeCallback(nullptr);
    // A cancelled queue never lets the opener go on.
    if (m_State == kSTATE::Failed) {
        if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->UnRegisterSUI(this);
    } else {
        SUI::DisposeObject();
    }
    Disconnect();
}

void QueuePopup::OnDestroy() { Disconnect(); }

void QueuePopup::OnApplicationQuit() { Disconnect(); }
