/*
 * Drives the sign-in calls of NetworkManager against a scripted network and checks what goes out,
 * what the caller hears and what is kept. The fixture puts a publisher user, a ticket, a country
 * and a frozen clock into shared singletons, and the tests overwrite single pieces to reach a
 * refusal or another platform. A connect takes its proof of identity from the platform and yields
 * the session token; account linking and all but one of the later requests carry that token.
 * Answers are handled later, so a test sends, checks the request, lets the answer in, then reads
 * the callback and DataManager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/net/CountryCodeManager.h"
#include "client/app/FirebasePlatform.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "client/app/ReconnectScheduler.h"
#include "client/app/VantrelManager.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "platform/cloud/CloudBackend.h"
#include "platform/device/DeviceBridge.h"
#include "support/ScopedZone.h"

namespace {

using CF = CloudFunctionsAPI;
using platform::ScriptedAnswer;

// The value ends in 123 ms, so a time cut to whole seconds would fail the localDate check.
constexpr int64_t kDEVICE_NOW = 1767225600123; // 2026-01-01 00:00:00.123 UTC
// Ten minutes and 123 ms before the frozen clock, so a scheduler that took the device time instead
// of the server's answer would be noticed.
constexpr int64_t kLAST_CONNECT = 1767225000000;

// Starts signed in with the publisher and holding a ticket, so a connect can be sent at once;
// tests replace what they need to differ.
class SignInRequestsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // publisher user.
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token")), VantrelManager::kRESULT_TYPE::Success);
        PlatformManager::Instance()->SetTicketId("ticket-1");
        // The device reports a lower-case "kr" while the connect body must hold "KR", so the
        // conversion is covered as well.
        platform::DeviceBridge::SetSettings({{platform::DeviceBridge::kCOUNTRY_CODE_PLUGIN}, "kr"});
        // The full-login test expects a last connect time of 0, so a time left in the shared
        // scheduler by an earlier connect has to be dropped here.
        ReconnectScheduler::Instance()->DeConnected();
        platform::DeviceClock::Freeze(kDEVICE_NOW);
    }
    void TearDown() override {
        // The device settings and the publisher SDK are static state, reset here so that the next
        // test does not inherit them.
        platform::DeviceBridge::Reset();
        platform::VantrelSDK::Reset();
        NetTest::TearDown();
    }
    static std::string ConnectAnswer() {
        return R"({"userInfo": {"userId": "player-1", "lastConnectDate": )" + std::to_string(kLAST_CONNECT) + "}}";
    }
    // Keeps the names in sending order, so comparing the whole list catches a missing, extra or
    // reordered header.
    static std::vector<std::string> HeaderNames(const platform::HttpRequest& request) {
        std::vector<std::string> names;
        for (const platform::HttpHeader& header : request.Headers) names.push_back(header.Name);
        return names;
    }
};

TEST_F(SignInRequestsTest, ConnectSendsTheSignInHeadersAndTheNextRequestCarriesTheNewToken) {
    // In a POSIX zone string the sign counts westwards, so KST-9 is nine hours ahead of UTC: the
    // 32400000 ms added below.
    ScopedZone zone("KST-9");
    // The header list expected below has no access-token, so this old token must stay out of the
    // connect and be replaced by the time the next request is made.
    DataManager::Instance()->SetAccessToken(std::string("stale"));
    m_Network.Script("/api/v1/connect", ScriptedAnswer::Ok(ScriptedNetwork::Envelope(ConnectAnswer(), std::string("session-1"))).After(1));
    m_Network.Reply(R"({"userState": {}})", "/users/startGameInit");
    std::vector<Call> started;
    bool connected = false;
    // The second request is made inside the callback, so it carries session-1 only if the new
    // token was stored before the callback ran.
    Net().ReqConnect(kLOGIN_TYPE::Guest, [&](const platform::JSONNode& node, bool isError) {
        connected = !isError;
        EXPECT_FALSE(node.HasKey("userInfo")) << "merged before the callback";
        Net().ReqStartGameInit(Recorder(started));
    });
    ASSERT_EQ(m_Network.Sent().size(), 1u);
    // Copied, because the list of sent requests grows to two later in the test.
    const platform::HttpRequest connect = m_Network.Sent()[0];
    EXPECT_EQ(connect.Url, CF::kCONNECT.URL());
    EXPECT_EQ(HeaderNames(connect),
              (std::vector<std::string>{"platform-type", "access-type", "user-ticket", "vt-access-token", "user-uid"}));
    EXPECT_EQ(ScriptedNetwork::Header(connect, "platform-type"), "vantrel");
    EXPECT_EQ(ScriptedNetwork::Header(connect, "access-type"), "guest");
    EXPECT_EQ(ScriptedNetwork::Header(connect, "user-ticket"), "ticket-1");
    EXPECT_EQ(ScriptedNetwork::Header(connect, "vt-access-token"), "vt-token");
    EXPECT_EQ(ScriptedNetwork::Header(connect, "user-uid"), "vt-user");
    const platform::JSONNode body = Body(connect);
    EXPECT_EQ(body.Keys(), (std::vector<std::string>{"country", "localDate"}));
    EXPECT_EQ(body["country"].Value(), "KR");
    // The time travels as a string of digits: 1767225600123 + 32400000 gives "1767258000123".
    ASSERT_TRUE(body["localDate"].IsString());
    EXPECT_EQ(body["localDate"].Value(), std::to_string(kDEVICE_NOW + 32400000)) << "the device's wall clock at UTC+9";

    ScriptedNetwork::Settle();
    EXPECT_TRUE(connected);
    EXPECT_EQ(ReconnectScheduler::Instance()->LastConnectTime(), kLAST_CONNECT);
    ASSERT_EQ(m_Network.Sent().size(), 2u);
    EXPECT_EQ(ScriptedNetwork::Header(m_Network.Sent()[1], "access-token"), "session-1");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FALSE(started[0].IsError);
}

TEST_F(SignInRequestsTest, ConnectWithoutTicketTokenOrUserIdSendsNothing) {
    struct Case {
        const char* Name;
        std::string Ticket, Token, UserId;
    };
    // Each row blanks one of the three values and keeps the other two, so every refusal has a
    // single cause.
    for (const Case& c : {Case{"no ticket", "", "vt-token", "vt-user"}, Case{"no publisher token", "ticket-1", "", "vt-user"},
                          Case{"no publisher user", "ticket-1", "vt-token", ""}}) {
        SCOPED_TRACE(c.Name);
        // The publisher sign-in itself succeeds even with a blank token or user id, so the refusal
        // below comes from ReqConnect.
        ASSERT_EQ(PublisherSignIn(PublisherAccount(c.UserId, c.Token)), VantrelManager::kRESULT_TYPE::Success);
        PlatformManager::Instance()->SetTicketId(c.Ticket);
        std::vector<Call> calls;
        Net().ReqConnect(kLOGIN_TYPE::Vantrel, Recorder(calls));
        // No frame is run between the request and this check: the refusal is delivered before
        // ReqConnect returns.
        ASSERT_EQ(calls.size(), 1u) << "called back at once";
        EXPECT_TRUE(calls[0].IsError);
        EXPECT_TRUE(calls[0].IsNone);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(m_Network.Sent().empty());
    }
}

// A cloud edition's platform proves the player with the signed-in cloud user's
// identity token, fetched before the request is made (the account link is played
// against the local server by the edition sign-in tests).
TEST_F(SignInRequestsTest, TheCloudEditionsSendTheCloudUsersTokenInPlaceOfThePublishers) {
    using Cloud = platform::CloudBackend;
    struct Case {
        const char* Name;
        std::string IdToken;
        bool Sent;
    };
    // Leaves no cloud user, worker or platform behind, whatever the checks found.
    struct Cleanup {
        // A destructor also runs when a failed ASSERT returns early from the body. The platform is
        // taken out first, while the backend it works with is still set up.
        ~Cleanup() {
            PlatformManager::Instance()->SetPlatform(nullptr);
            Cloud::Reset();
        }
    } cleanup;
    m_Network.Reply(ConnectAnswer(), "/api/v1/connect");
    // The refused row has to come first: the list of sent requests is not cleared between rows, so
    // after the successful row the check for an empty list would fail.
    for (const Case& c : {Case{"no token for the user", "", false}, Case{"a token", "cloud-token-7", true}}) {
        SCOPED_TRACE(c.Name);
        // The identity token is part of the signed-in user's settings, so the backend, its app and
        // the platform are built anew for each row.
        Cloud::Reset();
        Cloud::Settings settings;
        settings.SignedIn = Cloud::User{"cloud-7", false, {Cloud::kGOOGLE_PROVIDER}, c.IdToken};
        Cloud::SetSettings(settings);
        Cloud::CreateApp({});
        PlatformManager::Instance()->SetPlatform(std::make_unique<FirebasePlatform>());
        PlatformManager::Instance()->SetTicketId("ticket-1");
        std::vector<Call> calls;
        Net().ReqConnect(kLOGIN_TYPE::Google, Recorder(calls));
        EXPECT_TRUE(m_Network.Sent().empty()) << "the token is fetched first";
        // Either event ends the wait, since the refused row produces a callback and no request.
        ASSERT_TRUE(RunUntil([&] { return !m_Network.Sent().empty() || !calls.empty(); }));
        ASSERT_EQ(m_Network.Sent().size(), c.Sent ? 1u : 0u);
        if (!c.Sent) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(calls[0].IsError && calls[0].IsNone);
            EXPECT_FALSE(OverlayShown());
            continue;
        }
        const platform::HttpRequest connect = m_Network.Sent()[0];
        EXPECT_EQ(HeaderNames(connect), (std::vector<std::string>{"platform-type", "access-type", "user-ticket", "fb-access-token", "user-uid"}));
        EXPECT_EQ(ScriptedNetwork::Header(connect, "platform-type"), "firebase");
        EXPECT_EQ(ScriptedNetwork::Header(connect, "fb-access-token"), "cloud-token-7");
        EXPECT_EQ(ScriptedNetwork::Header(connect, "user-uid"), "cloud-7");
        // The answer is let in before the row ends, because the recorder writes into `calls`,
        // which is destroyed with this pass of the loop.
        ASSERT_TRUE(RunUntil(Idle));
    }
}

TEST_F(SignInRequestsTest, AFullLoginOnConnectOpensTheQueueAndLeavesTheSchedulerAlone) {
    // The failure arrives inside a successful HTTP answer, so it can be seen only by reading the
    // envelope.
    m_Network.Script("/api/v1/connect", ScriptedAnswer::Ok(ScriptedNetwork::ErrorEnvelope(10015)).After(1));
    std::vector<Call> calls;
    Net().ReqConnect(kLOGIN_TYPE::Guest, Recorder(calls));
    ScriptedNetwork::Settle();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError);
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
    EXPECT_EQ(ReconnectScheduler::Instance()->LastConnectTime(), 0);
    EXPECT_EQ(DataManager::Instance()->UserData(), nullptr) << "a failed connect touches no player data";
}

TEST_F(SignInRequestsTest, AccountLinkBindsAGuestFirstAndRefusesEveryOtherCase) {
    // Linking is done by a player who already has data and a session, so both are put in place
    // without a connect.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "player-1"}})"));
    DataManager::Instance()->SetAccessToken(std::string("session-1"));

    // A profile with an account is no guest: nothing is sent, the caller hears an error.
    ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "someone")), VantrelManager::kRESULT_TYPE::Success);
    std::vector<Call> calls;
    Net().ReqConnectUser(kLOGIN_TYPE::Vantrel, Recorder(calls));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError && calls[0].IsNone);

    // A binding that fails: the answer comes a frame later, still nothing sent.
    platform::VantrelSDK::Settings guest = PublisherAccount("vt-user", "vt-token");
    // Without an account this profile counts as a guest, so the request gets as far as the
    // binding, which fails until BindSucceeds is set further down.
    ASSERT_EQ(PublisherSignIn(guest), VantrelManager::kRESULT_TYPE::Success);
    calls.clear();
    Net().ReqConnectUser(kLOGIN_TYPE::Vantrel, Recorder(calls));
    EXPECT_TRUE(calls.empty());
    Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError && calls[0].IsNone);

    // A success without a bound user id is refused too.
    guest.BindSucceeds = true;
    guest.BoundProfile.account = "linked";
    guest.BoundToken = "vt-bound";
    // Each change to `guest` is followed by a new sign-in, which hands the changed settings to the
    // publisher.
    ASSERT_EQ(PublisherSignIn(guest), VantrelManager::kRESULT_TYPE::Success);
    calls.clear();
    Net().ReqConnectUser(kLOGIN_TYPE::Vantrel, Recorder(calls));
    Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError);
    EXPECT_TRUE(m_Network.Sent().empty());

    guest.BoundProfile.user_id = "vt-bound-user";
    ASSERT_EQ(PublisherSignIn(guest), VantrelManager::kRESULT_TYPE::Success);
    m_Network.Reply(R"({"userInfo": {"userId": "player-1", "nickname": "Linked"}})", "/connectUser");
    calls.clear();
    Net().ReqConnectUser(kLOGIN_TYPE::Vantrel, Recorder(calls));
    Frame();
    // This is the fourth attempt to link and the first to reach the network.
    ASSERT_EQ(m_Network.Sent().size(), 1u);
    const platform::HttpRequest link = m_Network.Sent()[0];
    // A link carries the session token and no user ticket. The account is proved by the token and
    // id that the binding returned, not by the vt-token and vt-user of the sign-in.
    EXPECT_EQ(HeaderNames(link),
              (std::vector<std::string>{"access-token", "platform-type", "access-type", "vt-access-token", "user-uid"}));
    EXPECT_EQ(ScriptedNetwork::Header(link, "access-token"), "session-1");
    EXPECT_EQ(ScriptedNetwork::Header(link, "access-type"), "vantrel");
    EXPECT_EQ(ScriptedNetwork::Header(link, "vt-access-token"), "vt-bound");
    EXPECT_EQ(ScriptedNetwork::Header(link, "user-uid"), "vt-bound-user");
    // The body stays empty because the headers hold all that identifies the account.
    EXPECT_EQ(*link.Content, "{}");
    ScriptedNetwork::Settle();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].IsError);
    EXPECT_EQ(DataManager::Instance()->UserData()->userInfo->nickname, "Linked");
    EXPECT_FALSE(VantrelManager::Instance()->IsGuest());
}

TEST_F(SignInRequestsTest, SessionRequestsHaveTheirHeadersQueuesAndMerges) {
    DataManager::Instance()->SetAccessToken(std::string("session-1"));
    // One answer serves all rows and holds both parts, so what is gone from the node afterwards
    // shows which part the request consumed.
    const std::string answer = R"({"userInfo": {"userId": "player-1"}, "platformData": {"AOS": {"VERSION": []}}})";
    struct Case {
        const char* Name;
        // The address also identifies the row: comparing it with that of kGET_PLATFORM_DATA picks
        // out the request with its own token and node rules.
        const CF::FunctionData* Entry;
        void (NetworkManager::*Operation)(NetworkManager::OnRequestHandler);
        bool Silent;
        // True where userInfo is taken out of the node and kept in DataManager before the
        // callback.
        bool Merged;
    };
    const Case cases[] = {
        {"platform data", &CF::kGET_PLATFORM_DATA, &NetworkManager::ReqGetPlatformData, false, false},
        {"start-game init", &CF::kSTART_GAME_INIT, &NetworkManager::ReqStartGameInit, false, true},
        {"user init", &CF::kUSER_INIT, &NetworkManager::ReqUserInit, false, true},
        {"session update", &CF::kGAME_SESSION_UPDATE, &NetworkManager::ReqSessionUpdate, true, false},
        {"logout", &CF::kLOGOUT, &NetworkManager::ReqLogout, false, false},
        {"session", &CF::kSESSION, &NetworkManager::ReqSession, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this, data merged by one row would remain for the next: session update follows
        // two merging rows and expects no player data.
        DataManager::Instance()->ResetUserData();
        std::vector<Call> calls;
        (Net().*c.Operation)(Recorder(calls));
        ASSERT_EQ(Pending().size(), 1u);
        const platform::HttpRequest request = Pending().front();
        EXPECT_EQ(request.Url, c.Entry->URL());
        EXPECT_EQ(*request.Content, "{}");
        // A token is set for the whole test, yet the platform data request must go out without
        // one.
        EXPECT_EQ(ScriptedNetwork::Header(request, "access-token"),
                  c.Entry == &CF::kGET_PLATFORM_DATA ? std::nullopt : std::optional<std::string>("session-1"));
        // Read before the answer is given, while the request is still pending; a silent request
        // shows no overlay even then.
        EXPECT_EQ(OverlayShown(), !c.Silent);
        Answer(answer);
        ASSERT_EQ(calls.size(), 1u);
        const platform::JSONNode node = platform::JSONNode::Parse(calls[0].Node);
        EXPECT_EQ(node.HasKey("userInfo"), !c.Merged);
        EXPECT_EQ(DataManager::Instance()->UserData() != nullptr, c.Merged);
        EXPECT_EQ(node.HasKey("platformData"), c.Entry != &CF::kGET_PLATFORM_DATA) << "the platform data is taken out";
    }
    // The callbacks may be absent.
    Net().ReqGetPlatformData(nullptr);
    // A missing handler matters here, when the answer is processed and there is nobody to call.
    Answer("{}");
    Net().ReqSessionUpdate(nullptr);
    Answer("{}");
}

} // namespace
