#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/SystemLanguage.h"
#include "engine/routine/Routine.h"
#include "platform/JSONNode.h"
#include "platform/publisher/VantrelSDK.h"

// The publisher platform's side of sign-in: the SDK's initialisation, the
// publisher login and logout with the profile and access token they give, the
// binding of a guest account to the game account, the coin payment page and
// the cached coin balance the shop shows. It lives as long as the process; a
// restart keeps the SDK initialised and the publisher signed in.
class VantrelManager : public SingletonGameObject<VantrelManager> {
public:
    BRACKWEN_CLASS_NAME("VantrelManager")
    enum class kRESULT_TYPE { None = 0, Success = 1, NotLogin = 2, InputParamError = 3, LoginAuthError = 4, BindFailed = 5, Failed = 6 };
    using SDK = platform::VantrelSDK;

    // "" until initialised.
    std::string Token() const { return m_IsInitialized ? m_Token : std::string(); }
    // The profile's publisher user id; "" without a profile.
    std::string UserId() const;
    // A publisher account without an account name; also true without a profile.
    bool IsGuest() const;
    // The cached balance; 0 without a profile. It may fall below 0 after spending:
    // it is what the shop shows, never what allows a purchase (the server decides).
    int VcoinQty() const;
    bool IsInitialized() const { return m_IsInitialized; }
    const std::optional<SDK::UserInfo>& Profile() const { return m_UserData; }
    const std::string& GameId() const { return m_GameId; }

    void Initialization();
    // Waits for the SDK's initialisation, then opens the publisher login once.
    // When the initialisation failed the login ends with Failed.
    void Login(std::function<void(kRESULT_TYPE)> callback);
    // False without a profile or when the SDK refuses; token, profile and
    // balance stay then.
    void Logout(std::function<void(bool)> callback);
    // Binds the guest profile to the current game user. A full account, or no
    // game user id, is refused at once with LoginAuthError.
    void OpenBind(std::function<void(kRESULT_TYPE)> callback);
    void PurchaseVcoin();

    static kRESULT_TYPE GetErrorMessage(const std::optional<SDK::ProfileData>& data);
    static SDK::Language ConvertLanguage(engine::kSYSTEM_LANGUAGE language);
    static SDK::Language GetConvertLanguage();

    // The sum of the profile's paid and free coins, when both read as integers.
    void InitVcoin();
    // Keeps "coinInfo"."coins" as the balance; the node itself is not changed.
    void ParseToServerVcoinData(const platform::JSONNode& node);
    bool HasVcoinQty(int qty) const;
    void SpendVcoinQty(int spendQty);

    void DisposeObject() override;

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine Initialize();
    engine::Routine LoginCoroutine(std::function<void(kRESULT_TYPE)> callback);
    engine::Routine LogoutCoroutine(std::function<void(bool)> callback);
    bool HasProfile() const { return m_IsInitialized && m_UserData.has_value(); }

    static const std::unordered_map<std::string, kRESULT_TYPE> m_DicOfResponseCode;

    std::string m_GameId;
    bool m_IsInitialized = false;
    bool m_IsInitializeFailed = false;
    std::string m_Token;
    std::optional<SDK::UserInfo> m_UserData;
    int m_VcoinQty = 0;

};
BRACKWEN_ENUM_NAMES(VantrelManager::kRESULT_TYPE, None, Success, NotLogin, InputParamError, LoginAuthError, BindFailed, Failed)
