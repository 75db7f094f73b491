#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/Singleton.h"
#include "platform/JSONNode.h"

// The publisher SDK's side of sign-in: its token, the signed-in profile, the
// guest account binding and the coin balance. The SDK itself is a stand-in
// answering from its settings; it never reports a binding that the settings
// say fails.
class VantrelManager : public SingletonObject<VantrelManager> {
public:
    enum class kRESULT_TYPE { None = 0, Success = 1, NotLogin = 2, InputParamError = 3, LoginAuthError = 4, BindFailed = 5, Failed = 6 };

    // What the stand-in SDK holds and answers.
    struct Settings {
        bool IsInitialized = false;
        std::string Token;
        std::string UserId;
        // Empty for a guest profile.
        std::string AccountName;
        int Coins = 0;
        // The binding screen's answer: the result and, on success, the bound profile.
        kRESULT_TYPE BindResult = kRESULT_TYPE::BindFailed;
        std::string BoundAccountName;
        std::string BoundToken;
        std::string BoundUserId;
    };
    void SetSettings(Settings settings) { m_Settings = std::move(settings); }
    const Settings& GetSettings() const { return m_Settings; }

    // Empty until the SDK is initialised.
    std::string Token() const { return m_Settings.IsInitialized ? m_Settings.Token : std::string(); }
    std::string UserId() const { return m_Settings.IsInitialized ? m_Settings.UserId : std::string(); }
    bool IsGuest() const { return !m_Settings.IsInitialized || m_Settings.AccountName.empty(); }
    int CoinBalance() const { return m_CoinBalance; }

    // Binds the guest profile to an account for the current game user. The
    // SDK answers on a later frame; a profile that has an account already, or
    // no game user, is refused at once with LoginAuthError.
    void OpenBind(std::function<void(kRESULT_TYPE)> callback);
    // Keeps "coinInfo"."coins" as the balance and takes "coinInfo" out of the node.
    void ParseToServerVcoinData(platform::JSONNode node);

private:
    Settings m_Settings;
    int m_CoinBalance = 0;
};
