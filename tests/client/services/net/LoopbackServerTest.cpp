/*
 * Runs the client's request manager over HTTP against an in-process GameServer and checks
 * callbacks, popups and tokens for good answers, broken ones, time-outs, cancels and error codes.
 * SetUp starts the server, points the client at it and signs the sample publisher account in; each
 * test then calls SignIn, and most go on to inject a fault and call StartGame. Faults on
 * users/startGameInit have to be set after SignIn, because that path is also its last step. The
 * server's request log and account lookup give the other side of each exchange.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/services/net/MaintenancePopup.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "client/app/SampleBoot.h"
#include "client/app/VantrelManager.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"

namespace {

using CF = CloudFunctionsAPI;
using ENV = kBUILD_ENVIRONMENT;

// The request manager over curl (loopback only) against the local server,
// which the LIVE environment's game and login servers are aimed at.
class LoopbackServerTest : public NetTest {
protected:
    // The order matters: Origin is read only once the server has started, and both hosts are
    // redirected before anything is requested. m_Server is created before the first ASSERT here,
    // because GoogleTest still runs TearDown after a fatal failure in SetUp, and TearDown uses the
    // pointer unchecked.
    void SetUp() override {
        NetTest::SetUp();
        NetworkManager::SetTransport(Curl());
        m_Server = std::make_unique<server::GameServer>();
        ASSERT_TRUE(m_Server->Start(testsupport::WallServerOptions())) << m_Server->LastError();
        ASSERT_TRUE(CF::OverrideBaseURL(ENV::LIVE, CF::ServerType::Game, m_Server->Origin()));
        ASSERT_TRUE(CF::OverrideBaseURL(ENV::LIVE, CF::ServerType::Login, m_Server->Origin()));
        UseSamplePublisherAccount();
        ASSERT_EQ(PublisherSignIn(platform::VantrelSDK::Settings(platform::VantrelSDK::GetSettings())), VantrelManager::kRESULT_TYPE::Success);
    }
    void TearDown() override {
        m_Server->Stop();
        platform::VantrelSDK::Reset();
        NetTest::TearDown();
    }
    static std::shared_ptr<platform::HttpTransport> Curl() { return localserver::Curl(); }

    // Platform data, connect, start-game init: the callbacks of each step, in order.
    std::vector<Call> SignIn() {
        // The nested callbacks write to this local by reference, so the function has to wait for
        // the chain to end before it returns.
        std::vector<Call> calls;
        // A ticket is accepted for one connect, so each sign-in takes a new one.
        PlatformManager::Instance()->SetTicketId(m_Server->IssueTicket());
        Net().ReqGetPlatformData([&calls](const platform::JSONNode& node, bool isError) {
            calls.push_back({node.ToString(), isError});
            if (isError) return;
            Net().ReqConnect(kLOGIN_TYPE::Vantrel, [&calls](const platform::JSONNode& connected, bool connectError) {
                calls.push_back({connected.ToString(), connectError});
                if (connectError) return;
                Net().ReqStartGameInit(Recorder(calls));
            });
        });
        // Success is three recorded calls. A failed step starts no further one, so the chain may
        // also end at one or two calls, the last an error; without that second condition a failure
        // would wait for the full time limit.
        EXPECT_TRUE(RunUntil([&] { return calls.size() == 3 || (!calls.empty() && calls.back().IsError && Idle()); }));
        EXPECT_TRUE(RunUntil(Idle));
        return calls;
    }
    // One start-game request, run to its end.
    std::vector<Call> StartGame() {
        std::vector<Call> calls;
        Net().ReqStartGameInit(Recorder(calls));
        // Waiting for the callback alone is not enough: the manager must be idle too, so that
        // popups can be checked and the next request does not queue behind this one.
        EXPECT_TRUE(RunUntil([&] { return !calls.empty() && Idle(); }));
        return calls;
    }
    void ExpectRetryPopup(const std::string& message) {
        ASSERT_TRUE(Popup().IsOpen());
        EXPECT_TRUE(TwoButtons());
        EXPECT_EQ(PopupMessage(), message);
        CloseWithoutAction();
    }
    void ExpectErrorPopup(const std::string& message) {
        ASSERT_TRUE(Popup().IsOpen());
        EXPECT_FALSE(TwoButtons());
        EXPECT_EQ(PopupMessage(), message);
        CloseWithoutAction();
    }
    // Drops the confirm action before pressing the button, so closing the popup neither resends
    // the request nor restarts the game. The hide clip is then finished, which leaves the popup
    // ready for the next case in the same test.
    static void CloseWithoutAction() {
        Popup().m_OnConfirmCallback = nullptr;
        Popup().OnTouchConfirm();
        FinishHideClip();
    }
    static std::string Local(int id) { return TextManager::Instance()->GetLocalText(id); }

    std::unique_ptr<server::GameServer> m_Server;
};

TEST_F(LoopbackServerTest, TheSignInRoadEndsWithTheGameStartedOnTheNewToken) {
    std::vector<Call> calls = SignIn();
    ASSERT_EQ(calls.size(), 3u);
    for (const Call& call : calls) EXPECT_FALSE(call.IsError) << call.Node;
    ASSERT_NE(DataManager::Instance()->ServerData(), nullptr) << "the platform data was applied";
    ASSERT_TRUE(DataManager::Instance()->AccessToken().has_value());
    const std::string token = *DataManager::Instance()->AccessToken();
    const std::vector<server::LoggedRequest> platformData = m_Server->RequestLog("getPlatformData");
    ASSERT_EQ(platformData.size(), 1u);
    // No session exists at this first step, so no token may be sent; the start-game request below
    // must carry the one the client now holds.
    EXPECT_FALSE(platformData[0].HasHeader("access-token"));
    const std::vector<server::LoggedRequest> start = m_Server->RequestLog("users/startGameInit");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_TRUE(start[0].HeaderIs("access-token", token));
    ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
    EXPECT_EQ(DataManager::Instance()->UserData()->userInfo->userId, m_Server->UserIdOfPublisher("vt-user-0001"));
    EXPECT_LT(std::llabs(DataManager::Instance()->ServerDT() - m_Server->Now()), 60000) << "the server's clock was taken";
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(LoopbackServerTest, FailuresWithoutAnAnswerOfferARetry) {
    ASSERT_EQ(SignIn().size(), 3u);
    struct Case {
        const char* Name;
        std::function<void(server::GameServer&)> Fault;
    };
    const Case cases[] = {
        {"dropped connection", [](server::GameServer& s) { s.SetDropConnection("users/startGameInit"); }},
        {"HTML with 200", [](server::GameServer& s) { s.SetHtmlBody("users/startGameInit"); }},
        {"malformed JSON with 200", [](server::GameServer& s) { s.SetMalformedJson("users/startGameInit"); }},
        {"cut body", [](server::GameServer& s) { s.SetCutBody("users/startGameInit"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Fault(*m_Server);
        std::vector<Call> calls = StartGame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_TRUE(calls[0].IsError);
        EXPECT_EQ(calls[0].Node, "{}");
        ExpectRetryPopup(Local(1204));
        // Faults persist until cleared, and each case must meet only its own.
        m_Server->ClearFaults();
    }
}

TEST_F(LoopbackServerTest, TimeOutsReportTheCodeOfTheTimeOutRow) {
    ASSERT_EQ(SignIn().size(), 3u);
    m_Server->SetDelay("users/startGameInit", 1500);
    // A row without a code reports 0, as before the tables are loaded.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Loading_Timeout", "ConfigValue": [{"Value": 0.3}]}])"}});
    const auto started = std::chrono::steady_clock::now();
    std::vector<Call> calls = StartGame();
    // The server answers after 1500, so an end before 1400 ms can only come from the client's own
    // limit of 0.3.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400)) << "the row's time-out applies";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError);
    ExpectRetryPopup(Local(1204));

    // The second value is the code to report, and the popup text follows it: code 3 shows local
    // text 3, while the row above, without a code, showed text 1204.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Loading_Timeout", "ConfigValue": [{"Value": 0.3}, {"Value": 3}]}])"}});
    calls = StartGame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError);
    ExpectRetryPopup(Local(3));
}

TEST_F(LoopbackServerTest, ACancelInFlightEndsTheSendWithoutAPopup) {
    ASSERT_EQ(SignIn().size(), 3u);
    m_Server->SetDelay("users/startGameInit", 1000);
    std::vector<Call> calls, behind;
    Net().ReqStartGameInit(Recorder(calls));
    Net().ReqSessionUpdate(Recorder(behind));
    // A few frames put the first request in flight while the session update still waits behind it,
    // so the cancel meets one of each.
    for (int i = 0; i < 3; ++i) Frame();
    Net().CancelRequest();
    ASSERT_TRUE(RunUntil([&] { return !calls.empty(); }, 0.5)) << "the wait ends at the next frame, not with the server";
    EXPECT_TRUE(calls[0].IsError);
    ASSERT_TRUE(RunUntil(Idle));
    EXPECT_FALSE(Popup().IsOpen());
    // The queued request is dropped without its callback being called, and the log below shows
    // that it never reached the server.
    EXPECT_TRUE(behind.empty());
    EXPECT_TRUE(m_Server->RequestLog("game/sessionUpdate").empty());
}

TEST_F(LoopbackServerTest, ServerErrorsShowTheirTextOrTheirAction) {
    ASSERT_EQ(SignIn().size(), 3u);
    m_Server->SetHttpStatus("users/startGameInit", 500);
    std::vector<Call> calls = StartGame();
    EXPECT_TRUE(calls.at(0).IsError);
    ExpectErrorPopup(TextManager::Instance()->GetServerErrorText(500));

    m_Server->SetHttpStatus("users/startGameInit", 404);
    calls = StartGame();
    EXPECT_TRUE(calls.at(0).IsError);
    ExpectErrorPopup(TextManager::Instance()->GetServerErrorText(404));

    // A status without a text of its own falls back to the bare number.
    m_Server->SetHttpStatus("users/startGameInit", 418);
    calls = StartGame();
    EXPECT_TRUE(calls.at(0).IsError);
    ExpectErrorPopup("ERROR : 418");

    m_Server->SetErrorCode("users/startGameInit", 10000);
    calls = StartGame();
    EXPECT_TRUE(calls.at(0).IsError);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(PopupMessage(), TextManager::Instance()->GetServerErrorText(10000));
    // Pressed with its action left in place, unlike in the helpers, because the restart is what is
    // being checked.
    Popup().OnTouchConfirm();
    EXPECT_EQ(Restarts(), 1) << "10000 goes back to the title";
    FinishHideClip();

    m_Server->SetErrorCode("users/startGameInit", 10004);
    calls = StartGame();
    EXPECT_TRUE(calls.at(0).IsError);
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<MaintenancePopup>());
    EXPECT_FALSE(Popup().IsOpen());

    m_Server->SetErrorCode("users/startGameInit", 10015);
    calls = StartGame();
    EXPECT_TRUE(calls.at(0).IsError);
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(LoopbackServerTest, AnEnvelopeTokenReplacesTheSessionAndItsAbsenceKeepsIt) {
    ASSERT_EQ(SignIn().size(), 3u);
    const std::string first = *DataManager::Instance()->AccessToken();
    std::vector<Call> calls = StartGame();
    ASSERT_FALSE(calls.at(0).IsError);
    EXPECT_EQ(DataManager::Instance()->AccessToken(), first);

    m_Server->SetNewAccessToken("users/startGameInit");
    calls = StartGame();
    ASSERT_FALSE(calls.at(0).IsError);
    const std::string second = DataManager::Instance()->AccessToken().value_or("");
    EXPECT_NE(second, first);
    m_Server->ClearFaults();
    // Without this, at(0) below would be the request from SignIn, which carried the first token.
    m_Server->ClearRequestLog();
    calls = StartGame();
    ASSERT_FALSE(calls.at(0).IsError) << "the new session is good";
    EXPECT_TRUE(m_Server->RequestLog("users/startGameInit").at(0).HeaderIs("access-token", second));
}

TEST_F(LoopbackServerTest, AGuestLinksItsAccountAfterThePublisherBinding) {
    platform::VantrelSDK::Settings guest = PublisherAccount("vt-guest-0001", "vt-token-guest-0001");
    guest.BindSucceeds = true;
    guest.BoundProfile = {"vt-user-0002", "user-0002", "0", "0"};
    guest.BoundToken = "vt-token-user-0002";
    // Replaces the account that SetUp signed in, and has to come before SignIn so that the game
    // account is created for the guest.
    ASSERT_EQ(PublisherSignIn(guest), VantrelManager::kRESULT_TYPE::Success);
    ASSERT_EQ(SignIn().size(), 3u);
    const std::optional<std::string> player = m_Server->UserIdOfPublisher("vt-guest-0001");
    ASSERT_TRUE(player.has_value());

    std::vector<Call> calls;
    Net().ReqConnectUser(kLOGIN_TYPE::Vantrel, Recorder(calls));
    ASSERT_TRUE(RunUntil([&] { return !calls.empty() && Idle(); }));
    ASSERT_FALSE(calls[0].IsError) << calls[0].Node;
    // The lookup by the bound profile must give the id found earlier under the guest profile:
    // linking moves the player and does not create a second one.
    EXPECT_EQ(m_Server->UserIdOfPublisher("vt-user-0002"), player) << "the same game account, now on the bound profile";
    EXPECT_FALSE(VantrelManager::Instance()->IsGuest());
    const auto& connectList = DataManager::Instance()->UserData()->userInfo->connectList;
    ASSERT_FALSE(connectList.empty());
    EXPECT_EQ(connectList.back().uid, "vt-user-0002") << "the merged answer carries the new link";
}

TEST_F(LoopbackServerTest, AConnectWithATicketAlreadyUsedOpensTheQueue) {
    ASSERT_EQ(SignIn().size(), 3u);
    // The ticket was good for one connect only.
    std::vector<Call> calls;
    // No new ticket is set, so the one spent by SignIn is sent again.
    Net().ReqConnect(kLOGIN_TYPE::Vantrel, Recorder(calls));
    ASSERT_TRUE(RunUntil([&] { return !calls.empty() && Idle(); }));
    EXPECT_TRUE(calls[0].IsError);
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
}

} // namespace
