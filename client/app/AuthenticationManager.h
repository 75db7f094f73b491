#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/FirebaseManager.h"
#include "client/app/LocalRedirectServer.h"
#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"
#include "platform/Http.h"

// The desktop edition's browser sign-in with Google (authorization code with
// PKCE over a loopback redirect) or Apple (form_post through the login
// server, hashed nonce), then the cloud backend's sign-in and the account
// link at the login server.
class AuthenticationManager : public SingletonGameObject<AuthenticationManager> {
public:
    BRACKWEN_CLASS_NAME("AuthenticationManager")
    using kAUTH_STATE = FirebaseManager::kAUTH_STATE;
    using Cloud = platform::CloudBackend;

    // The built-in settings' "Authentication" section.
    struct Settings {
        // Google OAuth client ids by environment group ("DEV", "QA", "LIVE").
        std::map<std::string, std::string> GoogleClientIds;
        std::string AppleServiceId;
        // The QA backend's Apple callback address, used in QA builds.
        std::string AppleQACallback;
        std::string GoogleAuthorizationEndpoint;
        std::string GoogleTokenEndpoint;
        std::string AppleAuthorizationEndpoint;
        int GooglePort = 8000;
        int ApplePort = 8001;
        // How long a listener waits for the browser's answer.
        double ListenSeconds = 120;
    };

    static Settings LoadSettings();
    void SetSettings(Settings settings) { m_Settings = std::move(settings); m_HasSettings = true; }
    const Settings& GetSettings();
    // The token exchange's transport; the process's HTTP client's by default.
    void SetTransport(std::shared_ptr<platform::HttpTransport> transport);

    std::string GoogleClientId();
    std::string GoogleLocalUrl();
    std::string AppleLocalUrl();

    void SignInWithGoogle(std::function<void(kAUTH_STATE)> callback);
    void SignInWithApple(std::function<void(kAUTH_STATE)> callback);
    void SignInToFirebase(Cloud::Credential credential, std::function<void(kAUTH_STATE)> callback);
    void ReloadUser(std::function<void(bool)> callback) { FirebaseManager::Instance()->ReloadUser(std::move(callback)); }
    static std::string GetErrorMessage(bool succeeded, const std::string& error) { return FirebaseManager::GetErrorMessage(succeeded, error); }
    // The ID token of the code's exchange, or none, on the main thread.
    void ExchangeCode(const std::string& code, std::function<void(std::optional<std::string>)> callback);
    static std::string Base64UrlEncode(const std::vector<uint8_t>& bytes);

    LocalRedirectServer* RedirectServer() const { return m_RedirectServer.get(); }

protected:
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    struct Pending;
    // Starts the listener and its time limit; false (after reporting Failure) when it cannot listen.
    bool Listen(std::shared_ptr<LocalRedirectServer> server, const std::string& address, std::shared_ptr<Pending> pending);
    engine::Routine ListenTimeout(std::shared_ptr<LocalRedirectServer> server, std::shared_ptr<Pending> pending, double seconds);
    void LinkAccount(kLOGIN_TYPE loginType, std::shared_ptr<Pending> pending);

    std::shared_ptr<LocalRedirectServer> m_RedirectServer;
    std::string m_GoogleCodeVerifier;
    std::string m_AppleRawNonce;
    Settings m_Settings;
    bool m_HasSettings = false;
    std::unique_ptr<platform::HttpClient> m_Http;
};
