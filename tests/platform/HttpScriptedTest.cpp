/*
 * Tests HttpClient with a scripted transport in place of the network, so each test fixes both the
 * outcome and its timing. A test queues answers on the transport, sends through the client, and
 * then reads the call or what its callback received. A plain answer ends the call inside Send(),
 * After(n) delays it by n calls of Drain(), and Held() keeps it open until Release() or a cancel.
 * The callback is queued when the call ends and runs in a later Drain(). The last test needs no
 * transport and covers body encoding and header lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/MainThreadDispatcher.h"
#include "platform/Http.h"
#include "platform/ScriptedHttpTransport.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::kHTTP_METHOD;
using platform::kHTTP_OUTCOME;
using platform::ScriptedAnswer;
using platform::ScriptedHttpTransport;

class HttpScriptedTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThreadDispatcher::Clear(); }
    void TearDown() override { engine::MainThreadDispatcher::Clear(); }

    // Must stay above m_Client, whose initializer uses it. The test keeps this pointer to script
    // answers and inspect the requests sent.
    std::shared_ptr<ScriptedHttpTransport> m_Transport = std::make_shared<ScriptedHttpTransport>();
    HttpClient m_Client{m_Transport};
};

TEST_F(HttpScriptedTest, AnswersArriveAfterTheirFramesThroughTheDispatcher) {
    // After(2) uses up two Drain() calls: the first leaves the call open, the second ends it, and
    // a third is needed to run the callback.
    m_Transport->Answer("/api/v1/items/buy", ScriptedAnswer::Ok(R"({"isSuccess":true})").After(2));
    HttpRequest request(kHTTP_METHOD::Post, "https://server.example/api/v1/items/buy");
    request.AddHeader("access-token", "t1");
    request.AddHeader("x-multi", "a");
    request.AddHeader("X-Multi", "b");
    request.SetTextContent(R"({"itemId":5})", "application/json");

    std::optional<HttpResponse> delivered;
    auto call = m_Client.Send(request, [&](const HttpResponse& response) { delivered = response; });
    EXPECT_FALSE(call->IsDone());
    engine::MainThreadDispatcher::Drain();
    EXPECT_FALSE(call->IsDone());
    engine::MainThreadDispatcher::Drain();
    EXPECT_TRUE(call->IsDone());
    // The call ended during the Drain() just before, so a callback queued while draining is left
    // for the next round.
    EXPECT_FALSE(delivered) << "the callback waits for the next frame";
    engine::MainThreadDispatcher::Drain();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->Outcome, kHTTP_OUTCOME::Completed);
    EXPECT_EQ(delivered->Status, 200);
    EXPECT_TRUE(delivered->BodyComplete);
    EXPECT_EQ(delivered->Body, R"({"isSuccess":true})");

    auto seen = m_Transport->Requests();
    // Fatal on purpose: the checks below index the first element.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Method, kHTTP_METHOD::Post);
    // The two values were added under names that differ in case, yet they are found together and
    // in the order they were added.
    EXPECT_EQ(seen[0].HeaderValues("X-MULTI"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen[0].HeaderValues("access-token"), std::vector<std::string>{"t1"});
    EXPECT_EQ(seen[0].Content, R"({"itemId":5})");
    EXPECT_EQ(seen[0].ContentType, "application/json; charset=utf-8");
}

TEST_F(HttpScriptedTest, EveryOutcomeReachesTheCallerWithItsReason) {
    struct Case {
        ScriptedAnswer Answer;
        kHTTP_OUTCOME Outcome;
        int Status;
        bool BodyComplete;
        const char* Body;
    };
    // Starts from a good answer and marks its body as cut short. The expected body is empty, not
    // "partial", because an incomplete body is withheld from the caller.
    ScriptedAnswer truncated = ScriptedAnswer::Ok("partial");
    truncated.BodyComplete = false;
    truncated.Error = "connection reset";
    const Case cases[] = {
        {ScriptedAnswer::Failure(kHTTP_OUTCOME::TransportFailed, "connection refused"), kHTTP_OUTCOME::TransportFailed, 0, false, ""},
        {ScriptedAnswer::Failure(kHTTP_OUTCOME::TimedOut, "timed out"), kHTTP_OUTCOME::TimedOut, 0, false, ""},
        {ScriptedAnswer::Ok("<html>down</html>", 500), kHTTP_OUTCOME::Completed, 500, true, "<html>down</html>"},
        {truncated, kHTTP_OUTCOME::Completed, 200, false, ""},
    };
    for (const auto& c : cases) {
        // An empty address matches whichever request comes next. One answer is queued and used up
        // per round, so the rows do not affect each other.
        m_Transport->Answer("", c.Answer);
        auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, "http://127.0.0.1/x"));
        ASSERT_TRUE(call->IsDone());
        const HttpResponse& r = call->Response();
        EXPECT_EQ(r.Outcome, c.Outcome);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.BodyComplete, c.BodyComplete);
        EXPECT_EQ(r.Body, c.Body);
        EXPECT_EQ(r.Error, c.Answer.Error);
    }
}

TEST_F(HttpScriptedTest, AnswersAreMatchedByAddressThenHandlerThenFail) {
    // The answers are queued out of order on purpose. A request takes the oldest answer that fits
    // its address, so the second /b skips nothing of its own and gets "b2" while "a1" keeps
    // waiting.
    m_Transport->Answer("/b", ScriptedAnswer::Ok("b1"));
    m_Transport->Answer("/a", ScriptedAnswer::Ok("a1"));
    m_Transport->Answer("/b", ScriptedAnswer::Ok("b2"));
    // Asked only when no queued answer fits. Returning nullopt declines the request, which then
    // fails.
    m_Transport->SetHandler([](const HttpRequest& request) -> std::optional<ScriptedAnswer> {
        if (request.Url.ends_with("/echo")) return ScriptedAnswer::Ok(request.Content.value_or("none"));
        return std::nullopt;
    });
    // Reads the response right after Send(), which works because these answers are not held. The
    // body is returned as a copy, since the call itself may end with this statement.
    auto body = [&](const char* url) { return m_Client.Send(HttpRequest(kHTTP_METHOD::Get, url))->Response().Body; };
    EXPECT_EQ(body("http://h/b"), "b1");
    EXPECT_EQ(body("http://h/b"), "b2");
    EXPECT_EQ(body("http://h/a"), "a1");
    EXPECT_EQ(m_Transport->QueuedAnswers(), 0u);
    EXPECT_EQ(body("http://h/echo"), "none");

    auto unmatched = m_Client.Send(HttpRequest(kHTTP_METHOD::Post, "http://h/other"));
    EXPECT_EQ(unmatched->Response().Outcome, kHTTP_OUTCOME::TransportFailed);
    // The error names the method and address, so a forgotten answer is easy to find.
    EXPECT_NE(unmatched->Response().Error.find("POST http://h/other"), std::string::npos);
    // Three queued answers, one from the handler and one unmatched: failed requests are counted
    // too.
    EXPECT_EQ(m_Transport->RequestCount(), 5u);
}

TEST_F(HttpScriptedTest, CancelEndsAHeldCallAtOnceAndTheLateAnswerIsDropped) {
    m_Transport->Answer("", ScriptedAnswer::Ok("late").Held());
    std::optional<HttpResponse> delivered;
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, "http://h/slow"),
                              [&](const HttpResponse& response) { delivered = response; });
    EXPECT_FALSE(call->IsDone());
    EXPECT_EQ(m_Transport->HeldCount(), 1u);
    call->Cancel();
    EXPECT_TRUE(call->IsDone());
    EXPECT_TRUE(call->IsCancelRequested());
    EXPECT_EQ(call->Response().Outcome, kHTTP_OUTCOME::Cancelled);
    // The answer now arrives for a call that has already ended. The first ending stands, so the
    // outcome remains Cancelled.
    m_Transport->Release();
    EXPECT_EQ(call->Response().Outcome, kHTTP_OUTCOME::Cancelled);
    engine::MainThreadDispatcher::Drain();
    // Cancelling does not suppress the callback; the caller is still told, with the outcome
    // Cancelled.
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->Outcome, kHTTP_OUTCOME::Cancelled);
    EXPECT_EQ(engine::MainThreadDispatcher::Drain(), 0) << "the callback runs once";
}

TEST_F(HttpScriptedTest, ReleasingHeldCallsAndCancellingAll) {
    m_Transport->Answer("/one", ScriptedAnswer::Ok("1").Held());
    m_Transport->Answer("/two", ScriptedAnswer::Ok("2").Held());
    auto one = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, "http://h/one"));
    // Only /one has been sent at this point, so the answer for /two stays queued and still holds
    // its call later.
    m_Transport->Release();
    EXPECT_EQ(one->Response().Body, "1");

    auto two = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, "http://h/two"));
    m_Client.CancelAll();
    EXPECT_EQ(two->Response().Outcome, kHTTP_OUTCOME::Cancelled);
    EXPECT_EQ(one->Response().Body, "1") << "a finished call is left alone";
}

TEST(HttpRequestTest, FormAndTextBodies) {
    HttpRequest form(kHTTP_METHOD::Post, "http://h/form");
    form.SetFormContent({{"name", "a b&c"}, {"kr", "한"}, {"safe", "-_.~"}});
    // A blank turns into a plus sign, the ampersand is escaped so that it cannot split the pair,
    // and the Korean letter is escaped as its three UTF-8 bytes. The four marks in "safe" stay as
    // they are.
    EXPECT_EQ(form.Content, "name=a+b%26c&kr=%ED%95%9C&safe=-_.~");
    EXPECT_EQ(form.ContentType, "application/x-www-form-urlencoded");

    HttpResponse response;
    response.Headers = {{"Content-Type", "text/plain"}, {"set-cookie", "a"}, {"Set-Cookie", "b"}};
    EXPECT_EQ(response.Header("content-type"), "text/plain");
    // With repeated headers the first one in the list wins.
    EXPECT_EQ(response.Header("SET-COOKIE"), "a");
    EXPECT_FALSE(response.Header("missing"));
}
