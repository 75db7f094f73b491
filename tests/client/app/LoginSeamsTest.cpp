/*
 * Tests the services around the login: the country code from the device plug-in, the publisher's
 * coin balance, the daily reset that forces a restart, and the keep-alive request. The reset tests
 * drive time by hand: they write a last connection into the user data, have the scheduler take it
 * over with OnConnected, move the server clock and step frames so that the check can run. The
 * services are singletons and a fired reset blocks the network, so cases that share a test put
 * both back before the next one starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/app/ActiveUserTracker.h"
#include "client/services/net/CountryCodeManager.h"
#include "client/app/Initializer.h"
#include "client/app/ReconnectScheduler.h"
#include "client/app/SceneLoader.h"
#include "client/data/tables/SceneKind.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/ui/Canvas.h"
#include "client/services/net/PublisherFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/DateTime.h"
#include "platform/device/DeviceBridge.h"

namespace {

// UTC milliseconds of a Korean wall time in January 2026. Korea is nine hours ahead, so day 2 at
// 05:00 is day 1 at 20:00 UTC: before 09:00 the two calendars show different days, which the reset
// cases depend on. The parts must form a real date, since the result is dereferenced directly.
int64_t KoreanWallToUtc(int day, int hour, int minute) {
    return platform::KoreanToUtcTime(platform::DateTime::FromParts(2026, 1, day, hour, minute)->ToEpochMilliseconds());
}

using LoginSeamsTest = GameDataTest;

TEST_F(LoginSeamsTest, TheCountryCodeComesUpperCasedFromThePlugInAndIsEmptyWithoutIt) {
    using Bridge = platform::DeviceBridge;
    using Ads = CountryCodeManager::kCOUNTRY_CODE_ADS;
    // Country is what the plug-in answers, nullopt for no answer; the fields after it are what is
    // expected. An empty Culture or AdsCode means the lookup finds nothing, which for "jp" goes
    // with a valid code and no warning.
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
        // A new manager for each case: the set-up and the single warning are per instance, so one
        // kept from the case before would hide both. The HasInstance test avoids creating a
        // manager just to dispose of it.
        if (CountryCodeManager::HasInstance()) CountryCodeManager::Instance()->DisposeObject();
        CountryCodeManager* country = CountryCodeManager::Instance();
        // Captures from here on, so the count covers the questions below and not the manager's
        // creation.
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
    // The manager in force was set up before the bridge was reset. Only a new one goes through
    // Instance and SetContext again.
    CountryCodeManager::Instance()->DisposeObject();
    CountryCodeManager::Instance()->GetCountryCodeToString();
    CountryCodeManager::Instance()->GetCountryCodeToString();
    const std::string plugIn = Bridge::kCOUNTRY_CODE_PLUGIN;
    // The set-up is done once but the answer is not kept: two questions make two GetCountryCode
    // calls.
    EXPECT_EQ(Bridge::Recorded().NativeCalls, (std::vector<std::string>{plugIn + ".Instance", plugIn + ".SetContext",
                                                                         plugIn + ".GetCountryCode", plugIn + ".GetCountryCode"}));
    Bridge::Reset();
}

TEST_F(LoginSeamsTest, ThePublisherTakesTheCoinBalanceOutOfAnAnswer) {
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-guest", "vt-token")), VantrelManager::kRESULT_TYPE::Success);
    VantrelManager* publisher = VantrelManager::Instance();
    // A named variable, so that the test can look at the node again after the publisher has read
    // it.
    platform::JSONNode answer = J(R"({"coinInfo": {"coins": 250}, "viewRewardList": []})");
    publisher->ParseToServerVcoinData(answer);
    EXPECT_EQ(publisher->VcoinQty(), 250);
    EXPECT_TRUE(answer.HasKey("coinInfo")) << "the caller's answer is left whole";
    EXPECT_TRUE(answer.HasKey("viewRewardList"));
    // Two answers with nothing to read: an object without coinInfo, and a null node.
    publisher->ParseToServerVcoinData(J(R"({"other": 1})"));
    publisher->ParseToServerVcoinData(platform::JSONNode());
    EXPECT_EQ(publisher->VcoinQty(), 250) << "nothing to read keeps the balance";

    // A binding needs a guest profile and a game user; otherwise it is refused at once.
    std::optional<VantrelManager::kRESULT_TYPE> result;
    // No frame is stepped before the check, so the callback has to run inside OpenBind. The
    // optional starts empty, so a callback that never comes fails too.
    publisher->OpenBind([&](VantrelManager::kRESULT_TYPE r) { result = r; });
    EXPECT_EQ(result, VantrelManager::kRESULT_TYPE::LoginAuthError) << "no game user yet";
    // The refusal comes before the SDK is asked to open anything.
    EXPECT_EQ(platform::VantrelSDK::Recorded().OpenAccountBindGame, 0);
    platform::VantrelSDK::Reset();
}

TEST_F(LoginSeamsTest, TheDailyResetBlocksRequestsUntilThePlayerConfirmsTheRestart) {
    ReconnectScheduler* scheduler = ReconnectScheduler::Instance();
    engine::LogCapture log;
    // Called before there is any user data: the scheduler logs it and keeps 0 as its last
    // connection.
    scheduler->OnConnected();
    EXPECT_EQ(log.CountContaining("without user information"), 1);
    EXPECT_EQ(scheduler->LastConnectTime(), 0);

    // The value is read as HHmm: 500 is 5 * 100 + 0, that is 05:00.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]}])"}}); // 05:00 Korean time
    const int64_t connected = KoreanWallToUtc(1, 10, 0);
    // OnConnected takes its time from lastConnectDate, so the user data has to be parsed first.
    DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "p", "lastConnectDate": )" + std::to_string(connected) + "}}"));
    scheduler->OnConnected();
    EXPECT_EQ(scheduler->LastConnectTime(), connected);

    // One minute before the reset of the second day. Midnight has passed by then, which shows that
    // the calendar day alone does not fire the check.
    DataManager::Instance()->SetServerDT(KoreanWallToUtc(2, 4, 59));
    engine::Engine::StepFrames(3, 0.02f);
    EXPECT_FALSE(scheduler->IsReconnecting()) << "the game day has not turned yet";
    EXPECT_FALSE(Network().IsBlocked());

    DataManager::Instance()->SetServerDT(KoreanWallToUtc(2, 5, 1));
    engine::Engine::StepFrames(3, 0.02f);
    EXPECT_TRUE(scheduler->IsReconnecting());
    EXPECT_TRUE(Network().IsBlocked());

    bool titleLoaded = false;
    // The restart loads this scene, so it must be registered before the confirmation.
    engine::SceneManager::RegisterScene("Title", 0, [&](engine::Scene&) { titleLoaded = true; });
    const int restarts = Initializer::Instance()->RestartCount();
    // Called on the scheduler itself; the way through the notice's button has a test of its own
    // below.
    scheduler->ConfirmReconnect();
    EXPECT_FALSE(Network().IsBlocked());
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
    EXPECT_EQ(scheduler->LastConnectTime(), 0) << "the restart forgets the connection";
    // The title loads behind the loading screen: fade-in, hold, gauge.
    engine::Engine::StepFrames(60);
    EXPECT_TRUE(titleLoaded);
}

} // namespace

namespace {

class DailyResetTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The scheduler outlives a test, so a connection or a fired check left by an earlier one
        // is dropped here.
        ReconnectScheduler::Instance()->DeConnected();
    }
    // Stands in for a login answer: the user data first, then OnConnected, which reads the time
    // from it.
    void ConnectedAt(int64_t utc) {
        DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "p", "lastConnectDate": )" + std::to_string(utc) + "}}"));
        ReconnectScheduler::Instance()->OnConnected();
    }
    // Moves the clock, gives the check two short frames and tells whether it has fired. The clock
    // stays where it was put and a fired check is not undone here, so quiet moments have to be
    // asked before the one that fires.
    static bool FiresAt(int64_t utc) {
        DataManager::Instance()->SetServerDT(utc);
        engine::Engine::StepFrames(2, 0.02f);
        return ReconnectScheduler::Instance()->IsReconnecting();
    }
};

TEST_F(DailyResetTest, TheCheckFiresWhenTheKoreanDayReachesTheResetTime) {
    struct Moment {
        int Day, Hour, Minute;
    };
    // Quiet lists moments after the connection, in rising order, at which nothing may happen;
    // Fires is the moment at which the check must go off.
    struct Case {
        int ResetHHmm;
        Moment Connected;
        std::vector<Moment> Quiet;
        Moment Fires;
    };
    // The first reset after the connection counts. Connected at 04:00 on day 1, the player meets
    // it at 05:00 the same day; connected at 05:30, not before 05:00 on day 2, and the midnight
    // between stays quiet. With a reset of 0 it is midnight itself. The last case has no quiet
    // moment: the game comes back at 06:00, when the hour has already passed, and fires on the
    // first check.
    const std::vector<Case> cases = {
        {500, {1, 4, 0}, {{1, 4, 59}}, {1, 5, 0}},
        {500, {1, 5, 30}, {{1, 23, 59}, {2, 0, 0}, {2, 4, 59}}, {2, 5, 0}},
        {500, {1, 23, 0}, {{2, 0, 0}, {2, 4, 59}}, {2, 5, 0}},
        {0, {1, 23, 0}, {{1, 23, 59}}, {2, 0, 0}},
        // Resumed two days later: still the reset hour of the Korean day, not the first frame.
        {500, {1, 10, 0}, {{3, 4, 0}, {3, 4, 59}}, {3, 5, 0}},
        {500, {1, 10, 0}, {}, {3, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("reset " + std::to_string(c.ResetHHmm) + ", connected " + std::to_string(c.Connected.Hour) + ":" +
                     std::to_string(c.Connected.Minute));
        LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": )" + std::to_string(c.ResetHHmm) + "}]}]"}});
        const int64_t connected = KoreanWallToUtc(c.Connected.Day, c.Connected.Hour, c.Connected.Minute);
        // The case before left the clock at its firing time, so it goes back to the moment of this
        // connection.
        DataManager::Instance()->SetServerDT(connected);
        // Connecting anew also has to clear the check that fired in the case before, or the first
        // quiet moment would fail.
        ConnectedAt(connected);
        for (const Moment& quiet : c.Quiet)
            EXPECT_FALSE(FiresAt(KoreanWallToUtc(quiet.Day, quiet.Hour, quiet.Minute))) << quiet.Day << " " << quiet.Hour << ":" << quiet.Minute;
        EXPECT_TRUE(FiresAt(KoreanWallToUtc(c.Fires.Day, c.Fires.Hour, c.Fires.Minute)));
        // The check that just fired blocked the network; without this the block would carry over
        // into the next case.
        Network().UnblockRequest();
    }
}

// A battle or a story across the reset is played to its end and reported: the check waits
// while either scene is active and fires once the player is back in the lobby.
TEST_F(DailyResetTest, TheCheckWaitsForABattleOrAStoryToBeLeft) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]}])"}});
    // Empty scenes are enough here, since the test needs them only to become the active one.
    for (auto [name, index] : {std::pair{"Lobby", 1}, std::pair{"Story", 2}, std::pair{"InGame", 3}})
        engine::SceneManager::RegisterScene(name, index, [](engine::Scene&) {});
    for (const char* played : {"InGame", "Story"}) {
        SCOPED_TRACE(played);
        // Ten minutes before the reset, which therefore falls in the middle of the battle or the
        // story.
        const int64_t connected = KoreanWallToUtc(1, 4, 50);
        DataManager::Instance()->SetServerDT(connected);
        ConnectedAt(connected);
        engine::SceneManager::LoadScene(played);
        EXPECT_FALSE(FiresAt(KoreanWallToUtc(1, 5, 0)));
        EXPECT_FALSE(FiresAt(KoreanWallToUtc(1, 5, 20)));
        EXPECT_FALSE(Network().IsBlocked()) << "the battle's or the story's end still reaches the server";
        engine::SceneManager::LoadScene("Lobby");
        // The reset is put off, not lost: it fires at 05:21, on the first check in the lobby,
        // though its hour passed 21 minutes earlier.
        EXPECT_TRUE(FiresAt(KoreanWallToUtc(1, 5, 21)));
        // The notice is not confirmed in this test, so the connection and the block are cleared by
        // hand before the second scene is played.
        ReconnectScheduler::Instance()->DeConnected();
        Network().UnblockRequest();
    }
}

TEST_F(DailyResetTest, TheNoticeStopsTrafficAndTouchOnceAndItsConfirmRestarts) {
    // StringValue is the index of the notice's text, the same 358420 that is loaded on the next
    // line.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}], "StringValue": "358420"}])"}});
    LoadTexts({{358420, "A new day has begun."}});
    // Both canvases need a raycaster, because the check below reads its enabled state, and they
    // carry their tags before the canvas manager is initialised with them.
    for (const char* tag : {"UICanvas", "PopupCanvas"}) {
        engine::SceneObject* canvas = engine::SceneObject::CreateUI(tag);
        canvas->SetTag(tag);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
    }
    CanvasManager::Instance()->Initilaization({kTAG::UICanvas, kTAG::PopupCanvas});
    const int64_t connected = KoreanWallToUtc(1, 10, 0);
    DataManager::Instance()->SetServerDT(connected);
    ConnectedAt(connected);
    // One request in flight, one queued behind it: both go.
    std::vector<bool> errors;
    for (int i = 0; i < 2; ++i)
        Network().ReqSessionUpdate([&errors](const platform::JSONNode&, bool isError) { errors.push_back(isError); });
    engine::Engine::StepFrames(2);
    // Requests go out one at a time: of the two sent, one is pending and the other waits in the
    // queue.
    ASSERT_EQ(Pending().size(), 1u);

    ReconnectScheduler* scheduler = ReconnectScheduler::Instance();
    ASSERT_TRUE(FiresAt(KoreanWallToUtc(2, 5, 0)));
    EXPECT_TRUE(Network().IsBlocked());
    EXPECT_EQ(Network().QueuedCount(), 0u);
    EXPECT_FALSE(Network().IsRequesting());
    // Exactly one entry: the queued request gets no callback at all, not even an error.
    EXPECT_EQ(errors, std::vector<bool>{true}) << "the request in flight hears an error, the queued one is dropped";
    for (kTAG tag : {kTAG::UICanvas, kTAG::PopupCanvas}) EXPECT_FALSE(CanvasManager::Instance()->GetGraphicRaycaster(tag)->Enabled());
    CommonPopup* notice = scheduler->m_ReconnectPopup.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetSceneObject()->ActiveInHierarchy());
    EXPECT_EQ(notice->m_Message->GetText(), "A new day has begun.");
    EXPECT_FALSE(notice->m_IsBackgroundEscape);
    // The 0 is already there before the player confirms, so later frames find no connection to
    // check.
    EXPECT_EQ(scheduler->LastConnectTime(), 0) << "the check stops: it fires once";
    Network().ReqSessionUpdate(nullptr);
    EXPECT_EQ(Network().QueuedCount(), 0u) << "refused while the notice is up";

    bool titleLoaded = false;
    engine::SceneManager::RegisterScene("Title", 0, [&](engine::Scene&) { titleLoaded = true; });
    const int restarts = Initializer::Instance()->RestartCount();
    // Goes through the popup as a touch would, and has to reach the same restart as
    // ConfirmReconnect.
    notice->OnTouchConfirm();
    EXPECT_FALSE(Network().IsBlocked());
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
    // Enough frames for both things checked below, the hide clip and the load of the title.
    engine::Engine::StepFrames(60);
    EXPECT_FALSE(notice->GetSceneObject()->ActiveSelf()) << "put away when its hide clip ended";
    EXPECT_TRUE(titleLoaded);
}

TEST_F(DailyResetTest, ANoticeConfirmedWhileTheLobbyLoadsLeadsToTheTitleNotTheLobby) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}], "StringValue": "358420"}])"}});
    int titles = 0, lobbies = 0;
    engine::SceneManager::RegisterScene("Title", 0, [&titles](engine::Scene&) { ++titles; });
    engine::SceneManager::RegisterScene("Lobby", 1, [&lobbies](engine::Scene&) { ++lobbies; });
    engine::SceneManager::LoadScene("Title");
    // Loading the title just now counted as 1; from here on only the restart's load is counted.
    titles = 0;
    const int64_t connected = KoreanWallToUtc(1, 10, 0);
    DataManager::Instance()->SetServerDT(connected);
    ConnectedAt(connected);
    // Only starts the load. FiresAt then steps just two frames, so the lobby is still on its way
    // when the reset fires.
    ASSERT_TRUE(SceneLoader::Instance()->LoadScene(kSCENE::Lobby));
    ASSERT_TRUE(FiresAt(KoreanWallToUtc(2, 5, 0)));
    EXPECT_TRUE(Network().IsBlocked());
    const int restarts = Initializer::Instance()->RestartCount();

    ReconnectScheduler::Instance()->m_ReconnectPopup->OnTouchConfirm();
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
    // Long enough for the lobby to appear if its load were still running, so the 0 below means
    // that it was given up.
    engine::Engine::StepFrames(120);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(lobbies, 0) << "the player does not land in the old day's lobby";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Title");
    // Checked again after the frames: the title's load must not set off a second restart.
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
}

class KeepAliveTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        for (auto [name, index] : {std::pair{"Title", 0}, std::pair{"Lobby", 1}})
            engine::SceneManager::RegisterScene(name, index, [](engine::Scene&) {});
        DataManager* store = DataManager::Instance();
        store->ParseToServerData(J(R"({"platformData": {"AOS": {"VERSION": {"VERSION_CODE": 15}}}})"));
        // Puts the last connection exactly one update interval back, so that an update is due when
        // a test begins.
        ConnectedSecondsAgo(ActiveUserTracker::kSESSION_UPDATE_TIME);
    }
    // Takes seconds, while lastConnectDate is in milliseconds, hence the factor of 1000. Counted
    // back from the server clock, not from the machine's time.
    static void ConnectedSecondsAgo(int64_t seconds) {
        DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "p", "lastConnectDate": )" +
                                                   std::to_string(ServerClock::GetUniversalTime() - seconds * 1000) + "}}"));
    }
    // Keep-alive requests sent since the last call; each is answered.
    int Sent() {
        engine::Engine::StepFrames(2);
        int sent = 0;
        // An answer may let the next queued request out, so frames are stepped after each one
        // until nothing is pending. Requests to other paths are answered too but not counted: the
        // comparison adds 1 or 0.
        while (!Pending().empty()) {
            sent += Path(Pending().front()) == "/api/v1/game/sessionUpdate";
            Answer("{}");
            engine::Engine::StepFrames(2);
        }
        return sent;
    }
};

TEST_F(KeepAliveTest, EveryResumeOutsideTheTitleSendsAnUpdate) {
    // Called so that the manager exists before the first pause; its result is not needed.
    GameManager::Instance();
    for (auto [scene, expected] : {std::pair{"Title", 0}, std::pair{"Lobby", 1}}) {
        SCOPED_TRACE(scene);
        engine::SceneManager::LoadScene(scene);
        // Twice in each scene: a second resume in the lobby sends again, unlike the tick, which
        // sends once.
        for (int i = 0; i < 2; ++i) {
            engine::Engine::SetApplicationPause(true);
            engine::Engine::SetApplicationPause(false);
            EXPECT_EQ(Sent(), expected) << "resume " << i + 1;
        }
    }
}

TEST_F(KeepAliveTest, TheTickChecksOncePerWholeSecondAndSkipsOverlongFrames) {
    ActiveUserTracker* tracker = ActiveUserTracker::Instance();
    // Advances the engine's time first, then calls the tracker by hand, so each call sees the
    // frame time just given.
    auto tick = [tracker](float seconds) {
        engine::Engine::Step(seconds);
        tracker->UpdateTick();
    };
    tick(0.3f);
    tick(0.3f);
    tick(0.5f);  // longer than the engine's maximum frame time: not counted
    // 0.3 + 0.3 + 0.3 = 0.9, just short of a second. Had the 0.5 counted, the sum would have
    // passed 1 one tick earlier and a request would be waiting.
    tick(0.3f);
    EXPECT_EQ(Sent(), 0) << "0.9 s counted";
    // 0.9 + 0.2 = 1.1 passes the whole second, so the check runs and finds the update due.
    tick(0.2f);
    EXPECT_EQ(Sent(), 1);
    // Makes another update overdue, then counts 5 * 0.3 = 1.5 s, enough for one more check.
    // Nothing is sent, so it is the earlier update that holds the tracker back and not the elapsed
    // time.
    ConnectedSecondsAgo(ActiveUserTracker::kSESSION_UPDATE_TIME * 2);
    for (int i = 0; i < 5; ++i) tick(0.3f);
    EXPECT_EQ(Sent(), 0) << "once per tracker life";
}

} // namespace
