#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/app/CountryCodeManager.h"
#include "client/app/Initializer.h"
#include "client/app/ReconnectScheduler.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/net/PublisherFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/DateTime.h"
#include "platform/device/DeviceBridge.h"

namespace {

int64_t KoreanWallToUtc(int day, int hour, int minute) {
    return platform::KoreanToUtcTime(platform::DateTime::FromParts(2026, 1, day, hour, minute)->ToEpochMilliseconds());
}

using LoginSeamsTest = GameDataTest;

TEST_F(LoginSeamsTest, TheCountryCodeComesUpperCasedFromThePlugInAndIsEmptyWithoutIt) {
    using Bridge = platform::DeviceBridge;
    using Ads = CountryCodeManager::kCOUNTRY_CODE_ADS;
    struct Case {
        const char* Name;
        std::vector<std::string> PlugIns;
        std::optional<std::string> Country;
        std::string Code;
        std::optional<std::string> Culture;
        std::optional<Ads> AdsCode;
        int Warnings;
    };
    const std::vector<Case> cases = {
        {"a lower-case answer", {Bridge::kCOUNTRY_CODE_PLUGIN}, "kr", "KR", "ko-KR", Ads::KR, 0},
        {"a country the culture table lacks", {Bridge::kCOUNTRY_CODE_PLUGIN}, "jp", "JP", std::nullopt, std::nullopt, 0},
        {"a plug-in without an answer", {Bridge::kCOUNTRY_CODE_PLUGIN}, std::nullopt, "", std::nullopt, std::nullopt, 1},
        {"no plug-in", {}, "kr", "", std::nullopt, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bridge::Reset();
        Bridge::SetSettings({c.PlugIns, c.Country});
        if (CountryCodeManager::HasInstance()) CountryCodeManager::Instance()->DisposeObject();
        CountryCodeManager* country = CountryCodeManager::Instance();
        engine::LogCapture log;
        EXPECT_EQ(country->GetCountryCodeToString(), c.Code);
        EXPECT_EQ(country->GetCountryCodeToString(), c.Code) << "asked twice";
        EXPECT_EQ(country->GetCultureInfoFromCountry(), c.Culture);
        EXPECT_EQ(country->GetCountryCode<Ads>(), c.AdsCode);
        EXPECT_EQ(country->IsContainedCountryCode<Ads>(), c.AdsCode.has_value());
        EXPECT_EQ(log.CountContaining("country code:", engine::kLOG_LEVEL::Warning), c.Warnings) << "one warning however often it is asked";
    }
    // The plug-in is set up once, with the current activity, before its first answer.
    const std::vector<std::string> calls = Bridge::Recorded().NativeCalls;
    Bridge::Reset();
    Bridge::SetSettings({{Bridge::kCOUNTRY_CODE_PLUGIN}, "us"});
    CountryCodeManager::Instance()->DisposeObject();
    CountryCodeManager::Instance()->GetCountryCodeToString();
    CountryCodeManager::Instance()->GetCountryCodeToString();
    const std::string plugIn = Bridge::kCOUNTRY_CODE_PLUGIN;
    EXPECT_EQ(Bridge::Recorded().NativeCalls, (std::vector<std::string>{plugIn + ".Instance", plugIn + ".SetContext",
                                                                         plugIn + ".GetCountryCode", plugIn + ".GetCountryCode"}));
    Bridge::Reset();
}

TEST_F(LoginSeamsTest, ThePublisherTakesTheCoinBalanceOutOfAnAnswer) {
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-guest", "vt-token")), VantrelManager::kRESULT_TYPE::Success);
    VantrelManager* publisher = VantrelManager::Instance();
    platform::JSONNode answer = J(R"({"coinInfo": {"coins": 250}, "viewRewardList": []})");
    publisher->ParseToServerVcoinData(answer);
    EXPECT_EQ(publisher->VcoinQty(), 250);
    EXPECT_FALSE(answer.HasKey("coinInfo"));
    EXPECT_TRUE(answer.HasKey("viewRewardList"));
    publisher->ParseToServerVcoinData(J(R"({"other": 1})"));
    publisher->ParseToServerVcoinData(platform::JSONNode());
    EXPECT_EQ(publisher->VcoinQty(), 250) << "nothing to read keeps the balance";

    // A binding needs a guest profile and a game user; otherwise it is refused at once.
    std::optional<VantrelManager::kRESULT_TYPE> result;
    publisher->OpenBind([&](VantrelManager::kRESULT_TYPE r) { result = r; });
    EXPECT_EQ(result, VantrelManager::kRESULT_TYPE::LoginAuthError) << "no game user yet";
    EXPECT_EQ(platform::VantrelSDK::Recorded().OpenAccountBindGame, 0);
    platform::VantrelSDK::Reset();
}

TEST_F(LoginSeamsTest, TheDailyResetBlocksRequestsUntilThePlayerConfirmsTheRestart) {
    ReconnectScheduler* scheduler = ReconnectScheduler::Instance();
    engine::LogCapture log;
    scheduler->OnConnected();
    EXPECT_EQ(log.CountContaining("without user information"), 1);
    EXPECT_EQ(scheduler->LastConnectTime(), 0);

    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]}])"}}); // 05:00 Korean time
    const int64_t connected = KoreanWallToUtc(1, 10, 0);
    DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "p", "lastConnectDate": )" + std::to_string(connected) + "}}"));
    scheduler->OnConnected();
    EXPECT_EQ(scheduler->LastConnectTime(), connected);

    DataManager::Instance()->SetServerDT(KoreanWallToUtc(2, 4, 59));
    engine::Engine::StepFrames(3, 0.02f);
    EXPECT_FALSE(scheduler->IsReconnecting()) << "the game day has not turned yet";
    EXPECT_FALSE(Network().IsBlocked());

    DataManager::Instance()->SetServerDT(KoreanWallToUtc(2, 5, 1));
    engine::Engine::StepFrames(3, 0.02f);
    EXPECT_TRUE(scheduler->IsReconnecting());
    EXPECT_TRUE(Network().IsBlocked());

    bool titleLoaded = false;
    engine::SceneManager::RegisterScene("Title", 0, [&](engine::Scene&) { titleLoaded = true; });
    const int restarts = Initializer::Instance()->RestartCount();
    scheduler->ConfirmReconnect();
    EXPECT_FALSE(Network().IsBlocked());
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
    EXPECT_EQ(scheduler->LastConnectTime(), 0) << "the restart forgets the connection";
    // The title loads behind the loading screen: fade-in, hold, gauge.
    engine::Engine::StepFrames(60);
    EXPECT_TRUE(titleLoaded);
}

} // namespace
