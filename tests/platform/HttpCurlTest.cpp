/*
 * Runs HttpClient with its curl transport against real servers on the loopback interface and
 * checks what comes back for different kinds of exchange. A test registers handlers, sends a
 * request and blocks in Wait until the call is done, then compares outcome, status, body and error
 * text. Outcome tells whether an HTTP answer arrived, so a 500 is still Completed, while
 * BodyComplete tells whether its body was read whole. Callbacks pass through the static queue of
 * MainThreadDispatcher, which the first fixture therefore clears before and after a test. The TLS
 * tests build their own servers and clients around one shared set of certificates.
 */
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include "engine/core/MainThreadDispatcher.h"
#include "platform/Http.h"

using loopback::LoopbackServer;
using loopback::TestCertificates;
using platform::HttpCall;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpSendOptions;
using platform::kHTTP_METHOD;
using platform::kHTTP_OUTCOME;

namespace {

// Every transport here refuses hosts off the loopback interface.
std::shared_ptr<platform::HttpTransport> LoopbackTransport(std::string caFile = {}) {
    // An empty caFile configures no CA, which is how the TLS table gets a client that rejects the
    // test CA.
    return platform::CreateCurlTransport({std::move(caFile), true});
}

// Polls the call instead of using a callback, because callbacks run only when this thread drains
// the dispatcher. The 30 s limit lies above the longest time-out set in these tests, 20 s, so such
// a send ends by its own time-out first. When the limit passes, the test is marked as failed and
// the caller still gets whatever Response() holds.
HttpResponse Wait(const std::shared_ptr<HttpCall>& call) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!call->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // ASSERT_TRUE cannot be used here: it returns void, and this function has to return a
    // response.
    EXPECT_TRUE(call->IsDone()) << "the send never ended";
    return call->Response();
}

// Leaves the other options at their defaults, so redirects are still refused and the client's body
// limit still applies.
HttpSendOptions Timeout(double seconds) {
    HttpSendOptions options;
    options.TimeoutSeconds = seconds;
    return options;
}

} // namespace

class HttpCurlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is static, so a callback left by an earlier test could otherwise run in this
        // test's Drain() and write to locals that no longer exist.
        engine::MainThreadDispatcher::Clear();
        m_Server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello", "text/plain");
        });
        m_Server.Server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // The handler has answered nothing while it sits in Hold(), so a client has neither status
        // nor body to read. That is why the time-out case expects status 0.
        m_Server.Server().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            m_Server.Hold();
            res.set_content("late", "text/plain");
        });
        // Sends 8000 bytes in eight chunks of 1000, waiting gap milliseconds before each one. With
        // gap=20 the body takes about 160 ms, with gap=150 about 1.2 s.
        m_Server.Server().Get("/slow", [](const httplib::Request& req, httplib::Response& res) {
            int gap = std::stoi(req.get_param_value("gap"));
            res.set_content_provider(8000, "application/octet-stream", [gap](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(gap));
                // The letter follows the offset, so a test can tell which chunk a byte came from:
                // offset 0 gives 'a' and offset 7000 gives 'h'.
                std::string chunk(1000, static_cast<char>('a' + offset / 1000));
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Promises 100 bytes but delivers 10. The second call comes with offset 10 and returns
        // false, which ends the transfer with 90 bytes outstanding.
        m_Server.Server().Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                return sink.write("0123456789", 10);
            });
        });
        // Packs what the server received into one line: method, X-Multi values, Content-Type,
        // Content-Length and body, separated by bars. A header that was not sent leaves its field
        // empty, so a bare GET gives "GET||||".
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            std::string multi;
            auto range = req.headers.equal_range("X-Multi");
            // Repeated headers are separate entries, so the whole range is walked; reading a
            // single value would hide a lost repeat.
            for (auto it = range.first; it != range.second; ++it) multi += (multi.empty() ? "" : ",") + it->second;
            std::string reply = req.method + "|" + multi + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Content-Length") + "|" + req.body;
            res.set_content(reply, "text/plain");
        };
        m_Server.Server().Get("/echo", echo);
        m_Server.Server().Post("/echo", echo);
        m_Server.Server().Put("/echo", echo);
        m_Server.Server().Delete("/echo", echo);
        // A fatal failure here makes gtest skip the test body, so no test talks to a server that
        // did not start.
        ASSERT_TRUE(m_Server.Start());
    }
    void TearDown() override {
        // Lets a /hang handler that is still blocked return before m_Server is destroyed.
        m_Server.Release();
        engine::MainThreadDispatcher::Clear();
    }

    // Declared before the client so that it is destroyed after it.
    LoopbackServer m_Server;
    HttpClient m_Client{LoopbackTransport()};
};

// Has one row for each way of ending a send, then checks how the callback is delivered. In these
// rows BodyComplete is true and Error is empty exactly when the outcome is Completed, so both are
// derived from Outcome and have no columns of their own.
TEST_F(HttpCurlTest, OutcomeTable) {
    struct Case {
        const char* Name;
        std::string Url;
        double Timeout;
        kHTTP_OUTCOME Outcome;
        int Status;
        const char* Body;
    };
    // The first row uses a port that was free a moment before, so nothing should be listening and
    // the connect fails long before its 10 s. The second allows 0.3 s for a handler that does not
    // answer.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(loopback::FreeLoopbackPort()) + "/ok", 10,
         kHTTP_OUTCOME::TransportFailed, 0, ""},
        {"time-out", m_Server.Url("/hang"), 0.3, kHTTP_OUTCOME::TimedOut, 0, ""},
        {"500", m_Server.Url("/fail"), 10, kHTTP_OUTCOME::Completed, 500, "boom"},
        {"404", m_Server.Url("/nothing-here"), 10, kHTTP_OUTCOME::Completed, 404, ""},
        {"200", m_Server.Url("/ok"), 10, kHTTP_OUTCOME::Completed, 200, "hello"},
    };
    for (const auto& c : cases) {
        HttpResponse r = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, c.Url), Timeout(c.Timeout)));
        EXPECT_EQ(r.Outcome, c.Outcome) << c.Name << ": " << r.Error;
        EXPECT_EQ(r.Status, c.Status) << c.Name;
        EXPECT_EQ(r.Body, c.Body) << c.Name;
        EXPECT_EQ(r.BodyComplete, c.Outcome == kHTTP_OUTCOME::Completed) << c.Name;
        EXPECT_EQ(r.Error.empty(), c.Outcome == kHTTP_OUTCOME::Completed) << c.Name << ": " << r.Error;
    }

    // An optional tells "not delivered yet" apart from a delivered response that happens to be
    // empty.
    std::optional<HttpResponse> delivered;
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/ok")),
                              [&](const HttpResponse& response) { delivered = response; });
    // The call is done when this returns, yet its callback is still queued. Since Drain() runs it
    // on this thread, the callback can write to the local without a lock.
    Wait(call);
    EXPECT_FALSE(delivered) << "the callback runs on the main thread only";
    engine::MainThreadDispatcher::Drain();
    ASSERT_TRUE(delivered);
    // The server sent the name as X-Reply, so this also shows that header lookup ignores case.
    EXPECT_EQ(delivered->Header("x-reply"), "yes");
}

TEST_F(HttpCurlTest, CancelDuringTheSendEndsTheCallAtOnce) {
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/hang")), Timeout(20));
    // Without this wait Cancel() could come before the request has reached the server, and the
    // test would not cover an exchange in progress.
    ASSERT_TRUE(m_Server.WaitForArrivals(1));
    EXPECT_FALSE(call->IsDone());
    call->Cancel();
    // There is no Wait in between: the call must be done by the time Cancel() returns. The 20 s
    // time-out is too far off to be the cause.
    EXPECT_TRUE(call->IsDone());
    EXPECT_EQ(call->Response().Outcome, kHTTP_OUTCOME::Cancelled);
    // The dropped exchange does not hold up the next one.
    HttpResponse next = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/ok"))));
    EXPECT_EQ(next.Status, 200);
}

TEST_F(HttpCurlTest, RequestsReachTheServerAsBuilt) {
    HttpRequest post(kHTTP_METHOD::Post, m_Server.Url("/echo"));
    post.AddHeader("X-Multi", "a");
    post.AddHeader("X-Multi", "b");
    const std::string json = R"({"itemId":5,"name":"한"})";
    post.SetTextContent(json, "application/json");
    // The charset is added to the given type. The length counts bytes, not characters: in UTF-8
    // the Korean letter takes three, which makes 25 bytes for 23 characters.
    EXPECT_EQ(Wait(m_Client.Send(post)).Body,
              "POST|a,b|application/json; charset=utf-8|" + std::to_string(json.size()) + "|" + json);

    HttpRequest empty(kHTTP_METHOD::Post, m_Server.Url("/echo"));
    // An empty POST still announces length 0. libcurl adds a form Content-Type to a POST by
    // default, so the empty third field shows that none goes out here.
    EXPECT_EQ(Wait(m_Client.Send(empty)).Body, "POST|||0|");

    HttpRequest get(kHTTP_METHOD::Get, m_Server.Url("/echo"));
    // Content set on a GET is dropped: neither a length nor a body reaches the server.
    get.Content = "ignored";
    EXPECT_EQ(Wait(m_Client.Send(get)).Body, "GET||||");

    HttpRequest put(kHTTP_METHOD::Put, m_Server.Url("/echo"));
    put.SetFormContent({{"a", "1 2"}});
    // The blank becomes a plus sign, which makes "a=1+2" five bytes long. Unlike the JSON type,
    // the form type gets no charset.
    EXPECT_EQ(Wait(m_Client.Send(put)).Body, "PUT||application/x-www-form-urlencoded|5|a=1+2");

    EXPECT_EQ(Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Delete, m_Server.Url("/echo")))).Body, "DELETE||||");
}

TEST_F(HttpCurlTest, SlowBodies) {
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/slow?gap=20")), Timeout(20));
    HttpResponse r = Wait(call);
    EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::Completed) << r.Error;
    EXPECT_TRUE(r.BodyComplete);
    ASSERT_EQ(r.Body.size(), 8000u);
    // Offsets 7990 to 7999 lie in the eighth chunk, so they hold 'h' only if the chunks arrived in
    // order.
    EXPECT_EQ(r.Body.substr(7990), std::string(10, 'h'));
    EXPECT_EQ(call->BytesReceived(), 8000u);
    EXPECT_EQ(call->BytesExpected(), 8000u);
    // 8000 of 8000 divides to exactly 1, so comparing floats for equality works here.
    EXPECT_EQ(call->DownloadProgress(), 1.0f);

    // The time-out covers the body too.
    HttpResponse late = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/slow?gap=150")), Timeout(0.3)));
    // Eight waits of 150 ms need 1.2 s against a limit of 0.3 s, so time runs out while the body
    // is still being sent. The part that did arrive is not handed over.
    EXPECT_EQ(late.Outcome, kHTTP_OUTCOME::TimedOut) << late.Error;
    EXPECT_TRUE(late.Body.empty());
}

TEST_F(HttpCurlTest, ABodyCutShortIsReportedAsNotRead) {
    HttpResponse r = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/truncated"))));
    // The status and headers came through, so the exchange counts as Completed. The lost body
    // shows only in BodyComplete and Error, and the ten bytes received are dropped. Callers must
    // check BodyComplete before they use Body.
    EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::Completed);
    EXPECT_EQ(r.Status, 200);
    EXPECT_FALSE(r.BodyComplete);
    EXPECT_TRUE(r.Body.empty());
    EXPECT_NE(r.Error.find("body"), std::string::npos) << r.Error;

    HttpSendOptions small;
    // "hello" has five bytes, so a limit of 3 stops it. The error quotes the limit, which tells
    // this failure apart from a cut connection.
    small.MaxBodyBytes = 3;
    HttpResponse big = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/ok")), small));
    EXPECT_EQ(big.Status, 200);
    EXPECT_FALSE(big.BodyComplete);
    EXPECT_NE(big.Error.find("larger than 3 bytes"), std::string::npos) << big.Error;

    // Sends that give no limit take the client's, which starts at a few tens of MB.
    EXPECT_EQ(HttpSendOptions{}.MaxBodyBytes, platform::kDEFAULT_MAX_BODY_BYTES);
    EXPECT_EQ(m_Client.MaxBodyBytes(), platform::kDEFAULT_MAX_BODY_BYTES);
    // The bound is 64 MB, or 67108864 bytes: the default may be lowered freely, but raising it
    // past this fails the test.
    EXPECT_LE(platform::kDEFAULT_MAX_BODY_BYTES, size_t(64) << 20);
    // The next send carries default options, so "4 bytes" in its error proves that the client's
    // own limit was applied.
    m_Client.SetMaxBodyBytes(4);
    HttpResponse capped = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/ok"))));
    EXPECT_FALSE(capped.BodyComplete);
    EXPECT_NE(capped.Error.find("larger than 4 bytes"), std::string::npos) << capped.Error;
}

TEST_F(HttpCurlTest, RequestsThatMustNotGoOutFailBeforeAnyConnection) {
    // Hosts off the loopback interface, other schemes and text that is no address. The ftp row
    // names a loopback host, so only its scheme can be the reason for the refusal.
    const char* urls[] = {"http://192.0.2.1/x", "https://example.com/", "http://10.0.0.1:8080/", "ftp://127.0.0.1/",
                          "not an address", "file:///etc/passwd"};
    for (const char* url : urls) {
        auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, url));
        // Checked straight after Send(), with no Wait: the refusal has to happen inside Send()
        // itself.
        ASSERT_TRUE(call->IsDone()) << url << " was not refused at once";
        EXPECT_EQ(call->Response().Outcome, kHTTP_OUTCOME::TransportFailed) << url;
        EXPECT_FALSE(call->Response().Error.empty());
    }
    // Line breaks and zero bytes are tried in both names and values. A line break would turn one
    // header into two on the wire. The strings with a zero byte need explicit lengths, 10 and 4,
    // because construction from a plain literal stops at the zero.
    const std::pair<std::string, std::string> injected[] = {
        {"X-A", "1\r\nX-B: 2"}, {"X-A", "1\nX-B: 2"}, {"X-A", std::string("token\0tail", 10)},
        {std::string("X-\0A", 4), "1"}, {"X-A: 1\r\nX-B", "2"}};
    for (auto& [name, value] : injected) {
        // The address itself is acceptable, which leaves the header as the only reason to refuse.
        HttpRequest request(kHTTP_METHOD::Get, m_Server.Url("/ok"));
        request.AddHeader(name, value);
        auto call = m_Client.Send(request);
        ASSERT_TRUE(call->IsDone()) << name;
        EXPECT_NE(call->Response().Error.find("invalid header"), std::string::npos) << name;
    }
}

TEST_F(HttpCurlTest, RedirectsNeverCarryTheRequestsHeadersToAnotherHost) {
    // The same loopback server seen under a second host name.
    const std::string otherHost = "http://localhost:" + std::to_string(m_Server.Port());
    // Refers to the local otherHost, so this handler must not run after the test body has
    // returned. Each send that reaches it is waited for.
    m_Server.Server().Get("/to-other-host", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(otherHost + "/token", 302);
    });
    m_Server.Server().Get("/to-same-host", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/token", 307);
    });
    // Status 303 tells the client to fetch the target with GET, whatever the first method was.
    m_Server.Server().Post("/see-other", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/token", 303);
    });
    m_Server.Server().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
    // Reports method, token and Host together, so one comparison shows what the redirected request
    // carried and which host name it used.
    m_Server.Server().Get("/token", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.get_header_value("access-token") + "|" + req.get_header_value("Host"),
                        "text/plain");
    });
    auto withToken = [](std::string url, kHTTP_METHOD method = kHTTP_METHOD::Get) {
        HttpRequest request(method, std::move(url));
        request.AddHeader("access-token", "secret");
        return request;
    };
    const std::string port = std::to_string(m_Server.Port());

    // Game requests: a redirect is an error, and nothing is sent on.
    for (const char* path : {"/to-other-host", "/to-same-host"}) {
        HttpResponse r = Wait(m_Client.Send(withToken(m_Server.Url(path))));
        EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::TransportFailed) << path;
        EXPECT_NE(r.Error.find("redirect"), std::string::npos) << r.Error;
        EXPECT_TRUE(r.Body.empty()) << path;
    }

    HttpSendOptions download;
    download.FollowRedirects = true;
    HttpResponse other = Wait(m_Client.Send(withToken(m_Server.Url("/to-other-host")), download));
    EXPECT_EQ(other.Status, 200) << other.Error;
    // The middle field is empty because the token was removed. Both names reach the same server on
    // the same port, so hosts are told apart by name, not by where they lead.
    EXPECT_EQ(other.Body, "GET||localhost:" + port);
    HttpResponse same = Wait(m_Client.Send(withToken(m_Server.Url("/to-same-host")), download));
    EXPECT_EQ(same.Body, "GET|secret|127.0.0.1:" + port);
    HttpRequest post = withToken(m_Server.Url("/see-other"), kHTTP_METHOD::Post);
    post.SetTextContent("{}", "application/json");
    // The POST arrives as a GET but keeps its token, because the host did not change.
    EXPECT_EQ(Wait(m_Client.Send(post, download)).Body, "GET|secret|127.0.0.1:" + port);
    // /loop redirects to itself without end, so the client has to be the one that gives up.
    HttpResponse loop = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/loop")), download));
    EXPECT_EQ(loop.Outcome, kHTTP_OUTCOME::TransportFailed);
    EXPECT_NE(loop.Error.find("redirects"), std::string::npos) << loop.Error;
}

// The certificates are created once for the suite and read by its tests.
class HttpTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { s_Certificates.reset(); }

    // Runs one complete exchange with a server and client of its own, so no connection or trust
    // setting carries over between table rows. The response is returned by value and outlives
    // both.
    static HttpResponse Fetch(const std::string& certFile, const std::string& keyFile, const std::string& caFile) {
        LoopbackServer server(certFile, keyFile);
        EXPECT_TRUE(server.IsValid());
        server.Server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
        EXPECT_TRUE(server.Start());
        HttpClient client(LoopbackTransport(caFile));
        return Wait(client.Send(HttpRequest(kHTTP_METHOD::Get, server.Url("/")), Timeout(20)));
    }

    static std::unique_ptr<TestCertificates> s_Certificates;
};
std::unique_ptr<TestCertificates> HttpTlsTest::s_Certificates;

TEST_F(HttpTlsTest, ServerCertificatesAreVerified) {
    auto& pki = *s_Certificates;
    ASSERT_TRUE(pki.Ok());
    struct Case {
        const char* Name;
        std::string Cert, Key, CaFile;
        bool Accepted;
        const char* Reason;
    };
    // Each row pairs a server certificate with the CA file the client is given. The host-name row
    // has a configured signer, so only the name can fail. A self-signed certificate passes once it
    // is itself the CA file.
    const Case cases[] = {
        {"signed by the configured CA", pki.ServerCert(), pki.ServerKey(), pki.CaFile(), true, ""},
        {"test CA unknown to the system", pki.ServerCert(), pki.ServerKey(), "", false, "issuer"},
        {"certificate for another host", pki.WrongHostCert(), pki.WrongHostKey(), pki.CaFile(), false, "host name"},
        {"self-signed, not configured", pki.SelfSignedCert(), pki.SelfSignedKey(), pki.CaFile(), false, "self-signed"},
        {"self-signed, configured", pki.SelfSignedCert(), pki.SelfSignedKey(), pki.SelfSignedCert(), true, ""},
    };
    for (const auto& c : cases) {
        HttpResponse r = Fetch(c.Cert, c.Key, c.CaFile);
        if (c.Accepted) {
            EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::Completed) << c.Name << ": " << r.Error;
            EXPECT_EQ(r.Body, "secure") << c.Name;
        } else {
            EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::TransportFailed) << c.Name;
            // Reason is a fragment of the error text. A change of wording there fails the row even
            // if the certificate is still refused.
            EXPECT_NE(r.Error.find(c.Reason), std::string::npos) << c.Name << ": " << r.Error;
            EXPECT_TRUE(r.Body.empty()) << c.Name;
        }
    }
}

TEST_F(HttpTlsTest, ARedirectNeverDowngradesToPlainHttp) {
    auto& pki = *s_Certificates;
    ASSERT_TRUE(pki.Ok());
    LoopbackServer plain;
    // Written on a server thread and read by the test, hence atomic.
    std::atomic<bool> reached{false};
    plain.Server().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("clear", "text/plain");
    });
    ASSERT_TRUE(plain.Start());
    // Declared after the plain server because its /down handler refers to that one; reverse
    // destruction ends this server first.
    LoopbackServer secure(pki.ServerCert(), pki.ServerKey());
    secure.Server().Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plain.Url("/"), 302); });
    secure.Server().Get("/up", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/secure", 302); });
    secure.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    ASSERT_TRUE(secure.Start());

    // The CA is configured so that the https leg succeeds and the failure can only come from the
    // redirect.
    HttpClient client(LoopbackTransport(pki.CaFile()));
    HttpSendOptions download = Timeout(20);
    download.FollowRedirects = true;
    HttpRequest request(kHTTP_METHOD::Get, secure.Url("/down"));
    request.AddHeader("access-token", "secret");
    HttpResponse down = Wait(client.Send(request, download));
    EXPECT_EQ(down.Outcome, kHTTP_OUTCOME::TransportFailed);
    EXPECT_NE(down.Error.find("https to http"), std::string::npos) << down.Error;
    // The error alone would not show that nothing was sent on; the untouched flag shows that the
    // plain handler did not run.
    EXPECT_FALSE(reached);
    // A redirect that stays on https is followed with the same options, so it is the change of
    // scheme that is refused.
    EXPECT_EQ(Wait(client.Send(HttpRequest(kHTTP_METHOD::Get, secure.Url("/up")), download)).Body, "secure");
}
