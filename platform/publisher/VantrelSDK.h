#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "platform/JSONNode.h"

namespace platform {

// Stand-in for the publisher platform's SDK: initialisation, login, logout,
// the binding of a guest account to a game account and the coin payment page.
// It answers from its settings, each callback once, on the main thread, a few
// frames after the call; set to fail, it never reports success or a profile.
class VantrelSDK {
public:
    enum class Language { en = 0, zh = 1, cn = 2, jp = 3, vi = 4, th = 6, in = 8, de = 9, fr = 10, ru = 11, es = 12, ko = 13 };
    enum class Platform { R18 = 0 };

    // The publisher profile; `account` is empty for a guest; the coin balances are decimal texts.
    struct UserInfo {
        std::string user_id;
        std::string account;
        std::string coins;
        std::string free_coins;
    };
    struct ProfileData {
        std::string result;
        std::optional<UserInfo> user_info;
    };
    // No data: the login did not reach the publisher.
    struct ProfileResult {
        std::optional<ProfileData> Data;
    };
    struct LogoutResult {
        std::string Exception;
    };
    struct BindProfileData {
        std::optional<UserInfo> user_info;
    };
    struct BindProfileResult {
        bool IsSuccess = false;
        BindProfileData Data;
    };

    // What the login page answers: the profile, a refusal ("0401"), the
    // player closing it ("1001"), or no answer at all.
    enum class kLOGIN { Success, Refused, Cancelled, NetworkFailure };

    struct Settings {
        bool InitializeSucceeds = true;
        // Frames between a call and its callback (at least 1).
        int Frames = 1;
        kLOGIN Login = kLOGIN::Success;
        UserInfo Profile;
        std::string Token;
        bool LogoutSucceeds = true;
        bool BindSucceeds = false;
        UserInfo BoundProfile;
        std::string BoundToken;
    };

    // What the SDK was asked, in order of the calls.
    struct Calls {
        int Initialize = 0;
        int OpenLogin = 0;
        int OpenLogout = 0;
        int OpenAccountBindGame = 0;
        int OpenPayment = 0;
        std::vector<Language> Languages;
        std::string LastGameId;
        std::string LastGameAccount;
    };

    static void SetSettings(Settings settings);
    static const Settings& GetSettings();
    // Reads the settings' "publisher" section over the current settings; false
    // (and the reason) when it is not an object or names an unknown outcome.
    static bool ApplySettings(const JSONNode& section, std::string* error);

    // The routine ends after the callback has run.
    static engine::Routine Initialize(std::function<void(bool)> callback, Language lang, Platform platform);
    // The current access token: empty until initialised, then the one of the
    // last login or binding, empty again after a logout.
    static std::string Token();
    static void OpenLogin(const std::string& game_id, std::function<void(const ProfileResult&)> callback);
    static void OpenLogout(std::function<void(const LogoutResult&)> callback);
    static void OpenAccountBindGame(const std::string& game_id, const std::string& game_account,
                                    std::function<void(const BindProfileResult&)> callback);
    static void OpenPayment();

    static const Calls& Recorded();
    // Forgets settings, state and record.
    static void Reset();
};

} // namespace platform
