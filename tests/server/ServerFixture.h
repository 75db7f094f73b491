/*
 * Runs a game server inside the test process, talks to it over HTTP and reads each answer into a
 * form that tests can check. SetUp starts a server before the test body, and the helpers build on
 * one another: Connect and Game go through Post, which sends with SendRaw and hands the response
 * to Read. The server takes its time from m_Now, so a test makes sessions run out and game days
 * turn by changing that number. A test that needs other options stops the running server and calls
 * StartServer again.
 */
#pragma once
// A local game server on loopback and a curl client that may reach nothing
// else, with a clock the test moves by hand.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Http.h"
#include "platform/JSONNode.h"
#include "server/Endpoints.h"
#include "server/GameServer.h"

namespace servertest {

using platform::JSONNode;

// Thursday 09:00 in Korea, so a game day that turns at 05:00 Korean time turns 20 hours after the
// start.
inline constexpr int64_t kSTART_TIME = 1767225600000; // 2026-01-01 00:00 UTC

struct Answer {
    platform::HttpResponse Response;
    JSONNode Envelope;
    bool IsEnvelope = false;

    // False for a failed send or an unreadable answer as well as for a refusal, so one check
    // covers them all.
    bool Success() const { return IsEnvelope && Envelope["isSuccess"].AsBool(); }
    int Code() const { return Envelope["errorCode"].AsInt(); }
    JSONNode Data() const { return Envelope["data"]; }
    std::string Token() const { return Envelope["accessToken"].Value(); }
};

using Headers = std::vector<std::pair<std::string, std::string>>;

class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartServer()) << m_Server->LastError(); }
    // Runs after a failed SetUp too, and after tests that stopped the server themselves, where
    // Stop is then called a second time.
    void TearDown() override {
        if (m_Server) m_Server->Stop();
    }

    server::GameServerOptions Options() {
        server::GameServerOptions options;
        options.Clock = [this] { return m_Now.load(); };
        options.Seed = 7;
        options.SessionLifetimeMs = 60 * 60 * 1000;
        return options;
    }
    bool StartServer() { return StartServer(Options()); }
    // m_Server is set before Start runs, so LastError can still be read from it after a false
    // result.
    bool StartServer(server::GameServerOptions options) {
        m_Server = std::make_unique<server::GameServer>();
        return m_Server->Start(std::move(options));
    }

    static platform::HttpClient& Client() {
        static platform::HttpClient client(platform::CreateCurlTransport({"", true}));
        return client;
    }

    // Any method other than GET and PUT goes out as POST. A body of nullopt sets no content at
    // all, while an empty string is still set as JSON content.
    platform::HttpResponse SendRaw(const std::string& method, const std::string& path, std::optional<std::string> body,
                                   const Headers& headers = {}, double timeoutSeconds = 10) {
        platform::HttpRequest request(method == "GET" ? platform::kHTTP_METHOD::Get
                                      : method == "PUT" ? platform::kHTTP_METHOD::Put
                                                        : platform::kHTTP_METHOD::Post,
                                      m_Server->Origin() + server::FullPath(path));
        for (const auto& [name, value] : headers) request.AddHeader(name, value);
        if (body) request.SetTextContent(*body, "application/json");
        platform::HttpSendOptions options;
        options.TimeoutSeconds = timeoutSeconds;
        auto call = Client().Send(std::move(request), options);
        // Longer than the default timeout of 10 seconds, so normally the send ends by itself
        // first; this bound keeps a stuck call from hanging the run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!call->IsDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(call->IsDone()) << "the send never ended";
        return call->Response();
    }

    static Answer Read(platform::HttpResponse response) {
        Answer answer;
        answer.Response = std::move(response);
        answer.IsEnvelope = answer.Response.Outcome == platform::kHTTP_OUTCOME::Completed && answer.Response.BodyComplete &&
                            JSONNode::TryParse(answer.Response.Body, answer.Envelope) && answer.Envelope.IsObject() &&
                            answer.Envelope.HasKey("isSuccess");
        return answer;
    }

    Answer Post(const std::string& path, const std::string& body = "{}", const Headers& headers = {}) {
        return Read(SendRaw("POST", path, body, headers));
    }
    Answer Game(const std::string& path, const std::string& token, const std::string& body = "{}") {
        return Post(path, body, {{"access-token", token}});
    }

    static Headers ConnectHeaders(const std::string& ticket, const std::string& uid, const std::string& token,
                                  const std::string& accessType = "vantrel") {
        Headers headers = {{"platform-type", "vantrel"}, {"access-type", accessType}};
        // An empty ticket leaves the header out, while an empty uid or token is still added, with
        // an empty value.
        if (!ticket.empty()) headers.emplace_back("user-ticket", ticket);
        headers.emplace_back("vt-access-token", token);
        headers.emplace_back("user-uid", uid);
        return headers;
    }
    // localDate is kSTART_TIME plus nine hours, Korea's offset, and does not follow m_Now.
    static std::string ConnectBody() { return R"({"country":"KR","localDate":"1767258000000"})"; }

    // Takes a fresh ticket each time, because a successful connect spends its ticket.
    Answer Connect(const std::string& uid, const std::string& token, const std::string& accessType = "vantrel") {
        return Post("connect", ConnectBody(), ConnectHeaders(m_Server->IssueTicket(), uid, token, accessType));
    }
    // Signs in with a sample publisher account and returns the session token.
    std::string SignIn(const std::string& uid = "vt-user-0001", const std::string& token = "vt-token-user-0001") {
        Answer answer = Connect(uid, token);
        EXPECT_TRUE(answer.Success()) << answer.Response.Body;
        return answer.Token();
    }
    std::string UserOf(const std::string& uid) { return m_Server->UserIdOfPublisher(uid).value_or(""); }

    // Declared before m_Server and so destroyed after it, since the server's clock reads it.
    std::atomic<int64_t> m_Now{kSTART_TIME};
    std::unique_ptr<server::GameServer> m_Server;
};

// A folder that goes away with the object.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the name over the X's in place; if it fails, m_Path stays empty and the
        // destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "brackwen-server-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

} // namespace servertest
