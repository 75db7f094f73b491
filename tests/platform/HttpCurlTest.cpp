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
    return platform::CreateCurlTransport({std::move(caFile), true});
}

HttpResponse Wait(const std::shared_ptr<HttpCall>& call) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!call->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(call->IsDone()) << "the send never ended";
    return call->Response();
}

HttpSendOptions Timeout(double seconds) {
    HttpSendOptions options;
    options.TimeoutSeconds = seconds;
    return options;
}

} // namespace

class HttpCurlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadDispatcher::Clear();
        m_Server.Server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello", "text/plain");
        });
        m_Server.Server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        m_Server.Server().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            m_Server.Hold();
            res.set_content("late", "text/plain");
        });
        m_Server.Server().Get("/slow", [](const httplib::Request& req, httplib::Response& res) {
            int gap = std::stoi(req.get_param_value("gap"));
            res.set_content_provider(8000, "application/octet-stream", [gap](size_t offset, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(gap));
                std::string chunk(1000, static_cast<char>('a' + offset / 1000));
                return sink.write(chunk.data(), chunk.size());
            });
        });
        m_Server.Server().Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                return sink.write("0123456789", 10);
            });
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            std::string multi;
            auto range = req.headers.equal_range("X-Multi");
            for (auto it = range.first; it != range.second; ++it) multi += (multi.empty() ? "" : ",") + it->second;
            std::string reply = req.method + "|" + multi + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Content-Length") + "|" + req.body;
            res.set_content(reply, "text/plain");
        };
        m_Server.Server().Get("/echo", echo);
        m_Server.Server().Post("/echo", echo);
        m_Server.Server().Put("/echo", echo);
        m_Server.Server().Delete("/echo", echo);
        ASSERT_TRUE(m_Server.Start());
    }
    void TearDown() override {
        m_Server.Release();
        engine::MainThreadDispatcher::Clear();
    }

    LoopbackServer m_Server;
    HttpClient m_Client{LoopbackTransport()};
};

TEST_F(HttpCurlTest, OutcomeTable) {
    struct Case {
        const char* Name;
        std::string Url;
        double Timeout;
        kHTTP_OUTCOME Outcome;
        int Status;
        const char* Body;
    };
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

    std::optional<HttpResponse> delivered;
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/ok")),
                              [&](const HttpResponse& response) { delivered = response; });
    Wait(call);
    EXPECT_FALSE(delivered) << "the callback runs on the main thread only";
    engine::MainThreadDispatcher::Drain();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->Header("x-reply"), "yes");
}

TEST_F(HttpCurlTest, CancelDuringTheSendEndsTheCallAtOnce) {
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/hang")), Timeout(20));
    ASSERT_TRUE(m_Server.WaitForArrivals(1));
    EXPECT_FALSE(call->IsDone());
    call->Cancel();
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
    EXPECT_EQ(Wait(m_Client.Send(post)).Body,
              "POST|a,b|application/json; charset=utf-8|" + std::to_string(json.size()) + "|" + json);

    HttpRequest empty(kHTTP_METHOD::Post, m_Server.Url("/echo"));
    EXPECT_EQ(Wait(m_Client.Send(empty)).Body, "POST|||0|");

    HttpRequest get(kHTTP_METHOD::Get, m_Server.Url("/echo"));
    get.Content = "ignored";
    EXPECT_EQ(Wait(m_Client.Send(get)).Body, "GET||||");

    HttpRequest put(kHTTP_METHOD::Put, m_Server.Url("/echo"));
    put.SetFormContent({{"a", "1 2"}});
    EXPECT_EQ(Wait(m_Client.Send(put)).Body, "PUT||application/x-www-form-urlencoded|5|a=1+2");

    EXPECT_EQ(Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Delete, m_Server.Url("/echo")))).Body, "DELETE||||");
}

TEST_F(HttpCurlTest, SlowBodies) {
    auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/slow?gap=20")), Timeout(20));
    HttpResponse r = Wait(call);
    EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::Completed) << r.Error;
    EXPECT_TRUE(r.BodyComplete);
    ASSERT_EQ(r.Body.size(), 8000u);
    EXPECT_EQ(r.Body.substr(7990), std::string(10, 'h'));
    EXPECT_EQ(call->BytesReceived(), 8000u);
    EXPECT_EQ(call->BytesExpected(), 8000u);
    EXPECT_EQ(call->DownloadProgress(), 1.0f);

    // The time-out covers the body too.
    HttpResponse late = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/slow?gap=150")), Timeout(0.3)));
    EXPECT_EQ(late.Outcome, kHTTP_OUTCOME::TimedOut) << late.Error;
    EXPECT_TRUE(late.Body.empty());
}

TEST_F(HttpCurlTest, ABodyCutShortIsReportedAsNotRead) {
    HttpResponse r = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/truncated"))));
    EXPECT_EQ(r.Outcome, kHTTP_OUTCOME::Completed);
    EXPECT_EQ(r.Status, 200);
    EXPECT_FALSE(r.BodyComplete);
    EXPECT_TRUE(r.Body.empty());
    EXPECT_NE(r.Error.find("body"), std::string::npos) << r.Error;

    HttpSendOptions small;
    small.MaxBodyBytes = 3;
    HttpResponse big = Wait(m_Client.Send(HttpRequest(kHTTP_METHOD::Get, m_Server.Url("/ok")), small));
    EXPECT_EQ(big.Status, 200);
    EXPECT_FALSE(big.BodyComplete);
    EXPECT_NE(big.Error.find("larger than 3 bytes"), std::string::npos) << big.Error;
}

TEST_F(HttpCurlTest, RequestsThatMustNotGoOutFailBeforeAnyConnection) {
    const char* urls[] = {"http://192.0.2.1/x", "https://example.com/", "http://10.0.0.1:8080/", "ftp://127.0.0.1/",
                          "not an address", "file:///etc/passwd"};
    for (const char* url : urls) {
        auto call = m_Client.Send(HttpRequest(kHTTP_METHOD::Get, url));
        ASSERT_TRUE(call->IsDone()) << url << " was not refused at once";
        EXPECT_EQ(call->Response().Outcome, kHTTP_OUTCOME::TransportFailed) << url;
        EXPECT_FALSE(call->Response().Error.empty());
    }
    HttpRequest injected(kHTTP_METHOD::Get, m_Server.Url("/ok"));
    injected.AddHeader("X-A", "1\r\nX-B: 2");
    auto call = m_Client.Send(injected);
    ASSERT_TRUE(call->IsDone());
    EXPECT_NE(call->Response().Error.find("invalid header"), std::string::npos);
}

class HttpTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { s_Certificates.reset(); }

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
            EXPECT_NE(r.Error.find(c.Reason), std::string::npos) << c.Name << ": " << r.Error;
            EXPECT_TRUE(r.Body.empty()) << c.Name;
        }
    }
}
