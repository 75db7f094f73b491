/*
 * Sends the game's server calls one at a time and turns each answer into an outcome, error
 * feedback and a callback. The Req methods build a RequestData and queue it; one WorkQueue routine
 * sends the entries, reads the envelope, stores server time and access token, and then calls back.
 * Most of the sign-in path depends on hooks that other code installs, and a hook that is not
 * installed is skipped or replaced by a fallback. A failed send can come back through the error
 * popup as a clone at the head of the queue.
 */
#include "client/services/net/NetworkManager.h"

#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/SharedHttpClient.h"
#include "client/foundation/core/TimeExtension.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "client/services/net/CountryCodeManager.h"
#include "client/services/net/MaintenancePopup.h"
#include "client/services/net/NetworkErrorPopup.h"
#include "client/foundation/core/InstalledHook.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "platform/DeviceClock.h"
#include "platform/TextUtil.h"
#include <algorithm>

using platform::JSONNode;

namespace {

// Kept in lower case because Clone compares it with lower-cased header names.
constexpr const char* kACCESS_TOKEN = "access-token";
// Serves as the length of both clips and as the time of the hide event, so that the event falls on
// the clip's last moment.
constexpr float kPOPUP_CLIP_SECONDS = 0.25f;

// Writes the one-line-per-header form that CloudFunctionLogger splits again. The values are still
// unmasked here; the logger masks them.
std::string HeaderText(const platform::HttpRequest& message) {
    std::string text;
    for (const platform::HttpHeader& header : message.Headers) text += header.Name + ": " + header.Value + "\n";
    return text;
}

engine::SceneObject* Child(engine::SceneObject& parent, const char* name) {
    return engine::SceneObject::CreateUI(name, parent.GetTransform());
}

engine::Button* AddButton(engine::SceneObject& row, const char* name, engine::Vector2 position) {
    engine::SceneObject* object = UIPlace(Child(row, name), UIAnchor::kCENTER, {360, 100}, position);
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
}

// A centred box over everything: the title, the message under it, one or two buttons at the bottom.
void BuildErrorPopup(engine::SceneObject& root) {
    using namespace UIAnchor;
    UIPlace(&root, kCENTER, {1200, 600});
    UIPopupFrame(root.GetTransform());
    auto* popup = root.AddComponent<NetworkErrorPopup>();
    popup->m_Title = UITextStyle(UIPlace(Child(root, "Title"), kTOP, {1100, 80}, {0, -30})->AddComponent<engine::Text>(), 44);
    popup->m_Message = UITextStyle(UIPlace(Child(root, "Message"), kCENTER, {1100, 260}, {0, 20})->AddComponent<engine::Text>(), 36);
    engine::SceneObject* one = UIPlace(Child(root, "OneButton"), kBOTTOM, {1100, 120}, {0, 40});
    // The popup is captured as a raw pointer, which works because the button sits in the tree
    // below the popup's own object.
    AddButton(*one, "Confirm", {0, 0})->OnClick().AddListener([popup] { popup->OnTouchConfirm(); });
    engine::SceneObject* two = UIPlace(Child(root, "TwoButton"), kBOTTOM, {1100, 120}, {0, 40});
    AddButton(*two, "Confirm", {220, 0})->OnClick().AddListener([popup] { popup->OnTouchConfirm(); });
    AddButton(*two, "Cancel", {-220, 0})->OnClick().AddListener([popup] { popup->OnTouchCancel(); });
    // NetworkErrorPopup::Open switches between these two rows, so only one set of buttons shows at
    // a time. Both Confirm buttons lead to the same handler.
    popup->m_ObjectOfOneButton = one;
    popup->m_ObjectOfTwoButton = two;
    popup->m_PopupAnimationShow = "NetworkErrorPopup_Show";
    popup->m_PopupAnimationHide = "NetworkErrorPopup_Hide";
    auto* animation = root.AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create(popup->m_PopupAnimationShow, kPOPUP_CLIP_SECONDS, engine::kWRAP_MODE::Once));
    auto hide = engine::AnimationClip::Create(popup->m_PopupAnimationHide, kPOPUP_CLIP_SECONDS, engine::kWRAP_MODE::Once);
    // Calls by name the action that NetworkErrorPopup::Awake registers. Without this event the
    // popup would stay marked as open after hiding, and later errors would only pile up in its
    // queue.
    hide->AddEvent(engine::AnimationEvent(kPOPUP_CLIP_SECONDS, NetworkErrorPopup::kHIDE_END_ACTION));
    animation->AddClip(hide);
    popup->m_PopupAnimation = animation;
    root.SetActive(false);
}

// Each hook sits in a function-local static, built on first use, so it can be installed from any
// place at start-up without depending on the order in which globals are built. Get gives a null
// pointer while nothing is installed, and the callers here test for that.
InstalledHook<void()>& TemplateRegistrar() {
    static InstalledHook<void()> hook("the screen templates");
    return hook;
}
InstalledHook<std::string()>& TicketSource() {
    static InstalledHook<std::string()> hook("the login-queue ticket");
    return hook;
}
InstalledHook<NetworkManager::PublisherAccount()>& PublisherAccountSource() {
    static InstalledHook<NetworkManager::PublisherAccount()> hook("the publisher account");
    return hook;
}
InstalledHook<void(std::function<void(bool)>)>& PublisherBinder() {
    static InstalledHook<void(std::function<void(bool)>)> hook("the publisher account binding");
    return hook;
}
using CredentialsReady = std::function<void(std::optional<NetworkManager::SignInCredentials>)>;
InstalledHook<void(CredentialsReady)>& CredentialSource() {
    static InstalledHook<void(CredentialsReady)> hook("the sign-in credentials");
    return hook;
}
// The edition's credentials: from the installed source, else the publisher account.
void FetchCredentials(CredentialsReady ready) {
    // An installed source may answer later or with no credentials at all. The fallback below
    // answers before this function returns, so callers must cope with both timings.
    if (const auto* source = CredentialSource().Get()) return (*source)(std::move(ready));
    // With no account source installed this is a default PublisherAccount, and the request methods
    // check its token and user id before they send.
    const NetworkManager::PublisherAccount account = NetworkManager::CurrentPublisherAccount();
    ready(NetworkManager::SignInCredentials{platform::ToLowerInvariant(EnumToString(Constants::kPLATFORM)),
                                            NetworkManager::kPUBLISHER_TOKEN_HEADER, account.Token, account.UserId});
}
InstalledHook<void()>& ConnectObserver() {
    static InstalledHook<void()> hook("the connect observer");
    return hook;
}
InstalledHook<void()>& LoginQueueOpener() {
    static InstalledHook<void()> hook("the login queue");
    return hook;
}
InstalledHook<void()>& Restarter() {
    static InstalledHook<void()> hook("the restart");
    return hook;
}
InstalledHook<void(StageReqData::kTYPE)>& StaminaChargeOpener() {
    static InstalledHook<void(StageReqData::kTYPE)> hook("the charge popup");
    return hook;
}
InstalledHook<void(const std::string&)>& MessagePopupOpener() {
    static InstalledHook<void(const std::string&)> hook("the message box");
    return hook;
}

void RunHook(InstalledHook<void()>& hook) {
    if (const auto* function = hook.Get()) (*function)();
}

} // namespace

// ---- The manager ------------------------------------------------------------

NetworkManager* NetworkManager::Instance() {
    // The template has to exist before the singleton that is built from its path. One already
    // registered under that path is kept, so it can replace the tree built below.
    if (!m_Singleton) {
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<NetworkManager>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void NetworkManager::RegisterTemplate() {
    RunHook(TemplateRegistrar());
    // Builds the manager's whole tree: the canvas, the manager itself, the progress overlay and
    // the error popup. The last two are handed to the manager as references and start inactive, to
    // be shown on demand.
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        // Above every screen and toast: the overlay blocks input, the popup must be answered.
        root.AddComponent<engine::Canvas>()->SetSortingOrder(32000);
        auto* manager = root.AddComponent<NetworkManager>();
        engine::SceneObject* progress = Child(root, "NetworkProgress");
        auto* overlay = progress->AddComponent<UIBaseNetworkProgress>();
        overlay->m_Root = Child(*progress, "Root");
        progress->SetActive(false);
        manager->m_NetworkProgress = overlay;
        engine::SceneObject* popup = Child(root, "NetworkErrorPopup");
        BuildErrorPopup(*popup);
        manager->m_ServerErrorPopup = popup->GetComponent<NetworkErrorPopup>();
    });
}

platform::HttpClient& NetworkManager::Client() { return SharedHttpClient::Get(); }

void NetworkManager::SetTransport(std::shared_ptr<platform::HttpTransport> transport) { SharedHttpClient::SetTransport(std::move(transport)); }

void NetworkManager::SetTemplateRegistrar(std::function<void()> registrar) { TemplateRegistrar().Set(std::move(registrar)); }

void NetworkManager::SetTicketSource(std::function<std::string()> source) { TicketSource().Set(std::move(source)); }

NetworkManager::PublisherAccount NetworkManager::CurrentPublisherAccount() {
    const auto* source = PublisherAccountSource().Get();
    return source ? (*source)() : PublisherAccount{};
}

void NetworkManager::SetPublisherAccountSource(std::function<PublisherAccount()> source) {
    PublisherAccountSource().Set(std::move(source));
}

void NetworkManager::SetPublisherBinder(std::function<void(std::function<void(bool)>)> binder) {
    PublisherBinder().Set(std::move(binder));
}

void NetworkManager::SetSignInCredentialSource(std::function<void(CredentialsReady)> source) { CredentialSource().Set(std::move(source)); }

void NetworkManager::SetConnectObserver(std::function<void()> observer) { ConnectObserver().Set(std::move(observer)); }

void NetworkManager::SetLoginQueueOpener(std::function<void()> opener) { LoginQueueOpener().Set(std::move(opener)); }

void NetworkManager::SetRestarter(std::function<void()> restarter) { Restarter().Set(std::move(restarter)); }

void NetworkManager::SetStaminaChargeOpener(std::function<void(StageReqData::kTYPE)> opener) {
    StaminaChargeOpener().Set(std::move(opener));
}

void NetworkManager::SetMessagePopupOpener(std::function<void(const std::string&)> opener) {
    MessagePopupOpener().Set(std::move(opener));
}

void NetworkManager::OpenStaminaCharge(StageReqData::kTYPE needType) {
    if (const auto* opener = StaminaChargeOpener().Get()) (*opener)(needType);
}

void NetworkManager::OpenMessagePopup(const std::string& message) {
    if (const auto* opener = MessagePopupOpener().Get()) (*opener)(message);
}

void NetworkManager::Awake() {
    // The actions look the manager up when they run instead of capturing this, so they stay valid
    // if they outlive the instance that made them, for example inside an open popup.
    auto toTitle = [] { NetworkManager::Instance()->ErrorGotoTitle(); };
    auto popupToTitle = [toTitle](int code) { return [code, toTitle] { NetworkManager::Instance()->ShowErrorPopup(code, toTitle); }; };
    auto toast = [](int textId) { return [textId] { UIToastCanvas::Instance()->ShowToast(textId, false); }; };
    // GiveFeedback looks here first, so a code in this table gets its own action in place of the
    // general popup, even for a record that ignores error popups. popupToTitle returns a closure
    // that opens the one-button popup, and its confirm button runs the restart.
    m_DictOfErrorAction[10000] = popupToTitle(10000);
    m_DictOfErrorAction[10004] = [] { PrefabCreator::CreateSUI<MaintenancePopup>(); };
    // The login type is reset as soon as the error arrives, not when the popup is confirmed.
    m_DictOfErrorAction[10006] = [popupToTitle] {
        DataManager::Instance()->ResetLoginType();
        popupToTitle(10006)();
    };
    m_DictOfErrorAction[10015] = [] { RunHook(LoginQueueOpener()); };
    m_DictOfErrorAction[10032] = popupToTitle(10032);
    m_DictOfErrorAction[11600] = toast(346125);
    // These four codes share one toast text. A toast asks for no answer, so the player stays on
    // the current screen.
    for (int code = 11601; code <= 11604; ++code) m_DictOfErrorAction[code] = toast(346115);
    m_DictOfErrorAction[11605] = toast(346116);
}

// ---- Request records -----------------------------------------------------------

NetworkManager::RequestData::RequestData(const CloudFunctionsAPI::FunctionData& functionData)
    : m_BodyNode(JSONNode::NewObject()), m_FunctionData(&functionData) {
    // The record keeps a pointer to functionData, which must therefore outlive it; the Req methods
    // pass the constants of CloudFunctionsAPI.
    const std::string url = functionData.URL();
    m_Request = platform::HttpRequest(
        functionData.MethodType() == CloudFunctionsAPI::HttpMethods::Post ? platform::kHTTP_METHOD::Post : platform::kHTTP_METHOD::Get, url);
    // The token is read when the record is made, not when it is sent. A missing token is sent as
    // an empty header value.
    if (url != CloudFunctionsAPI::kCONNECT.URL() && url != CloudFunctionsAPI::kGET_PLATFORM_DATA.URL())
        m_Request.AddHeader(kACCESS_TOKEN, DataManager::Instance()->AccessToken().value_or(""));
    // The key names this one change to the player's data. Clone carries it over, so a retry after
    // a lost answer goes out as the same change and not as a second one.
    if (functionData.ChangesPlayerData()) {
        m_IdempotencyKey = UtilManager::GetNewGuid();
        m_Request.AddHeader(CloudFunctionsAPI::kIDEMPOTENCY_KEY_HEADER, m_IdempotencyKey);
    }
}

void NetworkManager::RequestData::AddHeader(const std::string& key, const std::string& value) { m_Request.AddHeader(key, value); }

platform::HttpRequest NetworkManager::RequestData::RequestMessage() const {
    platform::HttpRequest message = m_Request;
    // The body is written out at the time of this call, so entries set in m_BodyNode after the
    // record was made are still included. A Get carries no body.
    if (message.Method == platform::kHTTP_METHOD::Post) message.SetTextContent(m_BodyNode.ToString(), "application/json");
    return message;
}

std::shared_ptr<NetworkManager::RequestData> NetworkManager::RequestData::Clone() const {
    // Built through the constructor so that the copy takes the access token as it is now. The loop
    // below skips the old token header for that reason; otherwise a retry would carry the token of
    // the failed try.
    auto copy = std::make_shared<RequestData>(*m_FunctionData);
    // The copy asks for the same change: it drops the key it was made with for this one's.
    const std::string keyHeader = platform::ToLowerInvariant(CloudFunctionsAPI::kIDEMPOTENCY_KEY_HEADER);
    std::erase_if(copy->m_Request.Headers,
                  [&](const platform::HttpHeader& header) { return platform::ToLowerInvariant(header.Name) == keyHeader; });
    copy->m_IdempotencyKey = m_IdempotencyKey;
    std::vector<std::string> copied;
    for (const platform::HttpHeader& header : m_Request.Headers) {
        const std::string name = platform::ToLowerInvariant(header.Name);
        // Of several headers with the same name, compared without case, only the first is carried
        // over.
        if (name == kACCESS_TOKEN || std::find(copied.begin(), copied.end(), name) != copied.end()) continue;
        copied.push_back(name);
        copy->m_Request.AddHeader(header.Name, header.Value);
    }
    copy->m_BodyNode = m_BodyNode;
    return copy;
}

// ---- Queue ---------------------------------------------------------------------

void NetworkManager::Request(std::shared_ptr<RequestData> request, OnRequestHandler callback) {
    Enqueue(std::move(request), std::move(callback), false, false);
}

void NetworkManager::RequestSilence(std::shared_ptr<RequestData> request, OnRequestHandler callback) {
    Enqueue(std::move(request), std::move(callback), true, false);
}

void NetworkManager::RequestInsertQueue(std::shared_ptr<RequestData> request, OnRequestHandler callback, bool isSilence) {
    Enqueue(std::move(request), std::move(callback), isSilence, true);
}

void NetworkManager::Enqueue(std::shared_ptr<RequestData> request, OnRequestHandler callback, bool silent, bool atHead) {
    // A null record is ignored without calling back. The callback of a request dropped by the
    // block below does not run either.
    if (!request) return;
    if (m_IsBlocked) {
        // Only the daily-reset reconnect blocks, and a restart follows it.
        engine::Log::Warning("request dropped while requests are blocked: " + request->m_Request.Url);
        return;
    }
    StartRoutine(WorkQueue({std::move(request), std::move(callback), silent}, atHead));
}

// The entry is taken by value because a coroutine outlives the call that starts it; a reference
// parameter could dangle after the first wait.
engine::Routine NetworkManager::WorkQueue(Entry entry, bool atHead) {
    if (atHead) m_RequestQueue.push_front(std::move(entry));
    else m_RequestQueue.push_back(std::move(entry));
    // Another routine is already working through the queue and will take this entry too. Only one
    // such loop may run, or two requests would be in flight and share m_CTS.
    if (m_IsRequesting) {
        ShowProgress();
        co_return;
    }
    while (!m_RequestQueue.empty()) {
        m_IsRequesting = true;
        // Moved out before sending, so CancelRequest can clear the queue without touching the
        // entry in flight.
        Entry current = std::move(m_RequestQueue.front());
        m_RequestQueue.pop_front();

        Outcome outcome;
        if (!current.Silent) ShowProgress();
        // Taken once, so the logged text and the sent request are the same message.
        const platform::HttpRequest message = current.Record->RequestMessage();
        CloudFunctionLogger::WriteRequestLog(message.Url, HeaderText(message), message.Content.value_or(""));

        platform::HttpSendOptions options;
        options.TimeoutSeconds = TimeoutSeconds();
        options.MaxBodyBytes = Client().MaxBodyBytes();
        m_CTS = Client().Send(message, options);
        // A second owner keeps the call alive across the waits, whatever happens to m_CTS
        // meanwhile.
        const std::shared_ptr<platform::HttpCall> call = m_CTS;
        while (!call->IsDone()) co_await engine::NextFrame();
        // Released before any feedback or callback runs, so a CancelRequest made from one of them
        // finds no send to cancel.
        m_CTS.reset();
        ReadOutcome(*call, *current.Record, outcome);

        // Feedback comes before the callback, so an error's popup or action has started by the
        // time the caller hears of the failure. The loop does not wait for the popup to be
        // answered; entries still in the queue go on being sent.
        GiveFeedback(current, outcome);
        HideProgress();
        CloudFunctionLogger::WriteRespondLog(message.Url, outcome.IsError, outcome.Code, outcome.Answer);
        if (current.Callback) current.Callback(JSONNode::Parse(outcome.Answer), outcome.IsError);
        // The flag stays set through the callback and this extra frame, so a request made
        // meanwhile only joins the queue. Nothing waits between clearing the flag and testing the
        // queue again, so such an entry is picked up by this loop.
        co_await engine::NextFrame();
        m_IsRequesting = false;
    }
}

void NetworkManager::ReadOutcome(const platform::HttpCall& call, RequestData& record, Outcome& outcome) const {
    const platform::HttpResponse& response = call.Response();
    // clientSide decides the kind of popup: true offers a retry, false shows the server-error text
    // with one button.
    auto fail = [&outcome](int code, bool clientSide) {
        outcome.IsError = true;
        outcome.Code = code;
        outcome.IsClientSide = clientSide;
    };
    switch (response.Outcome) {
    case platform::kHTTP_OUTCOME::TransportFailed: fail(0, true); return;
    case platform::kHTTP_OUTCOME::Cancelled:
        // A cancel the game asked for itself should not show a retry popup. The caller's callback
        // still runs with isError set.
        if (call.IsCancelRequested()) record.IgnoreErrorPopup = true;
        fail(TimeoutCode(), true);
        return;
    case platform::kHTTP_OUTCOME::TimedOut: fail(TimeoutCode(), true); return;
    case platform::kHTTP_OUTCOME::Completed: break;
    }
    if (!response.IsSuccessStatus()) {
        // The HTTP status doubles as the error code, so a complete 503 answer is reported as code
        // 503. A status whose body was cut short is reported as 0.
        fail(response.BodyComplete ? response.Status : 0, false);
        return;
    }
    // A cut body is not parsed at all. Like an envelope that cannot be read, it counts as a
    // client-side failure with code 0, which offers a retry.
    std::optional<RequestResult> result = response.BodyComplete ? GetPacketResult(response.Body) : std::nullopt;
    if (!result) {
        fail(0, true);
        return;
    }
    if (!result->isSuccess) {
        fail(result->errorCode, false);
        return;
    }
    outcome.Answer = result->data;
    outcome.Code = result->errorCode;
    DataManager* store = DataManager::Instance();
    store->SetServerDT(result->serverTime);
    // An answer without a new token keeps the stored one; writing an empty value here would end
    // the session for the requests that follow.
    if (result->accessToken && !result->accessToken->empty()) store->SetAccessToken(result->accessToken);
}

void NetworkManager::GiveFeedback(const Entry& entry, const Outcome& outcome) {
    if (!outcome.IsError) return;
    if (auto action = m_DictOfErrorAction.find(outcome.Code); action != m_DictOfErrorAction.end()) {
        action->second();
        return;
    }
    // Tested only after the action table, so this flag silences the popups below but not the
    // table's actions. Entry.Silent plays no part here: it governs the progress overlay, not
    // errors.
    if (entry.Record->IgnoreErrorPopup) return;
    if (!outcome.IsClientSide) {
        ShowErrorPopup(outcome.Code, nullptr);
        return;
    }
    // A client-side code other than 0 is used directly as a local text id. A time-out whose
    // configured code is N therefore shows text N, while code 0 shows the general network error.
    const int textId = outcome.Code == 0 ? kLOCAL_TEXT_NETWORK_ERROR : outcome.Code;
    std::shared_ptr<RequestData> failed = entry.Record;
    // Copied because the popup is answered long after this entry is gone. The callback has by then
    // been told of the failure and runs again with the result of the retry.
    OnRequestHandler callback = entry.Callback;
    const bool silent = entry.Silent;
    ShowErrorPopup(
        TextManager::Instance()->GetLocalText(textId),
        [failed, callback, silent] { NetworkManager::Instance()->RequestInsertQueue(failed->Clone(), callback, silent); },
        [] { NetworkManager::Instance()->ErrorGotoTitle(); });
}

// Callbacks of the waiting entries are dropped with them and never run. The request in flight ends
// through WorkQueue as usual, which reports it to its callback as an error.
void NetworkManager::CancelRequest() {
    // A send that has already ended keeps its outcome; only what waits is dropped.
    if (m_CTS && !m_CTS->IsDone()) m_CTS->Cancel();
    m_RequestQueue.clear();
}

double NetworkManager::TimeoutSeconds() const {
    // The local default also covers the time before LoadTimeout has found a row.
    if (!m_Timeout || m_Timeout->ConfigValue.empty()) return kTIMEOUT_LOCAL;
    // The client reads 0 or less as no time-out, and a send that is never answered
    // would then hold the queue for good.
    const double seconds = m_Timeout->ConfigValue[0].Value;
    // A row value of 15 gives 15 seconds; 0, -1 or a value that is not finite gives
    // kTIMEOUT_LOCAL.
    return std::isfinite(seconds) && seconds > 0 ? seconds : kTIMEOUT_LOCAL;
}

int NetworkManager::TimeoutCode() const {
    // The code is the row's second value. Without one, 0 makes a time-out look like any other
    // network failure.
    if (!m_Timeout || m_Timeout->ConfigValue.size() < 2) return 0;
    return static_cast<int>(m_Timeout->ConfigValue[1].Value);
}

void NetworkManager::ShowProgress() {
    if (UIBaseNetworkProgress* overlay = m_NetworkProgress.Get()) overlay->Show();
}

void NetworkManager::HideProgress() {
    if (UIBaseNetworkProgress* overlay = m_NetworkProgress.Get()) overlay->Hide();
}

void NetworkManager::LoadTimeout() {
    // The row is copied, so the time-out settings do not depend on the table keeping its own row
    // alive.
    const ConfigData* row = TableManager::Instance()->GetConfigData("Loading_Timeout");
    m_Timeout = row ? std::optional<ConfigData>(*row) : std::nullopt;
}

// ---- Envelope and merges ---------------------------------------------------------

std::optional<NetworkManager::RequestResult> NetworkManager::GetPacketResult(const std::string& json) {
    JSONNode body;
    if (!JSONNode::TryParse(json, body) || !body.IsObject()) return std::nullopt;
    RequestResult result;
    std::string error;
    // Maps the envelope's fields while "data" is still in place; only afterwards is that part
    // taken out and kept as JSON text, which WorkQueue parses again for the callback.
    if (!platform::FromJSON(body, result, &error)) {
        engine::Log::Warning("answer envelope does not map: " + error);
        return std::nullopt;
    }
    result.data = body.Remove("data").ToString();
    return result;
}

void NetworkManager::ParseToUserData(const JSONNode& node, bool isError, const OnRequestHandler& callback) {
    // The merge comes first, so the callback already sees the new player data in DataManager. On
    // an error nothing is merged, but the callback still runs.
    if (!isError) DataManager::Instance()->ParseToUserData(node);
    if (callback) callback(node, isError);
}

void NetworkManager::ParseToServerData(const JSONNode& node, bool isError, const OnRequestHandler& callback) {
    if (!isError) DataManager::Instance()->ParseToServerData(node);
    if (callback) callback(node, isError);
}

NetworkManager::OnRequestHandler NetworkManager::Merged(OnRequestHandler callback) {
    // Wraps a callback so that a successful answer is merged into the player data before the
    // caller hears of it. An empty callback is allowed, since ParseToUserData tests it.
    return [callback = std::move(callback)](const JSONNode& node, bool isError) { ParseToUserData(node, isError, callback); };
}

JSONNode NetworkManager::ItemEntry(const UserItemData& item) {
    JSONNode entry = JSONNode::NewObject();
    entry.Set("tid", item.INDEX());
    entry.Set("count", item.count);
    return entry;
}

// ---- Error feedback --------------------------------------------------------------

void NetworkManager::ShowErrorPopup(int errorCode, std::function<void()> callback) {
    // After the manager's popup is gone the error is dropped, and its callback with it.
    if (NetworkErrorPopup* popup = m_ServerErrorPopup.Get()) popup->UpdateUI(errorCode, std::move(callback));
}

void NetworkManager::ShowErrorPopup(const std::string& errorMessage, std::function<void()> onConfirmCallback,
                                    std::function<void()> onCancelCallback) {
    if (NetworkErrorPopup* popup = m_ServerErrorPopup.Get())
        popup->UpdateUI(errorMessage, std::move(onConfirmCallback), std::move(onCancelCallback));
}

void NetworkManager::ErrorGotoTitle() { RunHook(Restarter()); }

// ---- Sign-in and session -----------------------------------------------------------

void NetworkManager::ReqGetPlatformData(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kGET_PLATFORM_DATA),
            [callback = std::move(callback)](const JSONNode& node, bool isError) { ParseToServerData(node, isError, callback); });
}

void NetworkManager::ReqConnect(kLOGIN_TYPE loginType, OnRequestHandler callback) {
    // Shown here because fetching credentials can take a while before anything reaches the queue.
    // The refusal below must hide it again; a request that is queued leaves that to WorkQueue.
    ShowProgress();
    // The cloud editions fetch their token first; the publisher's is at hand.
    FetchCredentials([loginType, callback = std::move(callback)](std::optional<SignInCredentials> credentials) mutable {
        NetworkManager* self = NetworkManager::Instance();
        auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCONNECT);
        const std::string platformType =
            credentials ? credentials->PlatformType : platform::ToLowerInvariant(EnumToString(Constants::kPLATFORM));
        record->AddHeader("platform-type", platformType);
        record->AddHeader("access-type", platform::ToLowerInvariant(EnumToString(loginType)));
        record->m_BodyNode.Set("country", CountryCodeManager::Instance()->GetCountryCodeToString());
        const int64_t localDate = TimeExtension::ParseToLocalEpoch(
            platform::DateTime::FromEpochMilliseconds(platform::DeviceClock::UtcNowMilliseconds()), TimeExtension::kDATE_KIND::Utc);
        record->m_BodyNode.Set("localDate", std::to_string(localDate));

        // The ticket is asked for only after the credentials have arrived, so it is as recent as
        // possible when the record is queued.
        const auto* ticketSource = TicketSource().Get();
        const std::string ticket = ticketSource ? (*ticketSource)() : std::string();
        const bool publisher = !credentials || credentials->TokenHeader == kPUBLISHER_TOKEN_HEADER;
        // The request goes out only with a ticket, a token and a user id. The log names the first
        // one missing in that order: with a ticket and token but no user id, a publisher account
        // gives "publisher user id".
        if (ticket.empty() || !credentials || credentials->Token.empty() || credentials->UserId.empty()) {
            const char* what = ticket.empty()                ? "login-queue ticket"
                               : !credentials || credentials->Token.empty() ? (publisher ? "publisher token" : "cloud identity token")
                                                                             : (publisher ? "publisher user id" : "cloud user id");
            engine::Log::Warning(std::string("connect refused: no ") + what);
            self->HideProgress();
            // The caller gets an empty node and isError, as for a failed request, but no error
            // popup, because the refusal never passes through GiveFeedback.
            if (callback) callback(JSONNode(), true);
            return;
        }
        record->AddHeader("user-ticket", ticket);
        record->AddHeader(credentials->TokenHeader, credentials->Token);
        record->AddHeader("user-uid", credentials->UserId);
        self->Request(record, [callback = std::move(callback)](const JSONNode& node, bool isError) {
            ParseToUserData(node, isError, callback);
            // Runs after the caller's callback. By then ReadOutcome has stored the session's token
            // and the answer has been merged, so the observer can rely on both.
            if (!isError) RunHook(ConnectObserver());
        });
    });
}

void NetworkManager::ReqConnectUser(kLOGIN_TYPE loginType, OnRequestHandler callback) {
    FetchCredentials([loginType, callback = std::move(callback)](std::optional<SignInCredentials> credentials) mutable {
        auto record = std::make_shared<RequestData>(CloudFunctionsAPI::kCONNECT_USER);
        const std::string platformType =
            credentials ? credentials->PlatformType : platform::ToLowerInvariant(EnumToString(Constants::kPLATFORM));
        record->AddHeader("platform-type", platformType);
        record->AddHeader("access-type", platform::ToLowerInvariant(EnumToString(loginType)));
        // Only credentials with another token header take this path. Publisher credentials, or
        // none at all, go on to the binding below.
        if (credentials && credentials->TokenHeader != kPUBLISHER_TOKEN_HEADER) {
            // A cloud account is proven by its own token: no publisher binding.
            if (credentials->Token.empty() || credentials->UserId.empty()) {
                engine::Log::Warning("account link refused: no cloud identity token");
                if (callback) callback(JSONNode(), true);
                return;
            }
            record->AddHeader(credentials->TokenHeader, credentials->Token);
            record->AddHeader("user-uid", credentials->UserId);
            NetworkManager::Instance()->Request(record, Merged(std::move(callback)));
            return;
        }
        // The account is read afresh here instead of relying on the fetched credentials, which do
        // not tell whether it is a guest.
        if (!CurrentPublisherAccount().IsGuest) {
            // Callers offer the link to guests only; an account cannot be linked twice.
            // The caller still hears the refusal: the account screens hold their
            // buttons until the link answers.
            engine::Log::Warning("account link refused: the publisher profile is not a guest");
            if (callback) callback(JSONNode(), true);
            return;
        }
        // Without a binder the link cannot go ahead, so the caller is told of the failure at once.
        const auto* binder = PublisherBinder().Get();
        if (!binder) {
            if (callback) callback(JSONNode(), true);
            return;
        }
        (*binder)([record, callback = std::move(callback)](bool isBound) {
            // Read again after the binding, because the token and user id must be those of the
            // bound account and not of the earlier guest.
            const PublisherAccount bound = CurrentPublisherAccount();
            const std::string& token = bound.Token;
            const std::string& userId = bound.UserId;
            if (!isBound || token.empty() || userId.empty()) {
                if (callback) callback(JSONNode(), true);
                return;
            }
            record->AddHeader(kPUBLISHER_TOKEN_HEADER, token);
            record->AddHeader("user-uid", userId);
            // The callback is copied, not moved: this lambda is not mutable, so what it captured
            // is const.
            NetworkManager::Instance()->Request(record, Merged(callback));
        });
    });
}

void NetworkManager::ReqStartGameInit(OnRequestHandler callback) {
    // The answer is merged into the player data before the callback runs, as in ReqUserInit; the
    // three requests after that pass theirs on unmerged.
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kSTART_GAME_INIT), Merged(std::move(callback)));
}

void NetworkManager::ReqUserInit(OnRequestHandler callback) {
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kUSER_INIT), Merged(std::move(callback)));
}

void NetworkManager::ReqSessionUpdate(OnRequestHandler callback) {
    // Sent silently, so the session update does not raise the progress overlay when its turn
    // comes. A failure still goes through GiveFeedback like that of any other request.
    RequestSilence(std::make_shared<RequestData>(CloudFunctionsAPI::kGAME_SESSION_UPDATE), std::move(callback));
}

void NetworkManager::ReqLogout(OnRequestHandler callback) {
    // The answer goes straight to the callback. This method clears no local session data, so
    // whatever must happen after a logout is up to the caller.
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kLOGOUT), std::move(callback));
}

void NetworkManager::ReqSession(OnRequestHandler callback) {
    // Unlike the session update above, this one shows the progress overlay while it is being sent.
    Request(std::make_shared<RequestData>(CloudFunctionsAPI::kSESSION), std::move(callback));
}
