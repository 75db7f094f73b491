#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/app/PlatformManager.h"
#include "client/app/QuorlManager.h"
#include "client/app/VantrelManager.h"
#include "client/app/VantrelPlatform.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "engine/core/BuildPaths.h"
#include "platform/analytics/QuorlBridge.h"

namespace {

using RESULT = VantrelManager::kRESULT_TYPE;
using SDK = platform::VantrelSDK;

class PublisherManagerTest : public GameDataTest {
protected:
    // The base fixture is set up first and torn down last, so the resets here run while its
    // environment exists.
    void SetUp() override {
        GameDataTest::SetUp();
        UseResources(BRACKWEN_SAMPLE_RESOURCES_DIR);
        SDK::Reset();
        platform::QuorlBridge::Reset();
    }
    void TearDown() override {
        SDK::Reset();
        platform::QuorlBridge::Reset();
        GameDataTest::TearDown();
    }
    static VantrelManager* Publisher() { return VantrelManager::Instance(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Gives no value when the callback was not called within five frames. A comparison with false
    // therefore proves that a refusal was reported, not merely that nothing happened.
    static std::optional<bool> LogOut() {
        std::optional<bool> result;
        Publisher()->Logout([&result](bool ok) { result = ok; });
        Frames(5);
        return result;
    }
    // Signed out means all four at once: guest, empty user id, empty token and no coins. The trace
    // names the moment, since several tests call this more than once.
    static void ExpectSignedOut(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(Publisher()->IsGuest());
        EXPECT_EQ(Publisher()->UserId(), "");
        EXPECT_EQ(Publisher()->Token(), "");
        EXPECT_EQ(Publisher()->VcoinQty(), 0);
    }
};

TEST_F(PublisherManagerTest, ResultCodesAndLanguagesFollowTheirTables) {
    // An unknown code, an empty code and no data at all end in the same general Failed, so a
    // caller always gets a result it can handle.
    const std::vector<std::pair<std::optional<std::string>, RESULT>> codes = {
        {"0000", RESULT::Success},        {"1001", RESULT::NotLogin},   {"0301", RESULT::InputParamError},
        {"0401", RESULT::LoginAuthError}, {"0402", RESULT::BindFailed}, {"9999", RESULT::Failed},
        {"", RESULT::Failed},             {std::nullopt, RESULT::Failed}};
    for (const auto& [code, expected] : codes) {
        std::optional<SDK::ProfileData> data;
        if (code) data = SDK::ProfileData{*code, std::nullopt};
        EXPECT_EQ(VantrelManager::GetErrorMessage(data), expected) << code.value_or("no data");
    }
    using L = engine::kSYSTEM_LANGUAGE;
    // Chinese without a script and Italian have no entry of their own and fall back to English;
    // only the simplified and traditional variants map to cn and zh.
    const std::vector<std::pair<L, SDK::Language>> languages = {
        {L::French, SDK::Language::fr},      {L::German, SDK::Language::de},     {L::Indonesian, SDK::Language::in},
        {L::Japanese, SDK::Language::jp},    {L::Korean, SDK::Language::ko},     {L::Russian, SDK::Language::ru},
        {L::Spanish, SDK::Language::es},     {L::Thai, SDK::Language::th},       {L::Vietnamese, SDK::Language::vi},
        {L::ChineseSimplified, SDK::Language::cn}, {L::ChineseTraditional, SDK::Language::zh}, {L::Chinese, SDK::Language::en},
        {L::English, SDK::Language::en},     {L::Italian, SDK::Language::en}};
    for (const auto& [language, expected] : languages)
        EXPECT_EQ(VantrelManager::ConvertLanguage(language), expected) << engine::SystemLanguageName(language);
}

TEST_F(PublisherManagerTest, WithoutAProfileThePublisherIsAGuestWithNothing) {
    SDK::SetSettings(PublisherAccount("vt-user", "vt-token", "someone"));
    ExpectSignedOut("before the initialisation");
    Publisher()->Initialization();
    Frames(3);
    ASSERT_TRUE(Publisher()->IsInitialized());
    ExpectSignedOut("before the login");
    EXPECT_EQ(LogOut(), false) << "nobody to log out";

    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "someone")), RESULT::Success);
    EXPECT_FALSE(Publisher()->IsGuest());
    EXPECT_EQ(Publisher()->UserId(), "vt-user");
    EXPECT_EQ(Publisher()->Token(), "vt-token");

    // Starts from the current settings so that the account stays the same and only the logout's
    // outcome changes.
    SDK::Settings refusing = SDK::GetSettings();
    refusing.LogoutSucceeds = false;
    SDK::SetSettings(refusing);
    EXPECT_EQ(LogOut(), false);
    EXPECT_EQ(Publisher()->Token(), "vt-token") << "a refused logout keeps the profile and token";
    EXPECT_FALSE(Publisher()->IsGuest());

    refusing.LogoutSucceeds = true;
    SDK::SetSettings(refusing);
    EXPECT_EQ(LogOut(), true);
    ExpectSignedOut("after the logout");
}

TEST_F(PublisherManagerTest, ALoginWaitsForTheInitialisationAndEndsWhenItFailed) {
    SDK::Settings slow = PublisherAccount("vt-user", "vt-token");
    // With four frames per answer, the two frames below are too few for the initialisation, so no
    // login page may open yet. The further twelve cover the rest of the initialisation and the
    // login that was waiting for it.
    slow.Frames = 4;
    SDK::SetSettings(slow);
    Publisher()->Initialization();
    std::vector<RESULT> results;
    Publisher()->Login([&results](RESULT r) { results.push_back(r); });
    Frames(2);
    EXPECT_EQ(SDK::Recorded().OpenLogin, 0) << "the login page waits for the SDK";
    Frames(12);
    EXPECT_EQ(SDK::Recorded().OpenLogin, 1);
    // A vector instead of a flag, so a callback that ran twice would show as two results.
    EXPECT_EQ(results, std::vector<RESULT>{RESULT::Success});
    EXPECT_EQ(SDK::Recorded().LastGameId, "30217") << "the game id of the platform settings";

    // A failed initialisation ends every login at once, and the SDK never says yes.
    Publisher()->DisposeObject();
    SDK::Reset();
    SDK::Settings failing = PublisherAccount("vt-user", "vt-token");
    failing.InitializeSucceeds = false;
    SDK::SetSettings(failing);
    Publisher()->Initialization();
    // The same vector is used for the second half, so the first login's Success has to go before
    // the failed one is counted.
    results.clear();
    Publisher()->Login([&results](RESULT r) { results.push_back(r); });
    Frames(6);
    EXPECT_EQ(results, std::vector<RESULT>{RESULT::Failed});
    EXPECT_EQ(SDK::Recorded().OpenLogin, 0);
    ExpectSignedOut("after a failed initialisation");
    EXPECT_EQ(SDK::Token(), "");
}

TEST_F(PublisherManagerTest, TheCoinBalanceAddsPaidAndFreeCoinsAndSpendingMayGoBelowZero) {
    struct Case {
        const char* Coins;
        const char* FreeCoins;
        int Before;
        int Expected;
    };
    // Paid and free coins add up, 120 + 30 = 150. If either part is empty or not a number, or the
    // sum passes the int range as 2147483647 + 1 does, the old balance of 7 stays.
    for (const Case& c : {Case{"120", "30", 0, 150}, Case{"120", "", 7, 7}, Case{"x", "30", 7, 7}, Case{"2147483647", "1", 7, 7}}) {
        SCOPED_TRACE(std::string(c.Coins) + " + " + c.FreeCoins);
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token")), RESULT::Success);
        // The server's figure sets the starting balance between two sign-ins, so the second
        // sign-in shows whether the publisher's coins replaced it or left it alone.
        Publisher()->ParseToServerVcoinData(J(R"({"coinInfo": {"coins": )" + std::to_string(c.Before) + "}}"));
        SDK::Settings account = PublisherAccount("vt-user", "vt-token");
        account.Profile.coins = c.Coins;
        account.Profile.free_coins = c.FreeCoins;
        ASSERT_EQ(PublisherSignIn(account), RESULT::Success);
        EXPECT_EQ(Publisher()->VcoinQty(), c.Expected);
    }
    struct Spend {
        int Balance;
        int Price;
        int Expected;
    };
    // A balance of 0 is not lowered at all, but a positive one may be overspent: 50 - 100 leaves
    // -50. HasVcoinQty(1) then has to be false for both.
    for (const Spend& s : {Spend{0, 100, 0}, Spend{50, 100, -50}, Spend{150, 0, 150}, Spend{150, 100, 50}}) {
        SCOPED_TRACE(s.Balance);
        Publisher()->ParseToServerVcoinData(J(R"({"coinInfo": {"coins": )" + std::to_string(s.Balance) + "}}"));
        Publisher()->SpendVcoinQty(s.Price);
        EXPECT_EQ(Publisher()->VcoinQty(), s.Expected);
        EXPECT_EQ(Publisher()->HasVcoinQty(1), s.Expected >= 1);
    }
}

TEST_F(PublisherManagerTest, ABindingNeedsAGuestAndAGameUserAndKeepsTheProfileWhenItFails) {
    // A full account: refused without asking the SDK.
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "someone")), RESULT::Success);
    DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "player-1"}})"));
    std::vector<RESULT> results;
    Publisher()->OpenBind([&results](RESULT r) { results.push_back(r); });
    // A guest without a game user id: refused the same way.
    SDK::Settings guest = PublisherAccount("vt-guest", "vt-guest-token");
    ASSERT_EQ(PublisherSignIn(guest), RESULT::Success);
    // Dropping the user data takes away the game user id that the first half set, leaving the
    // guest account as the only condition met.
    DataManager::Instance()->ResetUserData();
    Publisher()->OpenBind([&results](RESULT r) { results.push_back(r); });
    // No frames were run since the two calls, so both refusals must have been given directly, in
    // the caller's own turn.
    EXPECT_EQ(results, (std::vector<RESULT>{RESULT::LoginAuthError, RESULT::LoginAuthError}));
    EXPECT_EQ(SDK::Recorded().OpenAccountBindGame, 0);

    DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "player-1"}})"));
    results.clear();
    Publisher()->OpenBind([&results](RESULT r) { results.push_back(r); });
    Frames(3);
    EXPECT_EQ(results, std::vector<RESULT>{RESULT::BindFailed});
    // The binding hands the SDK the game's user id, not the publisher's, and this time the SDK
    // itself was asked.
    EXPECT_EQ(SDK::Recorded().LastGameAccount, "player-1");
    EXPECT_TRUE(Publisher()->IsGuest());
    EXPECT_EQ(Publisher()->Token(), "vt-guest-token");

    guest.BindSucceeds = true;
    // The bound profile replaces the guest's in full: new id, new token, and a balance of 10 + 5 =
    // 15 coins.
    guest.BoundProfile = {"vt-bound", "bound-account", "10", "5"};
    guest.BoundToken = "vt-bound-token";
    ASSERT_EQ(PublisherSignIn(guest), RESULT::Success);
    results.clear();
    Publisher()->OpenBind([&results](RESULT r) { results.push_back(r); });
    Frames(3);
    EXPECT_EQ(results, std::vector<RESULT>{RESULT::Success});
    EXPECT_FALSE(Publisher()->IsGuest());
    EXPECT_EQ(Publisher()->UserId(), "vt-bound");
    EXPECT_EQ(Publisher()->Token(), "vt-bound-token");
    EXPECT_EQ(Publisher()->VcoinQty(), 15);
    Publisher()->PurchaseVcoin();
    EXPECT_EQ(SDK::Recorded().OpenPayment, 1);
}

TEST_F(PublisherManagerTest, ChargesAreSentInCentsAtSixtySixCoinsToTheDollarOnceTheBridgeExists) {
    QuorlManager* analytics = QuorlManager::Instance();
    analytics->ChargeEvent("order-0", 100, "store");
    analytics->LoginEvent("player-1", "vt-user");
    analytics->LogoutEvent();
    EXPECT_TRUE(platform::QuorlBridge::Recorded().empty()) << "events before the bridge are dropped";

    analytics->Initialization();
    // The amount is price * 100 / 66 with the fraction cut off. 100 coins give 151.5 and so 151
    // cents, 1 coin gives 1.5 and so 1, and 12345 give 18704.5 and so 18704; rounding to the
    // nearest would fail these.
    const std::vector<std::pair<int, int>> charges = {{100, 151}, {33, 50}, {660, 1000}, {1, 1}, {0, 0}, {12345, 18704}};
    for (const auto& [price, cents] : charges) {
        EXPECT_EQ(QuorlManager::ChargeAmount(price), cents) << price;
        analytics->ChargeEvent("order-" + std::to_string(price), price, "vcoin_pack");
    }
    const auto& calls = platform::QuorlBridge::Recorded();
    // One call for each charge, the one of 0 coins included. An equal count also shows that the
    // events dropped before the initialisation were not sent later.
    ASSERT_EQ(calls.size(), charges.size());
    EXPECT_EQ(calls[0].Method, "Charge");
    EXPECT_EQ(calls[0].Arguments, (std::vector<std::string>{"order-100", "USD", "151", "vcoin_pack"}));
    analytics->LoginEvent("player-1", "vt-user");
    // calls is a reference to the bridge's record, so the login added after it was taken is
    // visible here.
    EXPECT_EQ(calls.back().Arguments, (std::vector<std::string>{"player-1", "vt-user"}));
}

TEST_F(PublisherManagerTest, OneShotSignInCallbacksHearTheNextResultOnce) {
    VantrelPlatform platform;
    std::vector<std::string> heard;
    platform.AddSignInCallbackOnce([&](bool ok) { heard.push_back(std::string("first ") + (ok ? "yes" : "no")); });
    platform.AddSignInCallbackOnce([&](bool ok) {
        heard.push_back(std::string("second ") + (ok ? "yes" : "no"));
        // Registered while the callbacks are being run, this one is heard neither in the same
        // round nor by the next result, and the count ends at 0. Code that wants to hear a later
        // sign-in must register after the round is over.
        platform.AddSignInCallbackOnce([&](bool) { heard.push_back("added while calling"); });
    });
    platform.SignInCallback(true);
    platform.SignInCallback(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first yes", "second yes"}));
    EXPECT_EQ(platform.SignInCallbackCount(), 0u);

    // Two sign-ins in a row each register the title's callback; one publisher login answers both.
    SDK::SetSettings(PublisherAccount("vt-user", "vt-token"));
    PlatformManager* manager = PlatformManager::Instance();
    manager->SignIn(kLOGIN_TYPE::None);
    manager->SignIn(kLOGIN_TYPE::None);
    // No frame has run since the two sign-ins, so neither callback has been answered and both are
    // still registered.
    EXPECT_EQ(manager->Platform()->SignInCallbackCount(), 2u);
}

TEST_F(PublisherManagerTest, AConnectWithoutAGameUserIdSendsNoAnalyticsLoginAndTheGameStillStarts) {
    QuorlManager::Instance()->Initialization();
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "someone")), RESULT::Success);
    PlatformManager* manager = PlatformManager::Instance();
    // The ticket has to be used up by the connect; it is checked to be empty after the answer.
    manager->SetTicketId("ticket-1");
    std::vector<bool> results;
    manager->AddSignInCallback([&results](bool ok) { results.push_back(ok); });
    manager->SignIn(kLOGIN_TYPE::None);
    Frames(3);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/connect");
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::Vantrel) << "stored before the request";
    // The answer carries a user but an empty userId, the one thing the analytics login would need.
    Answer(R"({"userInfo": {"userId": "", "lastConnectDate": 1}})");
    Frames(3);
    EXPECT_EQ(manager->Ticket(), "");
    // The start request appears only after the connect was answered, and the sign-in callback only
    // after that one is answered too. Each step needs its own frames to be taken up.
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/users/startGameInit");
    Answer("{}");
    Frames(3);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(platform::QuorlBridge::Recorded().empty());
}

} // namespace
