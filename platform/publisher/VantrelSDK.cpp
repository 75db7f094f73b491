/*
 * Answers initialisation, login, logout and binding calls from one process-wide state, without any
 * network. Each call with a callback is counted at once, and the callback runs after a wait of the
 * configured number of frames. The outcome is decided when the wait ends, from the settings and
 * sign-in state of that moment, so a change made meanwhile shows in the answer. Initialisation has
 * to succeed first, and binding also needs an earlier login.
 */
#include "platform/publisher/VantrelSDK.h"

#include <algorithm>

namespace platform {

namespace {

struct State {
    VantrelSDK::Settings Settings;
    VantrelSDK::Calls Calls;
    bool IsInitialized = false;
    bool IsSignedIn = false;
    std::string Token;
};

// The state is built on first use and then stays at one place in memory; Reset assigns into it, so
// a reference held across a wait stays valid.
State& Sdk() {
    static State state;
    return state;
}

// A setting of 0 or -3 still gives 1, so at least one frame is awaited before a callback.
int Frames() { return std::max(1, Sdk().Settings.Frames); }

// Both parameters are taken by value because the routine runs on after Later has returned.
engine::Routine Deliver(int frames, std::function<void()> callback) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    if (callback) callback();
}

// The number of frames is fixed at the call; a later change of settings alters the answer but not
// the wait.
void Later(std::function<void()> callback) { engine::RoutineRunner::Start(Deliver(Frames(), std::move(callback))); }

// Starts from an empty profile, so a section replaces the former profile as a whole and does not
// merge with it.
VantrelSDK::UserInfo ReadProfile(const JSONNode& node) {
    VantrelSDK::UserInfo info;
    info.user_id = node["user_id"].Value();
    info.account = node["account"].Value();
    info.coins = node["coins"].Value();
    info.free_coins = node["free_coins"].Value();
    return info;
}

} // namespace

void VantrelSDK::SetSettings(Settings settings) { Sdk().Settings = std::move(settings); }

const VantrelSDK::Settings& VantrelSDK::GetSettings() { return Sdk().Settings; }

bool VantrelSDK::ApplySettings(const JSONNode& section, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!section.IsObject()) return fail("the \"publisher\" settings are not an object");
    // Works on a copy that is stored only at the end. With Frames 5 and an unknown Login, Frames
    // is already read when the call fails, yet the settings in force keep their old value.
    Settings settings = Sdk().Settings;
    if (section.HasKey("Initialize")) settings.InitializeSucceeds = section["Initialize"].AsBool();
    if (section.HasKey("Frames")) settings.Frames = section["Frames"].AsInt();
    if (section.HasKey("Login")) {
        const std::string login = section["Login"].Value();
        if (login == "Success") settings.Login = kLOGIN::Success;
        else if (login == "Refused") settings.Login = kLOGIN::Refused;
        else if (login == "Cancelled") settings.Login = kLOGIN::Cancelled;
        else if (login == "NetworkFailure") settings.Login = kLOGIN::NetworkFailure;
        else return fail("unknown publisher login outcome \"" + login + "\"");
    }
    if (section.HasKey("Profile")) settings.Profile = ReadProfile(section["Profile"]);
    if (section.HasKey("Token")) settings.Token = section["Token"].Value();
    if (section.HasKey("Logout")) settings.LogoutSucceeds = section["Logout"].AsBool();
    if (section.HasKey("Bind")) settings.BindSucceeds = section["Bind"].AsBool();
    if (section.HasKey("BoundProfile")) settings.BoundProfile = ReadProfile(section["BoundProfile"]);
    if (section.HasKey("BoundToken")) settings.BoundToken = section["BoundToken"].Value();
    Sdk().Settings = std::move(settings);
    return true;
}

engine::Routine VantrelSDK::Initialize(std::function<void(bool)> callback, Language lang, Platform) {
    State& sdk = Sdk();
    ++sdk.Calls.Initialize;
    sdk.Calls.Languages.push_back(lang);
    const int frames = Frames();
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    State& now = Sdk();
    // The setting is read after the wait, and a repeated call may also turn an initialised SDK
    // back to uninitialised.
    now.IsInitialized = now.Settings.InitializeSucceeds;
    if (callback) callback(now.IsInitialized);
}

std::string VantrelSDK::Token() { return Sdk().IsInitialized ? Sdk().Token : std::string(); }

void VantrelSDK::OpenLogin(const std::string& game_id, std::function<void(const ProfileResult&)> callback) {
    ++Sdk().Calls.OpenLogin;
    Sdk().Calls.LastGameId = game_id;
    Later([callback = std::move(callback)] {
        State& sdk = Sdk();
        ProfileResult result;
        // Without initialisation the configured outcome is passed over and the result carries no
        // data, just as for a network failure.
        const kLOGIN outcome = sdk.IsInitialized ? sdk.Settings.Login : kLOGIN::NetworkFailure;
        if (outcome == kLOGIN::Success) {
            result.Data = ProfileData{"0000", sdk.Settings.Profile};
            sdk.IsSignedIn = true;
            sdk.Token = sdk.Settings.Token;
        } else if (outcome == kLOGIN::Refused) {
            // A refusal or a cancellation leaves an earlier sign-in and its token as they were.
            result.Data = ProfileData{"0401", std::nullopt};
        } else if (outcome == kLOGIN::Cancelled) {
            result.Data = ProfileData{"1001", std::nullopt};
        }
        if (callback) callback(result);
    });
}

void VantrelSDK::OpenLogout(std::function<void(const LogoutResult&)> callback) {
    ++Sdk().Calls.OpenLogout;
    Later([callback = std::move(callback)] {
        State& sdk = Sdk();
        LogoutResult result;
        // No sign-in is required here: a logout with nobody signed in succeeds too. An empty
        // Exception is what tells success.
        if (sdk.IsInitialized && sdk.Settings.LogoutSucceeds) {
            sdk.IsSignedIn = false;
            sdk.Token.clear();
        } else {
            result.Exception = "the publisher refused the logout";
        }
        if (callback) callback(result);
    });
}

void VantrelSDK::OpenAccountBindGame(const std::string& game_id, const std::string& game_account,
                                     std::function<void(const BindProfileResult&)> callback) {
    ++Sdk().Calls.OpenAccountBindGame;
    Sdk().Calls.LastGameId = game_id;
    Sdk().Calls.LastGameAccount = game_account;
    Later([callback = std::move(callback)] {
        State& sdk = Sdk();
        BindProfileResult result;
        if (sdk.IsInitialized && sdk.IsSignedIn && sdk.Settings.BindSucceeds) {
            result.IsSuccess = true;
            result.Data.user_info = sdk.Settings.BoundProfile;
            // Only the token changes hands; Settings.Profile stays, so a later login answers with
            // that profile and its token again.
            sdk.Token = sdk.Settings.BoundToken;
        }
        if (callback) callback(result);
    });
}

void VantrelSDK::OpenPayment() { ++Sdk().Calls.OpenPayment; }

const VantrelSDK::Calls& VantrelSDK::Recorded() { return Sdk().Calls; }

// Callbacks still waiting are not dropped. They read the fresh state when they run, so a login
// pending across a Reset ends without data, as IsInitialized is false again.
void VantrelSDK::Reset() { Sdk() = State{}; }

} // namespace platform
