/*
 * Drives the request manager frame by frame on the scripted network and checks what is sent, when,
 * and what each callback receives. A record from Make goes in through one of the Request calls; an
 * idle manager sends it within the call, otherwise it waits its turn. Answers are either scripted
 * by path beforehand or given by hand with Answer, and frames carry them to the callbacks. Access
 * token, server time and user data live in shared managers, so tests set the values they depend
 * on. The last test replaces the transport with a probe of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/ServerClock.h"
#include "engine/core/Log.h"
#include "client/services/net/NetFixture.h"
#include "support/ScopedZone.h"

namespace {

using CF = CloudFunctionsAPI;
using platform::ScriptedAnswer;

class RequestQueueTest : public NetTest {
protected:
    // Paths in the order of sending, including requests already answered, so a test can compare
    // the whole order at once.
    std::vector<std::string> SentPaths() const {
        std::vector<std::string> paths;
        for (const platform::HttpRequest& request : m_Network.Sent()) paths.push_back(Path(request));
        return paths;
    }
};

// One request is in flight at a time, and the hand-over costs a frame. Frame one delivers answer
// 1, frame two sends the second request, frame three delivers answer 2, so the sent count reads 1,
// 1, 2, 2 from the first call on.
TEST_F(RequestQueueTest, TwoRequestsInOneFrameGoOutOneAfterTheOther) {
    m_Network.Reply(R"({"n": 1})", "/users/startGameInit");
    m_Network.Reply(R"({"n": 2})", "/users/userInit");
    std::vector<int> order;
    Net().Request(Make(CF::kSTART_GAME_INIT), [&](const platform::JSONNode& node, bool) { order.push_back(node["n"].AsInt()); });
    Net().Request(Make(CF::kUSER_INIT), [&](const platform::JSONNode& node, bool) { order.push_back(node["n"].AsInt()); });
    EXPECT_EQ(m_Network.Sent().size(), 1u) << "the first goes out within the call, the second waits";
    EXPECT_EQ(Net().QueuedCount(), 1u);
    EXPECT_TRUE(OverlayShown());

    Frame(); // the first answer arrives and is handed over
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(m_Network.Sent().size(), 1u);
    Frame(); // one frame after the callback the second goes out
    EXPECT_EQ(m_Network.Sent().size(), 2u);
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ScriptedNetwork::Settle();
    EXPECT_FALSE(Net().IsRequesting());
    EXPECT_FALSE(OverlayShown());
}

// Whether the overlay shows depends on the queue as well as on the kind of request. Both requests
// here are silent, yet the second turns the overlay on because it has to wait. No callback is
// given, which the manager accepts.
TEST_F(RequestQueueTest, ASilentRequestBehindAnotherShowsTheOverlayUntilItIsSent) {
    m_Network.Reply("{}", "/game/sessionUpdate");
    m_Network.Reply("{}", "/item/autoChargeState");
    Net().RequestSilence(Make(CF::kGAME_SESSION_UPDATE), nullptr);
    EXPECT_FALSE(OverlayShown()) << "a silent request alone shows nothing";
    Net().RequestSilence(Make(CF::kITEM_AUTO_CHARGE_STATE), nullptr);
    EXPECT_TRUE(OverlayShown()) << "anything queued behind a request in flight shows the overlay";
    Frame();
    EXPECT_FALSE(OverlayShown()) << "hidden when the one in flight has finished";
    Frame();
    EXPECT_EQ(m_Network.Sent().size(), 2u);
    EXPECT_FALSE(OverlayShown()) << "and the silent one is then sent without it";
}

// The callback runs while its own request still occupies the manager, so a request made there is
// queued instead of sent. Frame one runs the callback, frame two sends the new request and frame
// three delivers its answer.
TEST_F(RequestQueueTest, ARequestMadeInACallbackGoesOutOnTheNextFrame) {
    m_Network.Reply("{}", "/users/startGameInit");
    m_Network.Reply("{}", "/users/userInit");
    bool overlayInCallback = false;
    size_t sentInCallback = 0;
    bool second = false;
    Net().Request(Make(CF::kSTART_GAME_INIT), [&](const platform::JSONNode&, bool) {
        EXPECT_FALSE(OverlayShown()) << "hidden before the callback";
        Net().Request(Make(CF::kUSER_INIT), [&](const platform::JSONNode&, bool) { second = true; });
        // Copied out here and checked after the frame. The initial false and 0 would fail those
        // checks if the callback had not run.
        overlayInCallback = OverlayShown();
        sentInCallback = m_Network.Sent().size();
    });
    Frame();
    EXPECT_TRUE(overlayInCallback) << "the request whose callback runs still counts as in flight";
    EXPECT_EQ(sentInCallback, 1u);
    EXPECT_EQ(m_Network.Sent().size(), 1u);
    Frame();
    EXPECT_EQ(m_Network.Sent().size(), 2u);
    Frame();
    EXPECT_TRUE(second);
}

// Blocking acts when a request is handed in, not when it is sent. The one in flight and the one
// already waiting both finish normally, while the third is refused with a warning.
TEST_F(RequestQueueTest, WhileBlockedNewRequestsAreDroppedButQueuedOnesStillGo) {
    std::vector<Call> first, second, dropped;
    Net().Request(Make(CF::kSTART_GAME_INIT), Recorder(first)); // held
    Net().Request(Make(CF::kUSER_INIT), Recorder(second));
    Net().BlockRequest();
    engine::LogCapture log;
    Net().Request(Make(CF::kLOGOUT), Recorder(dropped));
    EXPECT_EQ(log.CountContaining("dropped", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_EQ(Net().QueuedCount(), 1u);

    // Answering the first request also runs on far enough for the next to go out, which is why one
    // is pending again right after.
    Answer("{}");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(Pending().size(), 1u) << "the entry queued before the block is still sent";
    EXPECT_EQ(Path(Pending().front()), "/api/v1/users/userInit");
    Answer("{}");
    EXPECT_EQ(second.size(), 1u);
    // Spare frames, so that a late callback or send would show up in the checks below.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(dropped.empty()) << "a dropped request never calls back";
    EXPECT_EQ(m_Network.Sent().size(), 2u);

    Net().UnblockRequest();
    Net().Request(Make(CF::kLOGOUT), Recorder(dropped));
    // The queue is empty by now, so the request goes out within the call and the count rises from
    // 2 to 3 at once.
    EXPECT_EQ(m_Network.Sent().size(), 3u);
}

// The two requests end differently. The one in flight still gets its callback, a frame later, with
// the error flag and an empty object; the waiting one is discarded without a callback. Code that
// waits for a callback from a queued request therefore gets none after a cancel.
TEST_F(RequestQueueTest, CancelEmptiesTheQueueAndEndsTheSendInFlightWithoutAPopup) {
    Net().CancelRequest(); // idle: nothing to do
    EXPECT_FALSE(Net().IsRequesting());

    std::vector<Call> first, second;
    Net().Request(Make(CF::kSTART_GAME_INIT), Recorder(first));
    Net().Request(Make(CF::kUSER_INIT), Recorder(second));
    Net().CancelRequest();
    EXPECT_EQ(Net().QueuedCount(), 0u);
    EXPECT_TRUE(first.empty()) << "the cancelled send ends at the next frame";
    Frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].IsError);
    EXPECT_EQ(first[0].Node, "{}");
    EXPECT_FALSE(Popup().IsOpen()) << "a cancel shows no popup";
    ScriptedNetwork::Settle();
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(m_Network.Sent().size(), 1u);
}

// Covers the gap between an answer's arrival at the transport and its hand-over to the callback. A
// cancel in that gap cannot turn the success into an error, but it still discards the waiting
// request.
TEST_F(RequestQueueTest, ACancelAfterTheAnswerArrivedOnlyEmptiesTheQueue) {
    std::vector<Call> first, second;
    Net().Request(Make(CF::kSTART_GAME_INIT), Recorder(first));
    Net().Request(Make(CF::kUSER_INIT), Recorder(second));
    // Completes the call without running a frame, so the cancel below comes before the manager has
    // handed the answer over.
    ASSERT_TRUE(m_Network.Transport().ReleaseFirst(ScriptedAnswer::Ok(ScriptedNetwork::Envelope(R"({"ok": true})"))));
    Net().CancelRequest();
    Frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].IsError) << "the answer was complete before the cancel";
    EXPECT_EQ(first[0].Node, R"({"ok":true})");
    ScriptedNetwork::Settle();
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(m_Network.Sent().size(), 1u);
}

// The first request is already in flight and keeps its place. The waiting list changes from
// userInit, logout to session, userInit, logout, so the inserted one is sent second.
TEST_F(RequestQueueTest, AnInsertedRequestGoesBeforeEverythingThatWaits) {
    Net().Request(Make(CF::kSTART_GAME_INIT), nullptr);
    Net().Request(Make(CF::kUSER_INIT), nullptr);
    Net().Request(Make(CF::kLOGOUT), nullptr);
    Net().RequestInsertQueue(Make(CF::kSESSION), nullptr, true);
    for (int i = 0; i < 4; ++i) Answer("{}");
    EXPECT_EQ(SentPaths(), (std::vector<std::string>{"/api/v1/users/startGameInit", "/api/v1/session", "/api/v1/users/userInit",
                                                     "/api/v1/logout"}));
}

// A record holds the token that was current when it was made, however long it waits. The early one
// is sent after the token has changed to "second" and still carries "first"; the logout record,
// made after the change, carries "second".
TEST_F(RequestQueueTest, TheTokenIsTakenWhenTheRecordIsMade) {
    DataManager::Instance()->SetAccessToken(std::string("first"));
    Record early = Make(CF::kSTART_GAME_INIT);
    DataManager::Instance()->SetAccessToken(std::string("second"));
    Net().Request(early, nullptr);
    Net().Request(Make(CF::kLOGOUT), nullptr);
    EXPECT_EQ(ScriptedNetwork::Header(Pending().back(), "access-token"), "first");
    Answer("{}");
    EXPECT_EQ(ScriptedNetwork::Header(Pending().back(), "access-token"), "second") << "login-server entries carry it too";

    // These two entries carry no token even though one is set.
    for (const CF::FunctionData* entry : {&CF::kCONNECT, &CF::kGET_PLATFORM_DATA})
        EXPECT_TRUE(Make(*entry)->m_Request.HeaderValues("access-token").empty()) << entry->API();
}

// The callback must already see the new token and time, because a request it makes takes its token
// at that moment.
TEST_F(RequestQueueTest, AnEnvelopeTokenAndServerTimeAreStoredBeforeTheCallback) {
    DataManager::Instance()->SetAccessToken(std::string("old"));
    constexpr int64_t kSERVER_TIME = 1767225600000;
    m_Network.Script("/users/startGameInit",
                     ScriptedAnswer::Ok(ScriptedNetwork::Envelope(R"({"a": 1})", std::string("new"), kSERVER_TIME)).After(1));
    std::optional<std::string> tokenInCallback;
    int64_t timeInCallback = 0;
    Net().Request(Make(CF::kSTART_GAME_INIT), [&](const platform::JSONNode&, bool isError) {
        EXPECT_FALSE(isError);
        tokenInCallback = DataManager::Instance()->AccessToken();
        timeInCallback = ServerClock::GetUniversalTime();
    });
    // Half a second of frame time passes with the answer. The callback still reads the stamp
    // itself, not the stamp plus 500, as the count starts again when the stamp is stored.
    Frame(0.5f);
    EXPECT_EQ(tokenInCallback, "new");
    EXPECT_EQ(timeInCallback, kSERVER_TIME) << "the count since the stamp restarts with it";
    ScriptedNetwork::Settle();
    Net().Request(Make(CF::kUSER_INIT), nullptr);
    EXPECT_EQ(ScriptedNetwork::Header(Pending().back(), "access-token"), "new");
    Answer("{}");

    // Without a token, or with an empty one, the current token stays.
    for (const char* envelope : {R"({"isSuccess": true, "errorCode": 0, "data": {}, "serverTime": 5})",
                                 R"({"isSuccess": true, "errorCode": 0, "data": {}, "serverTime": 6, "accessToken": ""})"}) {
        m_Network.Script("/users/userInit", ScriptedAnswer::Ok(envelope).After(1));
        Net().Request(Make(CF::kUSER_INIT), nullptr);
        ScriptedNetwork::Settle();
        EXPECT_EQ(DataManager::Instance()->AccessToken(), "new");
    }
    // The time of the second envelope was stored, so the kept token does not come from the
    // envelope being ignored.
    EXPECT_EQ(DataManager::Instance()->ServerDT(), 6);
}

// The message is built from the body node on each call, so a body changed after the record was
// made is sent in its changed form. Setting a key again replaces the value and keeps its position,
// which is why stageId stays first.
TEST_F(RequestQueueTest, PostsCarryTheBodyAsItIsWhenSentAndTheGetCarriesNone) {
    Record empty = Make(CF::kSTART_GAME_INIT);
    platform::HttpRequest message = empty->RequestMessage();
    EXPECT_EQ(message.Method, platform::kHTTP_METHOD::Post);
    EXPECT_EQ(message.Content, "{}");
    EXPECT_EQ(message.ContentType, "application/json; charset=utf-8");

    Record body = Make(CF::kSTAGE_ENTER);
    body->m_BodyNode.Set("stageId", 1);
    body->m_BodyNode.Set("isNPC", false);
    EXPECT_EQ(body->RequestMessage().Content, R"({"stageId":1,"isNPC":false})");
    body->m_BodyNode.Set("stageId", 2);
    EXPECT_EQ(body->RequestMessage().Content, R"({"stageId":2,"isNPC":false})") << "read again on every use";

    platform::HttpRequest get = Make(CF::kAICHAT_GROUP_LIST)->RequestMessage();
    EXPECT_EQ(get.Method, platform::kHTTP_METHOD::Get);
    // A GET has no content at all, as opposed to an empty string or an empty object.
    EXPECT_FALSE(get.Content.has_value());
}

// Unlike a record that merely waits, a copy takes the token current at the time of copying:
// "after", not "before". Of a header added twice, the copy has the first value alone.
TEST_F(RequestQueueTest, ACopyHasTheCurrentTokenEachHeaderOnceAndTheSameBody) {
    DataManager::Instance()->SetAccessToken(std::string("before"));
    Record original = Make(CF::kCONNECT_USER);
    original->AddHeader("platform-type", "vantrel");
    original->AddHeader("platform-type", "again");
    original->AddHeader("user-uid", "u-1");
    original->m_BodyNode.Set("n", 1);
    DataManager::Instance()->SetAccessToken(std::string("after"));
    Record copy = original->Clone();
    EXPECT_EQ(copy->m_Request.HeaderValues("access-token"), std::vector<std::string>{"after"});
    EXPECT_EQ(copy->m_Request.HeaderValues("platform-type"), std::vector<std::string>{"vantrel"});
    EXPECT_EQ(copy->m_Request.HeaderValues("user-uid"), std::vector<std::string>{"u-1"});
    EXPECT_EQ(copy->m_Request.Url, original->m_Request.Url);
    EXPECT_EQ(copy->m_Request.Method, original->m_Request.Method);
    EXPECT_TRUE(copy->m_BodyNode.SameAs(original->m_BodyNode));
    EXPECT_FALSE(copy->IgnoreErrorPopup);
    EXPECT_EQ(&copy->FunctionData(), &CF::kCONNECT_USER);
    // Copying does not add a token to an entry that goes without one.
    EXPECT_TRUE(Make(CF::kCONNECT)->Clone()->m_Request.HeaderValues("access-token").empty());

    // A request that changes the player's data: its key is made with it and kept by every copy.
    Record exchange = Make(CF::kITEM_EXCHANGE);
    const std::vector<std::string> key = exchange->m_Request.HeaderValues(CF::kIDEMPOTENCY_KEY_HEADER);
    ASSERT_EQ(key, std::vector<std::string>{exchange->IdempotencyKey()});
    EXPECT_FALSE(key[0].empty());
    EXPECT_NE(Make(CF::kITEM_EXCHANGE)->IdempotencyKey(), key[0]) << "each request its own";
    // A copy of a copy, as with repeated retries. The key has to stay the same so that a repeated
    // send can be recognised as the same exchange; a new key would make it look like another one.
    Record retry = exchange->Clone()->Clone();
    EXPECT_EQ(retry->m_Request.HeaderValues(CF::kIDEMPOTENCY_KEY_HEADER), key);
    EXPECT_EQ(retry->IdempotencyKey(), key[0]);
    EXPECT_TRUE(copy->m_Request.HeaderValues(CF::kIDEMPOTENCY_KEY_HEADER).empty()) << "an account link only reads";
}

// Missing fields take defaults: an empty object reads as no success, code 0 and data "null". A
// code given as text, "10004", is read as the number. An array, a page of HTML, cut-off JSON and
// an object in place of the success flag give no result.
TEST_F(RequestQueueTest, TheEnvelopeIsReadLeniently) {
    struct Case {
        const char* Body;
        bool Readable;
        bool IsSuccess;
        int Code;
        const char* Data;
    };
    for (const Case& c : {Case{R"({"isSuccess": true, "errorCode": 0, "data": {"a": [1]}, "serverTime": 5})", true, true, 0, R"({"a":[1]})"},
                          Case{R"({"isSuccess": true, "serverTime": 5})", true, true, 0, "null"},
                          Case{R"({"isSuccess": false, "errorCode": "10004"})", true, false, 10004, "null"},
                          Case{"{}", true, false, 0, "null"}, Case{"[1, 2]", false, false, 0, ""},
                          Case{"<html><body>502</body></html>", false, false, 0, ""}, Case{R"({"isSuccess": true, "data": )", false, false, 0, ""},
                          Case{R"({"isSuccess": {"no": 1}})", false, false, 0, ""}}) {
        // Names the body in the failure output, since all cases share the same checks.
        SCOPED_TRACE(c.Body);
        std::optional<NetworkManager::RequestResult> result = NetworkManager::GetPacketResult(c.Body);
        // Fatal on purpose: going on after a mismatch could read a result that is not there. For
        // unreadable bodies the remaining columns are not compared.
        ASSERT_EQ(result.has_value(), c.Readable);
        if (!result) continue;
        EXPECT_EQ(result->isSuccess, c.IsSuccess);
        EXPECT_EQ(result->errorCode, c.Code);
        EXPECT_EQ(result->data, c.Data);
    }
}

// An answer may succeed and still have no data. The callback then gets a null node without the
// error flag, and the user data, reset at the start, stays null instead of becoming an empty
// object.
TEST_F(RequestQueueTest, ASuccessWithoutDataHandsANullNodeThatMergesAsNothing) {
    DataManager::Instance()->ResetUserData();
    m_Network.Script("/users/startGameInit", ScriptedAnswer::Ok(R"({"isSuccess": true, "errorCode": 0, "serverTime": 9})").After(1));
    std::vector<Call> calls;
    Net().ReqStartGameInit(Recorder(calls));
    ScriptedNetwork::Settle();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].IsError);
    EXPECT_EQ(calls[0].Node, "null");
    EXPECT_EQ(DataManager::Instance()->UserData(), nullptr);
}

// Each clock is the stored stamp plus the tick in milliseconds, with an offset for its zone. Two
// frames of 0.25 s give a tick of 0.5 s, so 500 is added; KST adds nine hours, 32400000 ms, on
// top.
TEST_F(RequestQueueTest, TheClocksReadTheServerTimeAndTheCountSinceIt) {
    constexpr int64_t kSTAMP = 1767225600000; // 2026-01-01 00:00 UTC
    DataManager::Instance()->SetServerDT(kSTAMP);
    Frame(0.25f);
    Frame(0.25f);
    ASSERT_FLOAT_EQ(GameManager::Instance()->GetTick(), 0.5f);
    EXPECT_EQ(ServerClock::GetUniversalTime(), kSTAMP + 500);
    EXPECT_EQ(ServerClock::GetKST(), kSTAMP + 500 + 32400000);
    {
        // In this zone notation the sign is reversed: -9 means nine hours ahead of UTC, so local
        // time equals KST.
        ScopedZone zone("KST-9");
        EXPECT_EQ(ServerClock::GetLocalCurrentTime(), kSTAMP + 500 + 32400000);
    }
    {
        // The stamp falls in January, outside the daylight-saving span from March to November, so
        // the offset is five hours and not four.
        ScopedZone zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(ServerClock::GetLocalCurrentTime(), kSTAMP + 500 - 5 * 3600000);
        EXPECT_EQ(ServerClock::GetKST(), kSTAMP + 500 + 32400000) << "the zone does not move the other clocks";
    }
    // The tick's fraction of a millisecond rounds.
    Frame(0.0006f);
    // The tick is now 0.5006 s, or 500.6 ms, which rounds to 501; cutting off the fraction would
    // give 500.
    EXPECT_EQ(ServerClock::GetUniversalTime(), kSTAMP + 501);
}

} // namespace

namespace {

// Keeps the time-out each send was given and fails it at once.
class TimeoutProbe final : public platform::HttpTransport {
public:
    // Completes the call before returning, so no real time has to pass for a time-out.
    void Start(std::shared_ptr<platform::HttpCall> call) override {
        Timeouts.push_back(call->Options().TimeoutSeconds);
        call->Complete(platform::HttpResponse::Failure(platform::kHTTP_OUTCOME::TimedOut, "probe"));
    }
    std::vector<double> Timeouts;
};

// The first send finds no configuration row and uses the built-in value. The second comes after
// the row is loaded and uses 12.5, the first entry of its list, leaving the 3 unused.
TEST_F(RequestQueueTest, TheSendTimeOutIsTheRowsFirstValueOrThirtySeconds) {
    // Held here as well as by the manager, so the recorded values can be read at the end.
    auto probe = std::make_shared<TimeoutProbe>();
    NetworkManager::SetTransport(probe);
    std::vector<Call> calls;
    Net().RequestSilence(Make(CF::kGET_PLATFORM_DATA), Recorder(calls));
    ScriptedNetwork::Settle();
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Loading_Timeout", "ConfigValue": [{"Value": 12.5}, {"Value": 3}]}])"}});
    // The first time-out has opened the popup although the request was silent. With no cancel
    // callback set, touching cancel just closes it, and the hide clip must end before the next
    // failure opens it again.
    Popup().m_OnCancelCallback = nullptr;
    Popup().OnTouchCancel();
    FinishHideClip();
    Net().RequestSilence(Make(CF::kGET_PLATFORM_DATA), Recorder(calls));
    ScriptedNetwork::Settle();
    // The exact list also shows that each request was sent once, with no automatic repeat after
    // the time-out.
    EXPECT_EQ(probe->Timeouts, (std::vector<double>{NetworkManager::kTIMEOUT_LOCAL, 12.5}));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].IsError && calls[1].IsError);
    EXPECT_EQ(PopupMessage(), TextManager::Instance()->GetLocalText(3)) << "the row's code names the retry text";
}

} // namespace
