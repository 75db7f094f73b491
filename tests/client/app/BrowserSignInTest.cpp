/*
 * Drives the browser sign-in over loopback sockets, from the listeners that catch the browser's
 * redirect, through the exchange of a Google code for an id token, to the credential sign-in at
 * the cloud. The sign-in tests play the browser: they take the state from the address the manager
 * opened and send it back to the listener on the manager's port. They then step frames, because
 * results are delivered on the main thread. The cloud, the device bridge and the dispatcher are
 * shared by the process, so the fixture resets them around each test.
 */
#include "platform/LoopbackServer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/AuthenticationManager.h"
#include "client/app/FirebaseManager.h"
#include "client/app/LocalRedirectServer.h"
#include "client/data/tables/GameDataFixture.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/Http.h"
#include "platform/cloud/CloudBackend.h"
#include "platform/crypto/Crypto.h"
#include "platform/device/DeviceBridge.h"

namespace {

using Cloud = platform::CloudBackend;
using kAUTH = FirebaseManager::kAUTH_STATE;

// The query parameters of an address, decoded.
std::map<std::string, std::string> QueryOf(const std::string& url) {
    // An address without a question mark gives an empty map. Form bodies are read with the same
    // function by putting a "?" in front of them.
    const size_t at = url.find('?');
    if (at == std::string::npos) return {};
    httplib::Params params;
    httplib::detail::parse_query_text(url.substr(at + 1), params);
    return {params.begin(), params.end()};
}

class BrowserSignInTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Cloud::Reset();
        platform::DeviceBridge::Reset();
        engine::MainThreadDispatcher::Clear();
    }
    void TearDown() override {
        // The manager is disposed before the cloud and the dispatcher are reset, and only when a
        // test has made one.
        if (AuthenticationManager::HasInstance()) AuthenticationManager::Instance()->DisposeObject();
        Cloud::Reset();
        platform::DeviceBridge::Reset();
        engine::MainThreadDispatcher::Clear();
        GameDataTest::TearDown();
    }
    // Each round joins the cloud's work before the frame, so what has finished can be delivered in
    // that frame. A result that starts further work needs another round, hence several by default.
    static void Pump(int frames = 6) {
        for (int i = 0; i < frames; ++i) {
            Cloud::Join();
            Frame();
        }
    }
    // The manager on free loopback ports, its token endpoint at `tokenEndpoint`.
    static AuthenticationManager* Manager(const std::string& tokenEndpoint, std::shared_ptr<platform::HttpTransport> transport) {
        // The authorization addresses are read back from the device bridge's record and need no
        // server behind them. Fresh ports keep the listeners clear of others on the machine. A
        // test whose path exchanges no code can pass a null transport.
        AuthenticationManager::Settings settings;
        settings.GoogleClientIds = {{"LIVE", "google-client"}};
        settings.AppleServiceId = "com.brackwen.signin";
        settings.GoogleAuthorizationEndpoint = "https://127.0.0.1:1/authorize";
        settings.AppleAuthorizationEndpoint = "https://127.0.0.1:1/auth/authorize";
        settings.GoogleTokenEndpoint = tokenEndpoint;
        settings.GooglePort = loopback::FreeLoopbackPort();
        settings.ApplePort = loopback::FreeLoopbackPort();
        AuthenticationManager* manager = AuthenticationManager::Instance();
        manager->SetSettings(settings);
        manager->SetTransport(std::move(transport));
        return manager;
    }
    // Takes the address opened last. With none opened the map is empty, and a caller's at()
    // throws, which fails the test.
    static std::map<std::string, std::string> OpenedQuery() {
        const auto& urls = platform::DeviceBridge::Recorded().OpenedURLs;
        return urls.empty() ? std::map<std::string, std::string>{} : QueryOf(urls.back());
    }
};

TEST_F(BrowserSignInTest, ListenersAcceptOnlyTheAnswerOfTheirOwnSignIn) {
    struct Request {
        const char* Method;
        std::string Path;
        int Status;
    };
    // The requests of one case go in order to the same listener, so a case can show what an
    // earlier request leaves behind. An empty Page skips the check of the page text.
    struct Case {
        const char* Name;
        bool Apple;
        std::vector<Request> Requests;
        // What OnReceived got; none when the sign-in has no answer yet.
        std::optional<std::string> Received;
        const char* Page;
    };
    // The JSON is percent-encoded because its quotes and braces could not stand in a query as they
    // are.
    const std::string appleData = httplib::detail::encode_query_param(R"({"state":"s-1","code":"c","id_token":"apple-token"})");
    const std::string appleWrong = httplib::detail::encode_query_param(R"({"state":"s-2","id_token":"apple-token"})");
    // A refused request gets 400, or 405 for the wrong method, and leaves the sign-in open. The
    // first good one gets 200, and another one after it gets 409 without replacing the code:
    // "google twice" still delivers "abc".
    const std::vector<Case> cases = {
        {"google without code", false, {{"GET", "/?state=s-1", 400}}, std::nullopt, ""},
        {"google with an empty code", false, {{"GET", "/?state=s-1&code=", 400}}, std::nullopt, ""},
        {"google without state", false, {{"GET", "/?code=abc", 400}}, std::nullopt, ""},
        {"google with a wrong state", false, {{"GET", "/?code=abc&state=s-2", 400}}, std::nullopt, ""},
        {"google after a wrong request", false, {{"GET", "/favicon.ico", 400}, {"GET", "/?code=abc&state=s-1", 200}}, "abc", "Google Login Success"},
        {"google twice", false, {{"GET", "/?code=abc&state=s-1", 200}, {"GET", "/?code=evil&state=s-1", 409}}, "abc", "Google Login Success"},
        {"apple post", true, {{"POST", "/?data=" + appleData, 405}}, std::nullopt, ""},
        {"apple without data", true, {{"GET", "/", 400}}, std::nullopt, ""},
        {"apple data not json", true, {{"GET", "/?data=%7Bnope", 400}}, std::nullopt, ""},
        {"apple with a wrong state", true, {{"GET", "/?data=" + appleWrong, 400}}, std::nullopt, ""},
        {"apple get with data", true, {{"GET", "/?data=" + appleData, 200}}, R"({"state":"s-1","code":"c","id_token":"apple-token"})", "Apple Login Success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::shared_ptr<LocalRedirectServer> server;
        if (c.Apple) {
            server = std::make_shared<LocalRedirectServerForApple>();
        } else {
            server = std::make_shared<LocalRedirectServerForGoogle>();
        }
        // Every case expects "s-1", so a request carrying "s-2" stands for the answer to some
        // other sign-in.
        server->SetExpectedState("s-1");
        std::vector<std::string> received;
        server->OnReceived.Add([&](const std::string& data) { received.push_back(data); });
        const int port = loopback::FreeLoopbackPort();
        ASSERT_TRUE(server->StartListening("http://localhost:" + std::to_string(port) + "/"));
        httplib::Client client("127.0.0.1", port);
        std::string page;
        for (const Request& r : c.Requests) {
            const httplib::Result answer = std::string(r.Method) == "POST" ? client.Post(r.Path, "x=1", "application/x-www-form-urlencoded")
                                                                           : client.Get(r.Path);
            // The result is false when no HTTP answer came at all; a refusal is still an answer
            // and is judged by its status.
            ASSERT_TRUE(answer) << r.Path;
            EXPECT_EQ(answer->status, r.Status) << r.Path;
            if (answer->status == 200) {
                page = answer->body;
                EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html; charset=utf-8");
                EXPECT_EQ(answer->get_header_value("Content-Length"), std::to_string(answer->body.size()));
            } else {
                // A refusal carries no text that would tell the sender what was wrong.
                EXPECT_EQ(answer->body, "");
            }
        }
        // OnReceived is delivered by the frame, so the counts are read after it.
        Frame();
        EXPECT_EQ(received.size(), c.Received ? 1u : 0u);
        // The size check above does not stop the test, so an empty list has to be kept from the
        // index.
        if (c.Received && !received.empty()) {
            EXPECT_EQ(received[0], *c.Received);
        }
        // An accepted answer ends the listening. After a refusal the listener stays open, so that
        // a stray request such as the one for the icon cannot use up the sign-in.
        EXPECT_EQ(server->IsListening(), !c.Received);
        if (*c.Page) {
            EXPECT_NE(page.find(std::string("<h1>") + c.Page + "</h1>"), std::string::npos);
            EXPECT_NE(page.find("<p>Return to App.</p>"), std::string::npos);
        }
        server->StopListening();
    }
}

// Refused are an address without a port, one whose port is no number, and 70000, which is above
// the highest port 65535. The same object can still start after these failures, and a path behind
// the port is accepted.
TEST_F(BrowserSignInTest, AListenerNeedsAPortInItsAddress) {
    auto server = std::make_shared<LocalRedirectServerForGoogle>();
    EXPECT_FALSE(server->StartListening("http://127.0.0.1/"));
    EXPECT_FALSE(server->StartListening("http://127.0.0.1:notaport/"));
    EXPECT_FALSE(server->StartListening("http://127.0.0.1:70000/"));
    EXPECT_FALSE(server->IsListening());
    const int port = loopback::FreeLoopbackPort();
    ASSERT_TRUE(server->StartListening("http://127.0.0.1:" + std::to_string(port) + "/callback"));
    EXPECT_TRUE(server->IsListening());
    server->StopListening();
    EXPECT_FALSE(server->IsListening());
}

// Adds a token endpoint with test certificates that answers with m_Status and m_Body and keeps the
// form it was sent. The handler runs on a server thread, so a test sets the answer before it
// starts an exchange and reads the form after the result has arrived.
class CodeExchangeTest : public BrowserSignInTest {
protected:
    void SetUp() override {
        BrowserSignInTest::SetUp();
        ASSERT_TRUE(m_Certs.Ok());
        m_Server = std::make_unique<loopback::LoopbackServer>(m_Certs.ServerCert(), m_Certs.ServerKey());
        m_Server->Server().Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
            m_Form = request.body;
            m_ContentType = request.get_header_value("Content-Type");
            response.status = m_Status;
            response.set_content(m_Body, "application/json");
        });
        ASSERT_TRUE(m_Server->Start());
    }
    void TearDown() override {
        // The server goes first, because its handler writes into this fixture's fields.
        m_Server.reset();
        BrowserSignInTest::TearDown();
    }
    // Names the test authority's file, without which the server's certificate is not accepted.
    std::shared_ptr<platform::HttpTransport> Trusting() { return platform::CreateCurlTransport({m_Certs.CaFile(), true}); }
    // The exchange's answer once it arrived on the main thread.
    std::optional<std::optional<std::string>> Exchange(AuthenticationManager* manager, const std::string& code) {
        // Two levels tell two outcomes apart: an empty outer value means no answer arrived in
        // time, an empty inner one means the exchange answered without a token.
        std::optional<std::optional<std::string>> result;
        manager->ExchangeCode(code, [&](std::optional<std::string> token) { result = token; });
        // The request runs off the main thread. The sleep gives it time and the frame delivers its
        // answer; 500 rounds of 5 ms allow at least 2.5 seconds.
        for (int i = 0; i < 500 && !result; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        return result;
    }

    loopback::TestCertificates m_Certs;
    std::unique_ptr<loopback::LoopbackServer> m_Server;
    int m_Status = 200;
    std::string m_Body;
    std::string m_Form;
    std::string m_ContentType;
};

// A token counts only with status 200 and a JSON object that holds id_token. The 400 case carries
// one in its body and still yields nothing; cut-off JSON and an array yield nothing either.
TEST_F(CodeExchangeTest, TheIdTokenComesOnlyFromAGoodAnswer) {
    struct Case {
        int Status;
        std::string Body;
        std::optional<std::string> Token;
    };
    const std::vector<Case> cases = {
        {200, R"({"access_token":"a","expires_in":"3599","token_type":"Bearer","id_token":"the-id-token"})", "the-id-token"},
        {200, R"({"access_token":"a"})", std::nullopt},
        {400, R"({"error":"invalid_grant","id_token":"x"})", std::nullopt},
        {200, R"({"id_token": )", std::nullopt},
        {200, R"([1, 2])", std::nullopt},
    };
    AuthenticationManager* manager = Manager(m_Server->Url("/token"), Trusting());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        m_Status = c.Status;
        m_Body = c.Body;
        const auto result = Exchange(manager, "code/1");
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.Token);
    }
    // The handler overwrites these fields on every request, so the checks see the form of the last
    // case. The same form goes out in all of them, as the cases differ only in the answer.
    EXPECT_EQ(m_ContentType, "application/x-www-form-urlencoded");
    const auto form = QueryOf("?" + m_Form);
    // The slash in the code shows that the value survives the form encoding.
    EXPECT_EQ(form.at("code"), "code/1");
    EXPECT_EQ(form.at("client_id"), "google-client");
    EXPECT_EQ(form.at("grant_type"), "authorization_code");
    EXPECT_EQ(form.at("redirect_uri"), manager->GoogleLocalUrl());
    EXPECT_TRUE(form.count("code_verifier"));
}

TEST_F(CodeExchangeTest, AServerOutsideTheTrustedAuthoritiesIsRefused) {
    m_Body = R"({"id_token":"the-id-token"})";
    AuthenticationManager* manager = Manager(m_Server->Url("/token"), platform::CreateCurlTransport({"", true}));
    const auto result = Exchange(manager, "code");
    // The refusal must reach the callback as an answer without a token, not leave the caller
    // waiting.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::nullopt);
    // The connection fails at the certificate, before the request is sent, so the code never
    // reaches the server.
    EXPECT_TRUE(m_Form.empty());
}

TEST_F(CodeExchangeTest, GoogleSignInSendsTheVerifierOfItsChallengeAndSignsInToTheCloud) {
    m_Body = R"({"id_token":"the-id-token"})";
    // This sign-in goes through to the cloud, so Firebase is made ready and pumped before it
    // starts.
    FirebaseManager::Instance()->CheckAndFixDependenciesAsync(nullptr);
    Pump();
    AuthenticationManager* manager = Manager(m_Server->Url("/token"), Trusting());
    // Opened before the sign-in so that the search for secrets at the end covers the log of the
    // whole path.
    engine::LogCapture capture;
    std::vector<kAUTH> results;
    manager->SignInWithGoogle([&](kAUTH state) { results.push_back(state); });
    // Read without a frame in between: the address is opened within the sign-in call itself.
    const auto query = OpenedQuery();
    EXPECT_EQ(query.at("client_id"), "google-client");
    EXPECT_EQ(query.at("redirect_uri"), manager->GoogleLocalUrl());
    EXPECT_EQ(query.at("response_type"), "code");
    EXPECT_EQ(query.at("scope"), "openid email");
    EXPECT_EQ(query.at("code_challenge_method"), "S256");
    ASSERT_EQ(query.at("state").size(), 43u);

    httplib::Client browser("127.0.0.1", manager->GetSettings().GooglePort);
    // The listener accepts the code only with the state from the opened address.
    ASSERT_TRUE(browser.Get("/?code=secret-code&state=" + query.at("state")));
    // Pumps instead of only stepping frames, because the token exchange is followed by work at the
    // cloud.
    for (int i = 0; i < 500 && results.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Pump(1);
    }
    const std::string verifier = QueryOf("?" + m_Form).at("code_verifier");
    // 43 characters is the shortest verifier that PKCE allows.
    EXPECT_EQ(verifier.size(), 43u);
    // The S256 method of PKCE: the address carries the hash, and the verifier itself goes out only
    // with the code exchange, which ties the two requests together.
    EXPECT_EQ(platform::crypto::Base64UrlEncode(platform::crypto::Sha256(verifier)), query.at("code_challenge"));
    ASSERT_EQ(Cloud::Recorded().CredentialSignIns.size(), 1u);
    EXPECT_EQ(Cloud::Recorded().CredentialSignIns[0].IdToken, "the-id-token");
    EXPECT_EQ(Cloud::Recorded().CredentialSignIns[0].Provider, Cloud::kGOOGLE_PROVIDER);
    // Out of a session the sign-in goes on to the connect, which has no login-queue ticket here.
    EXPECT_EQ(results, std::vector<kAUTH>{kAUTH::Failure});
    for (const std::string& secret : {std::string("secret-code"), std::string("the-id-token"), verifier})
        for (const engine::LogEntry& entry : capture.Entries()) EXPECT_EQ(entry.Message.find(secret), std::string::npos) << entry.Message;
}

TEST_F(BrowserSignInTest, AppleSignInHashesItsNonceAndChecksItsState) {
    FirebaseManager::Instance()->CheckAndFixDependenciesAsync(nullptr);
    Pump();
    // Apple's redirect brings the id token itself, so no code is exchanged and no transport is
    // needed.
    AuthenticationManager* manager = Manager("https://127.0.0.1:1/token", nullptr);
    std::vector<kAUTH> results;
    manager->SignInWithApple([&](kAUTH state) { results.push_back(state); });
    const auto query = OpenedQuery();
    EXPECT_EQ(query.at("client_id"), "com.brackwen.signin");
    EXPECT_EQ(query.at("response_type"), "code id_token");
    EXPECT_EQ(query.at("response_mode"), "form_post");
    // The redirect address is a callback path on a service, not the local listener; the test hands
    // the data to the listener directly.
    EXPECT_NE(query.at("redirect_uri").find("/api/v1/appleCallBack"), std::string::npos);
    const std::string state = query.at("state");
    ASSERT_EQ(state.size(), 36u);

    httplib::Client browser("127.0.0.1", manager->GetSettings().ApplePort);
    const std::string data = R"({"state":")" + state + R"(","code":"c","id_token":"apple-id-token"})";
    ASSERT_TRUE(browser.Get("/?data=" + httplib::detail::encode_query_param(data)));
    for (int i = 0; i < 200 && results.empty(); ++i) Pump(1);
    ASSERT_EQ(Cloud::Recorded().CredentialSignIns.size(), 1u);
    const Cloud::Credential credential = Cloud::Recorded().CredentialSignIns[0];
    EXPECT_EQ(credential.IdToken, "apple-id-token");
    EXPECT_EQ(credential.Provider, Cloud::kAPPLE_PROVIDER);
    EXPECT_EQ(credential.RawNonce.size(), 44u);
    // The address carries the lowercase hex SHA-256 of the nonce, while the cloud gets the raw
    // value and can compare it with the hash.
    EXPECT_EQ(platform::crypto::HexLower(platform::crypto::Sha256(credential.RawNonce)), query.at("nonce"));
    // As with Google, the connect that follows has no login-queue ticket, so the sign-in reports a
    // failure although the credential was accepted.
    EXPECT_EQ(results, std::vector<kAUTH>{kAUTH::Failure});
}

TEST_F(BrowserSignInTest, ASignInWithoutAnAnswerFailsAfterTheListeningTime) {
    AuthenticationManager* manager = Manager("https://127.0.0.1:1/token", nullptr);
    std::vector<kAUTH> results;
    manager->SignInWithGoogle([&](kAUTH state) { results.push_back(state); });
    ASSERT_TRUE(manager->RedirectServer() && manager->RedirectServer()->IsListening());
    // 476 frames of a quarter second make 119 seconds without a result. The 12 frames below bring
    // it to 122, so the limit has to fall between the two. A quarter is exact in binary, so the
    // sum does not drift.
    for (int i = 0; i < 119 * 4; ++i) Frame(1.0f / 4);
    EXPECT_TRUE(results.empty());
    for (int i = 0; i < 12; ++i) Frame(1.0f / 4);
    EXPECT_EQ(results, std::vector<kAUTH>{kAUTH::Failure});
    EXPECT_FALSE(manager->RedirectServer()->IsListening());

    // A listener that cannot bind ends the sign-in at once.
    httplib::Server squatter;
    // Binding alone holds the port for as long as the squatter lives; it need not serve requests.
    ASSERT_TRUE(squatter.bind_to_port("127.0.0.1", manager->GetSettings().ApplePort));
    manager->SignInWithApple([&](kAUTH state) { results.push_back(state); });
    // No frame is stepped, so the second failure comes from within the sign-in call. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(results, (std::vector<kAUTH>{kAUTH::Failure, kAUTH::Failure}));
}

} // namespace
