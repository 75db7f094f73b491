#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "client/app/CountryCodeManager.h"
#include "client/app/Initializer.h"
#include "client/app/ReconnectScheduler.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/DateTime.h"

namespace {

// Sets one environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_Old) ::setenv(m_Name, m_Old->c_str(), 1);
        else ::unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

int64_t KoreanWallToUtc(int day, int hour, int minute) {
    return platform::KoreanToUtcTime(platform::DateTime::FromParts(2026, 1, day, hour, minute)->ToEpochMilliseconds());
}

using LoginSeamsTest = GameDataTest;

TEST_F(LoginSeamsTest, TheCountryCodeComesUpperCasedFromThePlugInOrTheLocale) {
    CountryCodeManager* country = CountryCodeManager::Instance();
    country->SetNativeCall([] { return std::string("kr"); });
    EXPECT_EQ(country->GetCountryCodeToString(), "KR");
    country->SetNativeCall(nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    {
        ScopedEnv lang("LANG", "ja_jp.UTF-8");
        EXPECT_EQ(country->GetCountryCodeToString(), "JP");
    }
    {
        ScopedEnv lang("LANG", "C.UTF-8");
        EXPECT_EQ(country->GetCountryCodeToString(), "") << "a locale without a region tells nothing";
    }
}

TEST_F(LoginSeamsTest, ThePublisherTakesTheCoinBalanceOutOfAnAnswer) {
    VantrelManager* publisher = VantrelManager::Instance();
    platform::JSONNode answer = J(R"({"coinInfo": {"coins": 250}, "viewRewardList": []})");
    publisher->ParseToServerVcoinData(answer);
    EXPECT_EQ(publisher->CoinBalance(), 250);
    EXPECT_FALSE(answer.HasKey("coinInfo"));
    EXPECT_TRUE(answer.HasKey("viewRewardList"));
    publisher->ParseToServerVcoinData(J(R"({"other": 1})"));
    publisher->ParseToServerVcoinData(platform::JSONNode());
    EXPECT_EQ(publisher->CoinBalance(), 250) << "nothing to read keeps the balance";

    // A binding needs a guest profile and a game user; otherwise it is refused at once.
    VantrelManager::Settings settings;
    settings.IsInitialized = true;
    settings.BindResult = VantrelManager::kRESULT_TYPE::Success;
    settings.BoundAccountName = "linked";
    publisher->SetSettings(settings);
    std::optional<VantrelManager::kRESULT_TYPE> result;
    publisher->OpenBind([&](VantrelManager::kRESULT_TYPE r) { result = r; });
    EXPECT_EQ(result, VantrelManager::kRESULT_TYPE::LoginAuthError) << "no game user yet";
    publisher->SetSettings({});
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
    engine::Engine::StepFrames(3);
    EXPECT_TRUE(titleLoaded);
}

} // namespace
