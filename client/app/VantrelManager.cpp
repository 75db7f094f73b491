/*
 * Wraps the publisher's SDK: start-up, sign-in, sign-out, account binding and the coin balance.
 * Initialization has to be started before a login can finish, since the login routine waits for
 * its outcome. The SDK answers through callbacks, which update the profile, token and balance
 * together and then report to the caller. They hold a Ref to the manager and still answer the
 * caller when it is gone, but never with a success.
 */
#include "client/app/VantrelManager.h"

#include <charconv>
#include <cstdint>

#include "client/app/PlatformSettings.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "engine/core/Log.h"

namespace {

// Accepts a text only if the whole of it is an int. "12" gives 12, while "", "12a", " 12", "+12"
// and numbers beyond the int range give no value.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Empty until the game's own user data is loaded; OpenBind refuses to start in that case.
std::string GameUserId() {
    const std::shared_ptr<::UserData>& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

} // namespace

const std::unordered_map<std::string, VantrelManager::kRESULT_TYPE> VantrelManager::m_DicOfResponseCode = {
    {"0000", kRESULT_TYPE::Success},        {"1001", kRESULT_TYPE::NotLogin},   {"0301", kRESULT_TYPE::InputParamError},
    {"0401", kRESULT_TYPE::LoginAuthError}, {"0402", kRESULT_TYPE::BindFailed},
};

// The login and the binding both pass this id to the SDK, so it is read before either can be asked
// for.
void VantrelManager::Awake() {
    SingletonGameObject::Awake();
    m_GameId = PlatformSettings("Vantrel")["GameId"].Value();
}

std::string VantrelManager::UserId() const { return HasProfile() ? m_UserData->user_id : std::string(); }

// Also true with no profile at all, so it does not prove that a guest has signed in.
bool VantrelManager::IsGuest() const { return !HasProfile() || m_UserData->account.empty(); }

// Reports 0 without a profile even if the field holds a figure, since ParseToServerVcoinData
// writes it without checking for one.
int VantrelManager::VcoinQty() const { return HasProfile() ? m_VcoinQty : 0; }

void VantrelManager::Initialization() { StartRoutine(Initialize()); }

void VantrelManager::Login(std::function<void(kRESULT_TYPE)> callback) { StartRoutine(LoginCoroutine(std::move(callback))); }

void VantrelManager::Logout(std::function<void(bool)> callback) { StartRoutine(LogoutCoroutine(std::move(callback))); }

// Until the SDK answers, both flags stay false, which LoginCoroutine takes as still pending; the
// answer then sets exactly one of them.
engine::Routine VantrelManager::Initialize() {
    engine::Ref<VantrelManager> self(this);
    std::function<void(bool)> done = [self](bool isSuccess) {
        VantrelManager* manager = self.Get();
        if (!manager) return;
        manager->m_IsInitialized = isSuccess;
        manager->m_IsInitializeFailed = !isSuccess;
        if (isSuccess) manager->m_Token = SDK::Token();
        else engine::Log::Error("publisher SDK: the initialisation failed");
    };
    // Made before the await: no temporaries live across the suspension.
    engine::Routine sdk = SDK::Initialize(std::move(done), GetConvertLanguage(), SDK::Platform::R18);
    co_await std::move(sdk);
    co_await engine::NextFrame();
}

// May be called while the SDK is still starting: it checks once a frame and reports Failed if the
// start-up failed. If Initialization was never started, neither flag changes and the wait does not
// end.
engine::Routine VantrelManager::LoginCoroutine(std::function<void(kRESULT_TYPE)> callback) {
    while (!m_IsInitialized) {
        if (m_IsInitializeFailed) {
            if (callback) callback(kRESULT_TYPE::Failed);
            co_return;
        }
        co_await engine::NextFrame();
    }
    engine::Ref<VantrelManager> self(this);
    SDK::OpenLogin(m_GameId, [self, callback = std::move(callback)](const SDK::ProfileResult& result) {
        const kRESULT_TYPE code = GetErrorMessage(result.Data);
        VantrelManager* manager = self.Get();
        // Data is dereferenced only after the code is known to be Success, which GetErrorMessage
        // never returns for missing data.
        if (manager && code == kRESULT_TYPE::Success && result.Data->user_info) {
            manager->m_UserData = result.Data->user_info;
            manager->m_Token = SDK::Token();
            // Reads the coins out of the profile, so it follows the assignment of m_UserData.
            manager->InitVcoin();
        }
        // A success without a profile proves nothing.
        const bool signedIn = manager && code == kRESULT_TYPE::Success && result.Data->user_info;
        if (callback) callback(code == kRESULT_TYPE::Success && !signedIn ? kRESULT_TYPE::Failed : code);
    });
    co_await engine::NextFrame();
}

// Reports false without opening the SDK when nobody is signed in. If the SDK returns an exception,
// the profile, token and balance are left as they were.
engine::Routine VantrelManager::LogoutCoroutine(std::function<void(bool)> callback) {
    if (!HasProfile()) {
        if (callback) callback(false);
        co_return;
    }
    engine::Ref<VantrelManager> self(this);
    SDK::OpenLogout([self, callback = std::move(callback)](const SDK::LogoutResult& result) {
        VantrelManager* manager = self.Get();
        if (!manager || !result.Exception.empty()) {
            if (callback) callback(false);
            return;
        }
        manager->m_Token.clear();
        manager->m_UserData.reset();
        manager->m_VcoinQty = 0;
        if (callback) callback(true);
    });
    co_await engine::NextFrame();
}

// Links a guest to an account. A profile that already has an account, or a missing game user id,
// is refused with LoginAuthError before the SDK opens; a missing profile alone does not stop it.
void VantrelManager::OpenBind(std::function<void(kRESULT_TYPE)> callback) {
    const std::string gameUserId = GameUserId();
    if ((HasProfile() && !m_UserData->account.empty()) || gameUserId.empty()) {
        if (callback) callback(kRESULT_TYPE::LoginAuthError);
        return;
    }
    engine::Ref<VantrelManager> self(this);
    SDK::OpenAccountBindGame(m_GameId, gameUserId, [self, callback = std::move(callback)](const SDK::BindProfileResult& result) {
        VantrelManager* manager = self.Get();
        // Starts as a failure, so a manager that is gone, an unsuccessful answer and a profile
        // still without an account all end as BindFailed.
        kRESULT_TYPE code = kRESULT_TYPE::BindFailed;
        if (manager && result.IsSuccess && result.Data.user_info && !result.Data.user_info->account.empty()) {
            manager->m_UserData = result.Data.user_info;
            manager->m_Token = SDK::Token();
            manager->InitVcoin();
            code = kRESULT_TYPE::Success;
        }
        if (callback) callback(code);
    });
}

void VantrelManager::PurchaseVcoin() { SDK::OpenPayment(); }

// Missing data and codes outside the table both become Failed, so a new SDK code is treated as a
// failure until it is added there.
VantrelManager::kRESULT_TYPE VantrelManager::GetErrorMessage(const std::optional<SDK::ProfileData>& data) {
    if (!data) return kRESULT_TYPE::Failed;
    const auto found = m_DicOfResponseCode.find(data->result);
    return found == m_DicOfResponseCode.end() ? kRESULT_TYPE::Failed : found->second;
}

// The SDK's codes are its own: cn is Simplified Chinese and zh Traditional. Languages not listed
// fall back to English.
VantrelManager::SDK::Language VantrelManager::ConvertLanguage(engine::kSYSTEM_LANGUAGE language) {
    using L = engine::kSYSTEM_LANGUAGE;
    using S = SDK::Language;
    switch (language) {
    case L::French: return S::fr;
    case L::German: return S::de;
    case L::Indonesian: return S::in;
    case L::Japanese: return S::jp;
    case L::Korean: return S::ko;
    case L::Russian: return S::ru;
    case L::Spanish: return S::es;
    case L::Thai: return S::th;
    case L::Vietnamese: return S::vi;
    case L::ChineseSimplified: return S::cn;
    case L::ChineseTraditional: return S::zh;
    default: return S::en;
    }
}

VantrelManager::SDK::Language VantrelManager::GetConvertLanguage() {
    return ConvertLanguage(LocalizationSettings::GetCurrentSystemLanguage());
}

// Sets the balance to paid plus free coins. If either text is not a number, the earlier balance
// stays.
void VantrelManager::InitVcoin() {
    if (!HasProfile()) return;
    const std::optional<int> coins = ReadInt(m_UserData->coins);
    const std::optional<int> freeCoins = ReadInt(m_UserData->free_coins);
    if (!coins || !freeCoins) return;
    // Added in 64 bits so the sum cannot overflow: 2000000000 + 500000000 is 2500000000, above the
    // int maximum of 2147483647, and is then ignored.
    const int64_t sum = int64_t{*coins} + *freeCoins;
    if (sum >= INT32_MIN && sum <= INT32_MAX) m_VcoinQty = static_cast<int>(sum);
}

void VantrelManager::ParseToServerVcoinData(const platform::JSONNode& node) {
    // Only read: the answer goes on to the caller's own handler whole.
    if (!node.HasKey("coinInfo")) return;
    // The server's figure replaces the balance; it is not added to it.
    m_VcoinQty = node["coinInfo"]["coins"].AsInt();
}

// A balance equal to qty is enough. Without a profile the answer is false even for 0.
bool VantrelManager::HasVcoinQty(int qty) const { return HasProfile() && m_VcoinQty >= qty; }

// Adjusts the local figure only: 100 less 30 leaves 70, and a balance of 0 stays 0. Whether the
// balance covers the amount is for HasVcoinQty to answer beforehand.
void VantrelManager::SpendVcoinQty(int spendQty) {
    if (spendQty != 0 && m_VcoinQty != 0) m_VcoinQty -= spendQty;
}

// Returns to the state before Initialization. With both flags false, a later login waits for a new
// start-up instead of using the old result.
void VantrelManager::DisposeObject() {
    m_IsInitialized = false;
    m_IsInitializeFailed = false;
    m_Token.clear();
    m_UserData.reset();
    m_VcoinQty = 0;
    SingletonGameObject::DisposeObject();
}
