/*
 * Feeds scripted server answers through the request layer and checks what the player sees and what
 * the caller's callback receives. A request goes from Make through Net().Request to m_Network,
 * which plays back the answer scripted for its path; Settle or Frame then moves time on until the
 * callbacks have been recorded. The error popup and singletons such as DataManager are shared
 * state, so a popup has to be answered and its hide clip finished before a check can rely on a
 * closed one. The later tests look at the logged text, the header conversion and the popup's own
 * forms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/LoginFullPopup.h"
#include "client/services/net/MaintenancePopup.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "client/app/SceneLoader.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "client/foundation/ui/ToastMessage.h"
#include "engine/core/Log.h"
#include "client/services/net/NetFixture.h"

namespace {

using CF = CloudFunctionsAPI;
using platform::kHTTP_OUTCOME;
using platform::ScriptedAnswer;

class ErrorHandlingTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // These texts reach the player as toasts: error code 11603 shows text 346115, 11605 shows
        // 346116 and 11600 shows 346125. Distinct wording lets a test tell from the toast which
        // action ran.
        LoadTexts({{346115, "Try again shortly."}, {346116, "No chats left."}, {346125, "Words not allowed."}});
    }
    // Collects texts in child order, skipping children that are inactive or carry no ToastMessage,
    // so back() is the last active toast on the canvas. Without a canvas the list is empty, which
    // a test reads as "no toast shown".
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    // Sends one request answered by `answer` and runs it to its end.
    std::vector<Call> SendOne(ScriptedAnswer answer, bool ignoreErrorPopup = false) {
        // The recorder writes into this local list, so it covers the calls made up to the end of
        // Settle. A test that confirms a retry afterwards keeps a list of its own, because the
        // retry calls the same callback again.
        std::vector<Call> calls;
        m_Network.Script("/users/startGameInit", answer.After(1));
        Record record = Make(CF::kSTART_GAME_INIT);
        record->IgnoreErrorPopup = ignoreErrorPopup;
        Net().Request(record, Recorder(calls));
        ScriptedNetwork::Settle();
        return calls;
    }
    // The code travels inside the body of a normal HTTP answer, so the failure shows up when the
    // envelope is read and not from the status.
    static ScriptedAnswer ServerError(int code) { return ScriptedAnswer::Ok(ScriptedNetwork::ErrorEnvelope(code)); }
};

// Runs one request per table row and compares the callback and the popup with that row. Each pass
// ends with the popup closed, because an error that arrives while one is open waits instead of
// being shown.
TEST_F(ErrorHandlingTest, EachOutcomeGetsItsFeedbackAndTheCallbackItsFlag) {
    // LoadedTimeout picks the config tables loaded for the pass. TwoButtons and Message are
    // compared when Popup is true, so the success row leaves them at false and empty.
    struct Case {
        const char* Name;
        ScriptedAnswer Answer;
        bool LoadedTimeout;
        bool IsError;
        bool Popup;
        bool TwoButtons;
        std::string Message;
    };
    // The text itself is valid JSON that reports success. Clearing BodyComplete is what makes it a
    // failure, so this row proves that the flag is looked at and not just the parse result.
    ScriptedAnswer cut = ScriptedAnswer::Ok(R"({"isSuccess": true, "data": {"a": 1}})");
    cut.BodyComplete = false;
    // Combines an error status with an incomplete body. The popup is expected to show code 0
    // rather than 502, so the cut body takes precedence over the status.
    ScriptedAnswer cutServerError = ScriptedAnswer::Ok("oops", 502);
    cutServerError.BodyComplete = false;
    const std::string retry = TextManager::Instance()->GetLocalText(1204);
    // An empty text would let the message comparisons below pass against a blank popup, so the
    // test stops here without one.
    ASSERT_FALSE(retry.empty());
    // Two buttons go with failures that offer a retry: no connection, a time-out, or a 200 whose
    // body can't be used. An answer that carries an error status or an error code gets one button
    // and the text for that code, or "ERROR : 418" when the code has no text.
    const Case cases[] = {
        {"transport failure", ScriptedAnswer::Failure(kHTTP_OUTCOME::TransportFailed, "refused"), false, true, true, true, retry},
        {"time-out before the tables", ScriptedAnswer::Failure(kHTTP_OUTCOME::TimedOut, "slow"), false, true, true, true, retry},
        {"time-out after the tables", ScriptedAnswer::Failure(kHTTP_OUTCOME::TimedOut, "slow"), true, true, true, true,
         TextManager::Instance()->GetLocalText(3)},
        {"status 500", ScriptedAnswer::Ok("<html>boom</html>", 500), false, true, true, false,
         TextManager::Instance()->GetServerErrorText(500)},
        {"status 404", ScriptedAnswer::Ok("", 404), false, true, true, false, TextManager::Instance()->GetServerErrorText(404)},
        {"status 418 without a text", ScriptedAnswer::Ok("", 418), false, true, true, false, "ERROR : 418"},
        {"a cut error body", cutServerError, false, true, true, false, "ERROR : 0"},
        {"HTML with 200", ScriptedAnswer::Ok("<html>hello</html>"), false, true, true, true, retry},
        {"a cut body with 200", cut, false, true, true, true, retry},
        {"isSuccess false", ServerError(300), false, true, true, false, TextManager::Instance()->GetServerErrorText(300)},
        {"success", ScriptedAnswer::Ok(ScriptedNetwork::Envelope(R"({"a": 1})")), false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With the Loading_Timeout row loaded a time-out shows text 3, without it text 1204.
        // Tables are loaded on each pass so that a row doesn't depend on what the one before it
        // needed.
        if (c.LoadedTimeout) {
            LoadBundles({{kCONFIG, R"([{"ConfigKey": "Loading_Timeout", "ConfigValue": [{"Value": 5}, {"Value": 3}]}])"}});
        } else {
            LoadBundles({});
        }
        std::vector<Call> calls = SendOne(c.Answer);
        // The callback has already run once although nobody has touched the popup: the caller
        // hears of the failure straight away, not after the player's choice.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].IsError, c.IsError);
        // On success the callback gets the content of the envelope's data, not the envelope. On
        // failure it gets an empty object.
        EXPECT_EQ(calls[0].Node, c.IsError ? "{}" : R"({"a":1})");
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Popup().IsOpen(), c.Popup);
        if (c.Popup) {
            EXPECT_EQ(TwoButtons(), c.TwoButtons);
            EXPECT_EQ(PopupMessage(), c.Message);
            Popup().m_OnCancelCallback = nullptr; // close without going to the title
            Popup().OnTouchCancel();
            FinishHideClip();
            EXPECT_FALSE(Popup().IsOpen());
            EXPECT_FALSE(Popup().GetSceneObject()->ActiveSelf());
        }
    }
    // Checked after the whole table, so it covers each row: neither showing an error nor closing
    // its popup with the cancel callback cleared may restart the game.
    EXPECT_EQ(Restarts(), 0);
}

// Some error codes have an action of their own. IgnoreErrorPopup silences the general popup but
// not these actions, so 11603 still shows its toast with the flag set.
TEST_F(ErrorHandlingTest, CodeActionsRunAlsoWhenPopupsAreSuppressed) {
    std::vector<Call> calls = SendOne(ServerError(11603), true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError);
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{"Try again shortly."});
    EXPECT_FALSE(Popup().IsOpen());

    calls = SendOne(ServerError(11600));
    // Earlier toasts may still be active at this point, so the newest is compared instead of the
    // whole list.
    EXPECT_EQ(ShownToasts().back(), "Words not allowed.");
    calls = SendOne(ServerError(11605));
    EXPECT_EQ(ShownToasts().back(), "No chats left.");

    // Suppressed popups stay suppressed for codes without an action.
    calls = SendOne(ServerError(300), true);
    EXPECT_TRUE(calls[0].IsError);
    EXPECT_FALSE(Popup().IsOpen());

    calls = SendOne(ServerError(10004));
    EXPECT_TRUE(calls[0].IsError) << "the callback runs after the action";
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<MaintenancePopup>());
    EXPECT_FALSE(Popup().IsOpen()) << "the maintenance notice and nothing else";
    EXPECT_EQ(Restarts(), 0);
}

// Follows a refused login all the way round: code 10015 swaps the sign-in popup for the queue, and
// a granted place closes the queue and starts the sign-in again.
TEST_F(ErrorHandlingTest, AFullLoginClosesTheSignInAndOpensTheQueueWhichLeadsBack) {
    // The popup has to exist beforehand, otherwise its absence after the error would prove
    // nothing.
    ASSERT_TRUE(PrefabCreator::CreateSUI<LoginFullPopup>());
    SendOne(ServerError(10015));
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<LoginFullPopup>());
    QueuePopup* queue = UIInstanceManager::Instance()->GetObject<QueuePopup>();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->ServerURL(), CF::kLOGIN_WAITING.URL());
    // The grant is handed to the popup directly, so the test needs no answer from the queue
    // server.
    QueuePopup::LoginGrantedData grant;
    grant.ticketId = "queue-ticket";
    queue->UpdateLogin(grant);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
    // The sign-in opened again: its one-shot that opens the title screen waits for the publisher.
    EXPECT_EQ(PlatformManager::Instance()->Platform()->SignInCallbackCount(), 1u);
}

// These codes leave one way on: the player confirms and the game restarts at the title. Code 10006
// also forgets the login type.
TEST_F(ErrorHandlingTest, FatalCodesReturnToTheTitleWhenConfirmed) {
    for (int code : {10000, 10006, 10032}) {
        SCOPED_TRACE(code);
        // Set again for each code because 10006 resets it to None. Without this the 10032 pass
        // would start from None and fail its check for Guest.
        DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Guest);
        // The count keeps growing over the loop, so each pass compares with its own starting
        // value.
        const int restarts = Restarts();
        SendOne(ServerError(code));
        ASSERT_TRUE(Popup().IsOpen());
        EXPECT_FALSE(TwoButtons());
        EXPECT_EQ(PopupMessage(), TextManager::Instance()->GetServerErrorText(code));
        // Read before the confirm, which shows that 10006 clears the login type when the error
        // arrives and not when the popup is answered.
        EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, code == 10006 ? kLOGIN_TYPE::None : kLOGIN_TYPE::Guest);
        EXPECT_EQ(Restarts(), restarts) << "nothing happens before the player confirms";
        Popup().OnTouchConfirm();
        EXPECT_EQ(Restarts(), restarts + 1);
        FinishHideClip();
        // A restart is refused while the last one's title load runs.
        for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
    }
}

// Traces the queue order around a retry. startGameInit fails, userInit goes out while the popup is
// open, and logout queues behind it; confirming puts a copy of startGameInit ahead of logout. The
// sending order is therefore startGameInit, userInit, startGameInit, logout.
TEST_F(ErrorHandlingTest, ARetryGoesFirstAndCallsTheSameCallbackAgain) {
    std::vector<Call> calls, behind;
    m_Network.Script("/users/startGameInit", ScriptedAnswer::Failure(kHTTP_OUTCOME::TransportFailed, "reset").After(1));
    Net().Request(Make(CF::kSTART_GAME_INIT), Recorder(calls));
    Net().Request(Make(CF::kUSER_INIT), Recorder(behind)); // held
    Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].IsError);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_TRUE(TwoButtons());
    Frame();
    // What waited behind is not held back by the popup.
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending().front()), "/api/v1/users/userInit");
    Net().Request(Make(CF::kLOGOUT), nullptr); // queued behind userInit

    // Scripted before the confirm so that the copy finds an answer when it is sent. The content
    // differs from the empty object of the failure, so the second call can be told from the first.
    m_Network.Reply(R"({"retried": true})", "/users/startGameInit");
    Popup().OnTouchConfirm();
    // The two are the copy and the logout. userInit is already on its way and isn't counted.
    EXPECT_EQ(Net().QueuedCount(), 2u);
    Answer("{}"); // userInit succeeds while the popup is still closing
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_FALSE(behind[0].IsError) << "the caller behind sees a success after the failure";
    ScriptedNetwork::Settle();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].IsError);
    EXPECT_EQ(calls[1].Node, R"({"retried":true})");
    const std::vector<platform::HttpRequest> sent = m_Network.Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(Path(sent[2]), "/api/v1/users/startGameInit") << "the copy goes before the logout that waited";
    EXPECT_EQ(Path(sent[3]), "/api/v1/logout");
    EXPECT_EQ(Restarts(), 0);

    // Cancelling the retry popup goes back to the title.
    Answer("{}");
    // The first popup has to be fully gone, because a new error would otherwise wait behind it and
    // the cancel below would answer the wrong popup.
    FinishHideClip();
    SendOne(ScriptedAnswer::Failure(kHTTP_OUTCOME::TransportFailed, "reset"));
    ASSERT_TRUE(Popup().IsOpen());
    Popup().OnTouchCancel();
    EXPECT_EQ(Restarts(), 1);
}

// Two requests fail one after the other. The second error must not overwrite the first popup, or
// the player would lose the chance to retry; it is kept and shown once the first has closed.
TEST_F(ErrorHandlingTest, ALaterErrorWaitsUntilTheFirstPopupHasClosed) {
    std::vector<Call> first, second;
    m_Network.Script("/users/startGameInit", ScriptedAnswer::Failure(kHTTP_OUTCOME::TransportFailed, "reset").After(1));
    m_Network.Script("/users/userInit", ServerError(300).After(1));
    Net().Request(Make(CF::kSTART_GAME_INIT), Recorder(first));
    Net().Request(Make(CF::kUSER_INIT), Recorder(second));
    ScriptedNetwork::Settle();
    ASSERT_EQ(second.size(), 1u);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_TRUE(TwoButtons()) << "the retry keeps its buttons";
    EXPECT_EQ(PopupMessage(), TextManager::Instance()->GetLocalText(1204));
    // The shown popup isn't part of this count, which holds the code 300 error alone.
    EXPECT_EQ(Popup().WaitingCount(), 1u);

    m_Network.Reply("{}", "/users/startGameInit");
    Popup().OnTouchConfirm();
    Popup().OnTouchConfirm(); // a second tap while it closes does nothing more
    FinishHideClip();
    ScriptedNetwork::Settle();
    // One call for the failure and one for the retry's success. Had the second tap taken effect, a
    // third would be here.
    EXPECT_EQ(first.size(), 2u) << "one retry";
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_FALSE(TwoButtons());
    EXPECT_EQ(PopupMessage(), TextManager::Instance()->GetServerErrorText(300));
    Popup().OnTouchConfirm();
    FinishHideClip();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Popup().WaitingCount(), 0u);
}

// Each value that must stay out of the log begins with "secret", so a single search covers the
// session token, the headers and the receipt fields. The uid, the shopId and the answer's content
// must still be readable.
TEST_F(ErrorHandlingTest, TheLogsMaskTokensTicketsAndReceipts) {
    DataManager::Instance()->SetAccessToken(std::string("secret-session"));
    Record record = Make(CF::kSHOP_PURCHASE);
    record->AddHeader("vt-access-token", "secret-publisher");
    record->AddHeader("user-ticket", "secret-ticket");
    record->AddHeader("fb-access-token", "secret-cloud");
    record->AddHeader("user-uid", "visible-uid");
    // The purchase fields sit one level down in the body, so masking has to reach nested objects
    // as well as the top level.
    platform::JSONNode receipt = platform::JSONNode::NewObject();
    receipt.Set("platform", "Vantrel");
    receipt.Set("purchaseToken", "secret-purchase");
    receipt.Set("receipt-data", "secret-receipt");
    record->m_BodyNode.Set("receipt", receipt);
    record->m_BodyNode.Set("shopId", 7);
    m_Network.Script("/shop/purchase", ScriptedAnswer::Ok(ScriptedNetwork::Envelope(R"({"bought": 7})")).After(1));
    // Has to exist before the request is made, as the request line is among the entries checked.
    // It stays in place for the failing request at the end of the test.
    engine::LogCapture log;
    Net().Request(record, nullptr);
    ScriptedNetwork::Settle();
    std::string all;
    for (const engine::LogEntry& entry : log.Entries()) all += entry.Message + "\n";
    EXPECT_EQ(all.find("secret"), std::string::npos) << all;
    EXPECT_NE(all.find(CF::kSHOP_PURCHASE.URL() + "] request "), std::string::npos) << all;
    EXPECT_NE(all.find("visible-uid"), std::string::npos);
    EXPECT_NE(all.find("\"shopId\": 7"), std::string::npos);
    EXPECT_NE(all.find(CF::kSHOP_PURCHASE.URL() + "] respond "), std::string::npos);
    EXPECT_NE(all.find("\"bought\": 7"), std::string::npos);
    EXPECT_EQ(receipt["purchaseToken"].Value(), "secret-purchase") << "the body sent is not touched";
    EXPECT_EQ(m_Network.Sent().back().HeaderValues("vt-access-token"), std::vector<std::string>{"secret-publisher"});

    SendOne(ServerError(300));
    EXPECT_TRUE(log.Contains("] respond ") && log.Contains(" ERROR_CODE 300"));
}

TEST_F(ErrorHandlingTest, HeaderTextsBecomeAnObjectWithLaterLinesWinning) {
    // One input holds the awkward cases together: both line endings, a blank line, spaces around
    // name and value, a line without a colon, a value with colons of its own and a repeated name.
    const std::string json =
        CloudFunctionLogger::ConvertHeaderToJson("access-token: abc\r\n\r\nplatform-type :  vantrel \nno colon here\n"
                                                 "url: https://x.example:443/a\nplatform-type: again\n");
    platform::JSONNode node = platform::JSONNode::Parse(json);
    // The blank line and the line without a colon leave no key, and the repeated platform-type
    // appears once.
    EXPECT_EQ(node.Keys(), (std::vector<std::string>{"access-token", "platform-type", "url"}));
    EXPECT_EQ(node["access-token"].Value(), CloudFunctionLogger::kMASK);
    EXPECT_EQ(node["platform-type"].Value(), "again");
    EXPECT_EQ(node["url"].Value(), "https://x.example:443/a") << "split at the first colon only";
    EXPECT_NE(json.find('\n'), std::string::npos) << "indented";
    // The headers that prove who sends them never show, however they are spelt.
    for (const char* name : {"access-token", "vt-access-token", "fb-access-token", "FB-Access-Token", "user-ticket", "Authorization", "cookie"}) {
        const platform::JSONNode masked = platform::JSONNode::Parse(CloudFunctionLogger::ConvertHeaderToJson(std::string(name) + ": secret-value\n"));
        // Looked up by the spelling that was sent: the name is matched without regard to case but
        // written out unchanged.
        EXPECT_EQ(masked[name].Value(), CloudFunctionLogger::kMASK) << name;
    }
    EXPECT_EQ(platform::JSONNode::Parse(CloudFunctionLogger::ConvertHeaderToJson("user-uid: visible\n"))["user-uid"].Value(), "visible");
    // Each part is padded to a fixed width, so hour 3 becomes 03 and 7 milliseconds become 007.
    // The date is left out.
    EXPECT_EQ(CloudFunctionLogger::LogTime(*platform::DateTime::FromParts(2026, 1, 2, 3, 4, 5, 7)), "03:04:05.007");
}

// Calls the popup directly, without a request. A code with one callback gives the one-button form;
// a message with two callbacks gives the two-button form.
TEST_F(ErrorHandlingTest, ThePopupFormsSetTheirRowsAndActions) {
    int confirmed = 0, cancelled = 0;
    Popup().UpdateUI(418, [&] { ++confirmed; });
    EXPECT_TRUE(Popup().GetSceneObject()->ActiveSelf());
    EXPECT_EQ(PopupMessage(), "ERROR : 418") << "a code without a server-error text";
    EXPECT_TRUE(Popup().m_ObjectOfOneButton->ActiveSelf());
    EXPECT_FALSE(TwoButtons());
    Popup().OnTouchConfirm();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(Popup().GetSceneObject()->ActiveSelf()) << "it stays until the hide clip ends";
    FinishHideClip();
    EXPECT_FALSE(Popup().GetSceneObject()->ActiveSelf());

    Popup().UpdateUI("message", [&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_TRUE(TwoButtons());
    EXPECT_FALSE(Popup().m_ObjectOfOneButton->ActiveSelf());
    Popup().OnTouchCancel();
    EXPECT_EQ(cancelled, 1);
    // Still 1 from the first form, so cancelling ran the cancel callback alone.
    EXPECT_EQ(confirmed, 1);
    FinishHideClip();
    EXPECT_FALSE(Popup().IsOpen());
}

} // namespace
