/*
 * Carries a browser sign-in from the first random values to the game account. A sign-in starts a
 * local listener, opens the browser, and continues in callbacks once the listener receives an
 * answer: Google's code is first exchanged for an ID token, while Apple's answer already holds
 * one. Both then go through SignInToFirebase and LinkAccount. One shared Pending passes through
 * these steps and the time limit, so the first outcome is the one reported. The manager holds a
 * single listener, verifier and nonce, which a new sign-in of the same kind replaces.
 */
#include "client/app/AuthenticationManager.h"

#include "client/foundation/core/Constants.h"
#include "client/app/GoogleTokenResponse.h"
#include "client/app/PlatformManager.h"
#include "client/app/PlatformSettings.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/DeviceBridge.h"

// One sign-in's callback, reported once.
struct AuthenticationManager::Pending {
    std::function<void(kAUTH_STATE)> Callback;
    bool Done = false;

    // Done is set before the callback runs, so a callback that leads back here cannot report
    // twice. Later outcomes, such as a time limit after a success, are dropped.
    void Finish(kAUTH_STATE state) {
        if (Done) return;
        Done = true;
        if (Callback) Callback(state);
    }
};

namespace {

// Joins the fields in the order given, so a=1 and b=2 become "a=1&b=2". Only the values are
// encoded; names must already be fit for a URL.
std::string Query(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string query;
    for (const auto& [name, value] : fields) {
        if (!query.empty()) query += '&';
        query += name + "=" + platform::FormUrlEncode(value);
    }
    return query;
}

} // namespace

AuthenticationManager::Settings AuthenticationManager::LoadSettings() {
    const platform::JSONNode node = PlatformSettings("Authentication");
    Settings settings;
    for (const auto& [group, id] : node["GoogleClientIds"].Members()) settings.GoogleClientIds[group] = id.Value();
    settings.AppleServiceId = node["AppleServiceId"].Value();
    settings.AppleQACallback = node["AppleQACallback"].Value();
    settings.GoogleAuthorizationEndpoint = node["GoogleAuthorizationEndpoint"].Value();
    settings.GoogleTokenEndpoint = node["GoogleTokenEndpoint"].Value();
    settings.AppleAuthorizationEndpoint = node["AppleAuthorizationEndpoint"].Value();
    // The ports and the time limit are read only when present, so a missing key keeps the defaults
    // of the struct: 8000, 8001 and 120 seconds.
    if (node.HasKey("GooglePort")) settings.GooglePort = node["GooglePort"].AsInt();
    if (node.HasKey("ApplePort")) settings.ApplePort = node["ApplePort"].AsInt();
    if (node.HasKey("ListenSeconds")) settings.ListenSeconds = node["ListenSeconds"].AsDouble();
    return settings;
}

const AuthenticationManager::Settings& AuthenticationManager::GetSettings() {
    // Settings are loaded on first use. Calling SetSettings earlier takes their place, and the
    // built-in section is then not read here.
    if (!m_HasSettings) SetSettings(LoadSettings());
    return m_Settings;
}

void AuthenticationManager::SetTransport(std::shared_ptr<platform::HttpTransport> transport) {
    // Null drops the manager's own client, and ExchangeCode then falls back to the shared one.
    m_Http = transport ? std::make_unique<platform::HttpClient>(std::move(transport)) : nullptr;
}

std::string AuthenticationManager::GoogleClientId() {
    const auto& ids = GetSettings().GoogleClientIds;
    // The client id follows the build's environment group; a group without an entry gives an empty
    // string rather than an error.
    const auto found = ids.find(FirebaseManager::EnvironmentGroup(Constants::kBUILD_TYPE));
    return found == ids.end() ? std::string() : found->second;
}

// The listener, the authorization request and the code exchange all take the address from here.
// OAuth expects the redirect address of the exchange to match the one first requested, so the
// three must stay identical.
std::string AuthenticationManager::GoogleLocalUrl() { return "http://127.0.0.1:" + std::to_string(GetSettings().GooglePort) + "/"; }

// Used only to listen; the redirect address sent to Apple is a different one.
std::string AuthenticationManager::AppleLocalUrl() { return "http://localhost:" + std::to_string(GetSettings().ApplePort) + "/"; }

std::string AuthenticationManager::Base64UrlEncode(const std::vector<uint8_t>& bytes) { return platform::crypto::Base64UrlEncode(bytes); }

bool AuthenticationManager::Listen(std::shared_ptr<LocalRedirectServer> server, const std::string& address, std::shared_ptr<Pending> pending) {
    // Only one listener is kept. The previous one is stopped first, which matters when the new
    // sign-in needs the same port.
    if (m_RedirectServer) m_RedirectServer->StopListening();
    m_RedirectServer = server;
    // A listener that cannot start is reported here, and callers return on false without opening
    // the browser or reporting again.
    if (!server->StartListening(address)) {
        pending->Finish(kAUTH_STATE::Failure);
        return false;
    }
    StartRoutine(ListenTimeout(server, pending, GetSettings().ListenSeconds));
    return true;
}

// Checks once per frame whether the sign-in is done, the listener has stopped or the deadline has
// passed. Started at 10 seconds with a limit of 120, it gives up at 130. The shared pointers are
// taken by value because the routine outlives the call to Listen that started it.
engine::Routine AuthenticationManager::ListenTimeout(std::shared_ptr<LocalRedirectServer> server, std::shared_ptr<Pending> pending, double seconds) {
    const double deadline = engine::Time::UnscaledTime() + seconds;
    while (!pending->Done && server->IsListening() && engine::Time::UnscaledTime() < deadline) co_await engine::NextFrame();
    // The limit covers only the time spent listening, so nothing is reported from here once the
    // listener has stopped.
    if (pending->Done || !server->IsListening()) co_return;
    engine::Log::Warning("browser sign-in: no answer reached the listener in time");
    // The listener is closed before the report, so the callback already finds it stopped.
    server->StopListening();
    pending->Finish(kAUTH_STATE::Failure);
}

void AuthenticationManager::SignInWithGoogle(std::function<void(kAUTH_STATE)> callback) {
    // Shared by the listener's handler, the time limit and every later callback, so it lives until
    // the last of them is released.
    auto pending = std::make_shared<Pending>();
    pending->Callback = std::move(callback);
    // Thirty-two bytes make 43 Base64 characters without padding, the shortest verifier that PKCE
    // accepts.
    const std::vector<uint8_t> verifierBytes = platform::crypto::RandomBytes(32);
    const std::vector<uint8_t> stateBytes = platform::crypto::RandomBytes(32);
    // An empty result counts as failure. Going on would give a verifier or state that anyone could
    // predict, so the sign-in ends before a listener or browser is opened.
    if (verifierBytes.empty() || stateBytes.empty()) {
        engine::Log::Error("browser sign-in: no random bytes");
        pending->Finish(kAUTH_STATE::Failure);
        return;
    }
    // The verifier stays in the manager until ExchangeCode sends it. The browser sees only its
    // SHA-256 challenge, so a code taken from the redirect cannot be redeemed without the
    // verifier.
    m_GoogleCodeVerifier = Base64UrlEncode(verifierBytes);
    const std::string challenge = Base64UrlEncode(platform::crypto::Sha256(m_GoogleCodeVerifier));
    const std::string state = Base64UrlEncode(stateBytes);

    auto server = std::make_shared<LocalRedirectServerForGoogle>();
    // The same value goes into the browser request below, which lets an answer be matched to this
    // sign-in.
    server->SetExpectedState(state);
    // The manager can be destroyed while the browser or a request is pending, so each callback
    // looks it up again and reports Failure if it is gone.
    engine::Ref<AuthenticationManager> self(this);
    server->OnReceived.Add(this, [self, pending](const std::string& code) {
        AuthenticationManager* manager = self.Get();
        if (!manager) return pending->Finish(kAUTH_STATE::Failure);
        manager->ExchangeCode(code, [self, pending](std::optional<std::string> idToken) {
            AuthenticationManager* live = self.Get();
            if (!live || !idToken) return pending->Finish(kAUTH_STATE::Failure);
            live->SignInToFirebase(Cloud::Credential{Cloud::kGOOGLE_PROVIDER, *idToken, ""}, [self, pending](kAUTH_STATE state) {
                AuthenticationManager* signedIn = self.Get();
                // Without the manager even a successful cloud sign-in counts as Failure, because
                // the account link that must follow cannot be made.
                if (state != kAUTH_STATE::Success || !signedIn) return pending->Finish(signedIn ? state : kAUTH_STATE::Failure);
                signedIn->LinkAccount(kLOGIN_TYPE::Google, pending);
            });
        });
    });
    // Listening starts before the browser opens; otherwise a quick redirect could arrive with
    // nothing there to receive it.
    if (!Listen(server, GoogleLocalUrl(), pending)) return;
    platform::DeviceBridge::OpenURL(GetSettings().GoogleAuthorizationEndpoint + "?" +
                                    Query({{"client_id", GoogleClientId()},
                                           {"redirect_uri", GoogleLocalUrl()},
                                           {"response_type", "code"},
                                           {"scope", "openid email"},
                                           {"code_challenge", challenge},
                                           {"code_challenge_method", "S256"},
                                           {"state", state}}));
}

void AuthenticationManager::ExchangeCode(const std::string& code, std::function<void(std::optional<std::string>)> callback) {
    platform::HttpRequest request(platform::kHTTP_METHOD::Post, GetSettings().GoogleTokenEndpoint);
    request.SetFormContent({{"code", code},
                            {"client_id", GoogleClientId()},
                            {"code_verifier", m_GoogleCodeVerifier},
                            {"redirect_uri", GoogleLocalUrl()},
                            {"grant_type", "authorization_code"}});
    platform::HttpClient& http = m_Http ? *m_Http : platform::HttpClient::Instance();
    // The handler captures only the callback and not the manager, so it touches no member after
    // the manager is gone.
    http.Send(std::move(request), [callback = std::move(callback)](const platform::HttpResponse& response) {
        // A cut-off body is refused along with transport errors and error statuses. The log gives
        // the status whenever the request completed, so a cut-off 200 answer is logged as "status
        // 200".
        if (response.Outcome != platform::kHTTP_OUTCOME::Completed || !response.IsSuccessStatus() || !response.BodyComplete) {
            engine::Log::Warning("Google code exchange failed: " +
                                 (response.Outcome == platform::kHTTP_OUTCOME::Completed ? "status " + std::to_string(response.Status)
                                                                                          : response.Error));
            return callback(std::nullopt);
        }
        GoogleTokenResponse token;
        // Unreadable JSON and a missing token end the same way, so a caller that receives a value
        // knows it is not empty.
        if (!platform::FromJSONText(response.Body, token) || token.id_token.empty()) {
            engine::Log::Warning("Google code exchange: the answer has no ID token");
            return callback(std::nullopt);
        }
        callback(token.id_token);
    });
}

void AuthenticationManager::SignInWithApple(std::function<void(kAUTH_STATE)> callback) {
    auto pending = std::make_shared<Pending>();
    pending->Callback = std::move(callback);
    const std::string state = platform::crypto::NewGuid();
    const std::vector<uint8_t> nonceBytes = platform::crypto::RandomBytes(32);
    if (state.empty() || nonceBytes.empty()) {
        engine::Log::Error("browser sign-in: no random bytes");
        pending->Finish(kAUTH_STATE::Failure);
        return;
    }
    // The request carries only the hash of this nonce. The raw value goes with the ID token to the
    // cloud sign-in, which can hash it and compare it with the one inside the token.
    m_AppleRawNonce = platform::crypto::Base64Encode(nonceBytes);
    const std::string hashedNonce = platform::crypto::HexLower(platform::crypto::Sha256(m_AppleRawNonce));
    // Apple's answer goes to a backend callback chosen by build type, not straight to the local
    // listener as Google's does.
    const std::string redirect =
        Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::QA ? GetSettings().AppleQACallback : CloudFunctionsAPI::kAPPLE_CALLBACK.URL();

    auto server = std::make_shared<LocalRedirectServerForApple>();
    server->SetExpectedState(state);
    engine::Ref<AuthenticationManager> self(this);
    server->OnReceived.Add(this, [self, pending, state](const std::string& data) {
        AuthenticationManager* manager = self.Get();
        AppleTokenResponse token;
        // The answer is JSON here, not a bare code. Its state is compared once more with this
        // sign-in's own value, and a mismatch, an unreadable answer or an empty token ends in
        // Failure before any credential is used.
        if (!manager || !platform::FromJSONText(data, token) || token.state != state || token.id_token.empty())
            return pending->Finish(kAUTH_STATE::Failure);
        manager->SignInToFirebase(Cloud::Credential{Cloud::kAPPLE_PROVIDER, token.id_token, manager->m_AppleRawNonce},
                                  [self, pending](kAUTH_STATE result) {
                                      AuthenticationManager* signedIn = self.Get();
                                      if (result != kAUTH_STATE::Success || !signedIn)
                                          return pending->Finish(signedIn ? result : kAUTH_STATE::Failure);
                                      signedIn->LinkAccount(kLOGIN_TYPE::Apple, pending);
                                  });
    });
    if (!Listen(server, AppleLocalUrl(), pending)) return;
    platform::DeviceBridge::OpenURL(GetSettings().AppleAuthorizationEndpoint + "?" +
                                    Query({{"client_id", GetSettings().AppleServiceId},
                                           {"redirect_uri", redirect},
                                           {"response_type", "code id_token"},
                                           {"response_mode", "form_post"},
                                           {"scope", "openid email"},
                                           {"state", state},
                                           {"nonce", hashedNonce}}));
}

void AuthenticationManager::SignInToFirebase(Cloud::Credential credential, std::function<void(kAUTH_STATE)> callback) {
    Cloud::SignInWithCredential(std::move(credential), [callback = std::move(callback)](bool ok, const std::string& error) {
        // The result is posted so that the log and the callback run on the main thread, whichever
        // thread the backend answers on. The error text is copied into the posted task because the
        // reference may not outlive this callback.
        engine::MainThreadDispatcher::Post([ok, error, callback] {
            if (!ok) engine::Log::Warning("cloud sign-in failed: " + error);
            if (callback) callback(ok ? kAUTH_STATE::Success : kAUTH_STATE::Failure);
        });
    });
}

void AuthenticationManager::LinkAccount(kLOGIN_TYPE loginType, std::shared_ptr<Pending> pending) {
    NetworkManager* net = NetworkManager::Instance();
    // The access token decides the path: with one, a single request links the account; without
    // one, a connect and a game start must both succeed.
    if (DataManager::Instance()->AccessToken()) {
        // In a session: the cloud account is linked to the game account playing.
        net->ReqConnectUser(loginType, [pending](const platform::JSONNode&, bool isError) {
            pending->Finish(isError ? kAUTH_STATE::Failure : kAUTH_STATE::Success);
        });
        return;
    }
    // No session yet: the link has no game account to go to, so the cloud
    // account signs in to the login server as the other editions do, and the
    // game starts on it. The kind is stored once the connect has taken it.
    net->ReqConnect(loginType, [pending, loginType](const platform::JSONNode&, bool isError) {
        if (isError) return pending->Finish(kAUTH_STATE::Failure);
        DataManager::Instance()->SetLoginType(loginType);
        PlatformManager::Instance()->SetTicketId("");
        // Success waits for this second request as well, since connecting alone does not finish
        // the sign-in.
        NetworkManager::Instance()->ReqStartGameInit([pending](const platform::JSONNode&, bool startError) {
            pending->Finish(startError ? kAUTH_STATE::Failure : kAUTH_STATE::Success);
        });
    });
}

void AuthenticationManager::OnDestroy() {
    // The listener is stopped explicitly because ListenTimeout may still share ownership of it, so
    // releasing the pointer alone might not close it.
    if (m_RedirectServer) m_RedirectServer->StopListening();
    m_RedirectServer.reset();
}
