#include "ServerFixture.h"

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "server/ErrorCodes.h"

using namespace servertest;
using platform::kHTTP_OUTCOME;

class RequestTest : public ServerFixture {};

TEST_F(RequestTest, TheRouterKnowsTheClientsPathsAndMethods) {
    std::string token = SignIn();
    // A misspelt path, a path off the API, a method the path does not take.
    Answer misspelt = Game("users/startGameInt", token);
    EXPECT_EQ(misspelt.Response.Status, 404);
    EXPECT_TRUE(misspelt.IsEnvelope);
    EXPECT_EQ(misspelt.Code(), server::kSTATUS_NOT_FOUND);
    EXPECT_EQ(Post("/api/v2/connect").Response.Status, 404);
    Answer wrongMethod = Read(SendRaw("GET", "users/startGameInit", std::nullopt, {{"access-token", token}}));
    EXPECT_EQ(wrongMethod.Response.Status, 405);
    EXPECT_EQ(wrongMethod.Code(), server::kSTATUS_METHOD_NOT_ALLOWED);
    EXPECT_EQ(Read(SendRaw("PUT", "connect", "{}")).Response.Status, 405);
    // The one GET of the table, and the other way round.
    EXPECT_TRUE(Read(SendRaw("GET", "aiChat/getGroupList", std::nullopt, {{"access-token", token}})).Success());
    EXPECT_EQ(Game("aiChat/getGroupList", token).Response.Status, 405);
    // Every path of the table answers with an envelope.
    for (const auto& endpoint : server::Endpoints()) {
        std::string path = std::string(endpoint.Name);
        Answer answer = endpoint.Method == server::kENDPOINT_METHOD::Get
                            ? Read(SendRaw("GET", path, std::nullopt, {{"access-token", token}}))
                            : Game(path, token);
        EXPECT_EQ(answer.Response.Status, 200) << path;
        EXPECT_TRUE(answer.IsEnvelope) << path;
    }
}

TEST_F(RequestTest, AnswerFilesCanBeReplaced) {
    std::string token = SignIn();
    EXPECT_EQ(Game("shop/createSteamShop", token).Data().ToString(), "{}") << "no file: an empty object";
    m_Server->SetAnswer("shop/createSteamShop", JSONNode::Parse(R"({"seasonpassList":[{"groupId":1}]})"));
    EXPECT_EQ(Game("shop/createSteamShop", token).Data()["seasonpassList"][0]["groupId"].AsInt(), 1);
    m_Server->SetAnswer("/api/v1/appleCallBack", JSONNode::Parse(R"({"notificationList":[{"index":7}]})"));
    EXPECT_EQ(Game("appleCallBack", token).Data()["notificationList"][0]["index"].AsInt(), 7);
    m_Server->ClearAnswers();
    EXPECT_EQ(Game("appleCallBack", token).Data().ToString(), "{}");
}

TEST_F(RequestTest, BadInputIsRefusedAndChangesNothing) {
    m_Server->Stop();
    auto options = Options();
    options.MaxBodyBytes = 4096;
    ASSERT_TRUE(StartServer(options)) << m_Server->LastError();
    std::string token = SignIn();
    std::string userId = UserOf("vt-user-0001");
    std::string before = m_Server->PlayerState(userId).ToString();

    struct Case {
        const char* Name;
        std::string Path;
        std::string Body;
        int Status;
        int Code;
    };
    std::vector<Case> cases = {
        {"malformed JSON", "stage/enter", R"({"stageId": 101002,)", 200, server::kERROR_VALIDATION},
        {"an array body", "stage/enter", "[101002]", 200, server::kERROR_VALIDATION},
        {"a text body", "users/userInit", "\"reset\"", 200, server::kERROR_VALIDATION},
        {"stageId as text", "stage/enter", R"({"stageId":"101002"})", 200, server::kERROR_VALIDATION},
        {"a huge number", "stage/enter", R"({"stageId":99999999999999999999999})", 200, server::kERROR_VALIDATION},
        {"past 32 bits", "stage/enter", R"({"stageId":4294967297})", 200, server::kERROR_VALIDATION},
        {"a negative count", "stage/sweep", R"({"stageId":101002,"sweepCount":-1})", 200, server::kERROR_VALIDATION},
        {"a fraction", "stage/enter", R"({"stageId":1.5})", 200, server::kERROR_VALIDATION},
        {"a flag as number", "stage/enter", R"({"stageId":101002,"isNPC":1})", 200, server::kERROR_VALIDATION},
        {"a NUL after the value", "stage/enter", std::string(R"({"stageId":101002,"formationNum":0,"isNPC":false})") + '\0', 200,
         server::kERROR_VALIDATION},
        {"a byte-order mark", "stage/enter", "\xEF\xBB\xBF" R"({"stageId":101002,"formationNum":0,"isNPC":false})", 200,
         server::kERROR_VALIDATION},
        {"a second value", "stage/enter", R"({"stageId":101002,"formationNum":0,"isNPC":false} {})", 200, server::kERROR_VALIDATION},
        {"an oversized body", "users/userInit", "{\"pad\":\"" + std::string(8000, 'x') + "\"}", 413,
         server::kSTATUS_PAYLOAD_TOO_LARGE},
    };
    for (const auto& c : cases) {
        Answer answer = Game(c.Path, token, c.Body);
        EXPECT_EQ(answer.Response.Status, c.Status) << c.Name;
        EXPECT_TRUE(answer.IsEnvelope) << c.Name << ": " << answer.Response.Body;
        EXPECT_FALSE(answer.Success()) << c.Name;
        EXPECT_EQ(answer.Code(), c.Code) << c.Name;
        EXPECT_EQ(m_Server->PlayerState(userId).ToString(), before) << c.Name;
        EXPECT_TRUE(Post("getPlatformData").Success()) << "the server stopped serving after " << c.Name;
    }
    EXPECT_TRUE(Game("stage/enter", token, R"({"stageId":101002,"formationNum":0,"isNPC":false})").Success());
    // The entry takes its stamina.
    before = m_Server->PlayerState(userId).ToString();

    // A connect refused for its body keeps its ticket and leaves the account as it was.
    std::string ticket = m_Server->IssueTicket();
    Headers headers = ConnectHeaders(ticket, "vt-user-0001", "vt-token-user-0001");
    EXPECT_EQ(Post("connect", R"({"country":82,"localDate":"1767258000000"})", headers).Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Post("connect", R"({"country":"KR","localDate":1767258000000})", headers).Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Post("connect", "{\"country\":", headers).Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(m_Server->PlayerState(userId).ToString(), before);
    EXPECT_TRUE(Post("connect", ConnectBody(), headers).Success());
}

TEST_F(RequestTest, EachFaultAsTheClientSeesIt) {
    std::string token = SignIn();
    const std::string path = "users/startGameInit";

    m_Server->SetDropConnection(path);
    EXPECT_EQ(SendRaw("POST", path, "{}", {{"access-token", token}}).Outcome, kHTTP_OUTCOME::TransportFailed);

    m_Server->SetHttpStatus(path, 503);
    Answer status = Game(path, token);
    EXPECT_EQ(status.Response.Status, 503);
    EXPECT_EQ(status.Code(), 503);

    m_Server->SetErrorCode(path, server::kERROR_MAINTENANCE);
    Answer code = Game(path, token);
    EXPECT_EQ(code.Response.Status, 200);
    EXPECT_FALSE(code.Success());
    EXPECT_EQ(code.Code(), server::kERROR_MAINTENANCE);

    m_Server->SetHtmlBody(path);
    Answer html = Game(path, token);
    EXPECT_EQ(html.Response.Status, 200);
    EXPECT_FALSE(html.IsEnvelope);
    EXPECT_NE(html.Response.Body.find("<html>"), std::string::npos);

    m_Server->SetMalformedJson(path);
    Answer malformed = Game(path, token);
    EXPECT_EQ(malformed.Response.Status, 200);
    EXPECT_TRUE(malformed.Response.BodyComplete);
    JSONNode ignored;
    EXPECT_FALSE(JSONNode::TryParse(malformed.Response.Body, ignored));

    m_Server->SetCutBody(path);
    platform::HttpResponse cut = SendRaw("POST", path, "{}", {{"access-token", token}});
    EXPECT_EQ(cut.Status, 200);
    EXPECT_FALSE(cut.BodyComplete);

    m_Server->SetNoData(path);
    Answer noData = Game(path, token);
    EXPECT_TRUE(noData.Success());
    EXPECT_FALSE(noData.Envelope.HasKey("data"));

    m_Server->SetNewAccessToken(path);
    Answer renewed = Game(path, token);
    ASSERT_TRUE(renewed.Success());
    ASSERT_EQ(renewed.Token().size(), 32u);
    EXPECT_NE(renewed.Token(), token);
    m_Server->ClearFault(path);
    EXPECT_EQ(Game(path, renewed.Token()).Data()["userInfo"]["userId"].Value(), UserOf("vt-user-0001"));

    m_Server->SetDelay(path, 1500);
    EXPECT_EQ(SendRaw("POST", path, "{}", {{"access-token", token}}, 0.3).Outcome, kHTTP_OUTCOME::TimedOut);
    m_Server->ClearFaults();

    // A fault may hit a number of requests and then clear itself; other paths are untouched.
    m_Server->SetFault(path, {server::kFAULT::HttpStatus, 0, 500, 1});
    EXPECT_TRUE(Game("mail/getList", token).Success());
    EXPECT_EQ(Game(path, token).Response.Status, 500);
    EXPECT_TRUE(Game(path, token).Success());
    EXPECT_EQ(m_Server->RequestLog(path).size(), 12u);
}

TEST(ServerErrorTexts, EveryRefusalCodeHasASampleText) {
    JSONNode table = JSONNode::Parse([] {
        std::ifstream in(server::SampleContentFolder() + "/resources/Scripts/STRING_SERVERERROR.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }());
    std::set<int> present;
    for (const auto& entry : table.Children())
        if (!entry["Script"]["English"].Value().empty() && !entry["Script"]["Korean"].Value().empty())
            present.insert(entry["Index"].AsInt());
    for (int code : {server::kERROR_ACCESS_TOKEN, server::kERROR_VALIDATION, server::kERROR_INTERNAL, server::kERROR_MAINTENANCE,
                     server::kERROR_PUBLISHER, server::kERROR_ALREADY_LINKED, server::kERROR_TICKET, server::kERROR_PAYMENT, server::kSTATUS_NOT_FOUND,
                     server::kSTATUS_METHOD_NOT_ALLOWED, server::kSTATUS_PAYLOAD_TOO_LARGE, server::kERROR_TOO_MANY_KEYS})
        EXPECT_TRUE(present.count(code)) << code;
}

TEST_F(RequestTest, TheLogKeepsTheLatestRequestsWithoutTheirSecrets) {
    const std::string session = SignIn();
    const std::string purchaseToken = "pt-7f3c9a1e5b2d4c6a";
    const std::string receiptData = "MIIT-receipt-data-4471";
    const std::string ticket = m_Server->IssueTicket();
    auto request = [&](size_t i) {
        auto make = [&](const std::string& path, const std::string& body, const Headers& headers) {
            platform::HttpRequest r(platform::kHTTP_METHOD::Post, m_Server->Origin() + server::FullPath(path));
            for (const auto& [name, value] : headers) r.AddHeader(name, value);
            r.SetTextContent(body, "application/json");
            return r;
        };
        switch (i % 8) {
        case 0:
            return make("shop/purchase",
                        R"({"shopId":1005,"count":1,"receipt":{"platform":"Vantrel","productId":null,"purchaseToken":")" +
                            purchaseToken + R"("}})",
                        {{"access-token", session}});
        case 1:
            return make("shop/purchase", R"({"receipt":{"platform":"Apple","receipt-data":")" + receiptData + R"("}})",
                        {{"access-token", session}});
        case 2: return make("connect", ConnectBody(), ConnectHeaders(ticket, "vt-user-0001", "vt-token-user-0001"));
        default: return make("no/such/path", "plain " + purchaseToken, {{"user-ticket", ticket}});
        }
    };
    const size_t total = 10000;
    for (size_t i = 0; i < total; ++i) {
        auto call = Client().Send(request(i));
        while (!call->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // The last one alone, so that it is the latest in the log.
    EXPECT_EQ(Post("no/such/path", "plain " + purchaseToken).Response.Status, 404);
    const std::vector<server::LoggedRequest> log = m_Server->RequestLog();
    ASSERT_EQ(log.size(), server::GameServer::kREQUEST_LOG_LIMIT);
    EXPECT_EQ(log.back().Path, server::FullPath("no/such/path")) << "the latest request is kept";
    EXPECT_EQ(log.back().Status, 404);
    std::set<int> statuses;
    for (const server::LoggedRequest& request : log) {
        statuses.insert(request.Status);
        EXPECT_GT(request.ReceivedAt, 0);
        std::string text = request.Method + request.Path + request.Body;
        for (const auto& [name, value] : request.Headers) text += name + value;
        for (const std::string& secret : {session, purchaseToken, receiptData, ticket, std::string("vt-token-user-0001")})
            ASSERT_EQ(text.find(secret), std::string::npos) << request.Path << " keeps " << secret;
    }
    EXPECT_TRUE(statuses.contains(200) && statuses.contains(404)) << "each entry has its answer's status";
    // The digests still tell what was sent.
    const auto purchases = m_Server->RequestLog("shop/purchase");
    ASSERT_FALSE(purchases.empty());
    const JSONNode receipt = JSONNode::Parse(purchases.back().Body)["receipt"];
    EXPECT_TRUE(receipt.IsObject());
    EXPECT_EQ(purchases.back().Header("access-token")->rfind("sha256:", 0), 0u);
    EXPECT_TRUE(purchases.back().HeaderIs("access-token", session));
}

// A receipt sent as a JSON text, not an object, is refused; the log keeps the
// text with its purchase token masked, at any depth of the text.
TEST_F(RequestTest, ASecretInsideAJsonTextNeverShowsInTheLog) {
    const std::string session = SignIn();
    const std::string token = "pt-9d2e4f6a8b0c";
    JSONNode receipt = JSONNode::NewObject();
    receipt.Set("platform", "Google");
    receipt.Set("productId", "vt.brackwen.gem.1");
    receipt.Set("purchaseToken", token);
    JSONNode body = JSONNode::NewObject();
    body.Set("index", 1003);
    body.Set("count", 1);
    body.Set("receipt", receipt.ToString());
    JSONNode texts = JSONNode::NewArray();
    texts.Add(receipt.ToString());
    body.Set("receipts", texts);
    m_Server->ClearRequestLog();
    EXPECT_EQ(Post("shop/purchase", body.ToString(), {{"access-token", session}}).Code(), server::kERROR_VALIDATION);
    const auto log = m_Server->RequestLog("shop/purchase");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Body.find(token), std::string::npos) << log[0].Body;
    const JSONNode logged = JSONNode::Parse(log[0].Body);
    ASSERT_TRUE(logged["receipt"].IsString());
    const JSONNode inner = JSONNode::Parse(logged["receipt"].Value());
    EXPECT_EQ(inner["purchaseToken"].Value(), server::LoggedRequest::Masked(token));
    EXPECT_EQ(inner["productId"].Value(), "vt.brackwen.gem.1") << "the rest of the text is kept";
    EXPECT_EQ(JSONNode::Parse(logged["receipts"][0].Value())["purchaseToken"].Value(), server::LoggedRequest::Masked(token));
}

// The headers that prove who sends them, however a client spells them.
TEST_F(RequestTest, HeadersThatProveIdentityNeverShowInTheLog) {
    const Headers secrets = {{"access-token", "secret-session-1"}, {"vt-access-token", "secret-publisher-2"},
                             {"fb-access-token", "secret-cloud-3"}, {"User-Ticket", "secret-ticket-4"},
                             {"Authorization", "Bearer secret-5"}, {"Cookie", "session=secret-6"}};
    Headers sent = secrets;
    sent.emplace_back("user-uid", "visible-uid");
    for (const std::string path : {"connect", "connectUser", "getPlatformData", "no/such/path"}) {
        SCOPED_TRACE(path);
        m_Server->ClearRequestLog();
        Post(path, ConnectBody(), sent);
        const auto log = m_Server->RequestLog();
        ASSERT_EQ(log.size(), 1u);
        std::string text = log[0].Body;
        for (const auto& [name, value] : log[0].Headers) text += name + ": " + value + "\n";
        for (const auto& [name, value] : secrets) {
            EXPECT_EQ(text.find(value.substr(value.find("secret"))), std::string::npos) << name;
            EXPECT_TRUE(log[0].HeaderIs(name, value)) << name;
        }
        EXPECT_EQ(log[0].Header("user-uid").value_or(""), "visible-uid");
    }
}

// Two thousand requests of a hundred kilobytes, refused or not: each long body
// is kept as its size and digest, and the log within its bytes. Kept whole, a
// thousand such bodies would pass the log's bytes many times over, and the
// bytes would hold fewer than a hundred of them.
TEST_F(RequestTest, TheLogStaysWithinItsBytes) {
    const std::string raw(100000, 'x');
    const std::string json = R"({"pad":")" + std::string(99990, 'y') + R"("})";
    static_assert(server::GameServer::kREQUEST_LOG_LIMIT * 100000 > 10 * server::GameServer::kREQUEST_LOG_BYTES);
    static_assert(server::GameServer::kREQUEST_LOG_BYTES / 100000 < 100);
    constexpr int kSENT = 2000, kAT_ONCE = 8;
    for (int first = 0; first < kSENT; first += kAT_ONCE) {
        std::vector<std::shared_ptr<platform::HttpCall>> calls;
        for (int i = first; i < first + kAT_ONCE; ++i) {
            const bool refused = i % 2 == 0;
            platform::HttpRequest request(platform::kHTTP_METHOD::Post,
                                          m_Server->Origin() + server::FullPath(refused ? "no/such/path" : "getPlatformData"));
            request.SetTextContent(refused ? raw : json, "application/json");
            calls.push_back(Client().Send(std::move(request)));
        }
        for (auto& call : calls)
            while (!call->IsDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const std::vector<server::LoggedRequest> log = m_Server->RequestLog();
    size_t bytes = 0;
    for (const server::LoggedRequest& request : log) {
        bytes += request.Method.size() + request.Path.size() + request.Body.size();
        for (const auto& [name, value] : request.Headers) bytes += name.size() + value.size();
    }
    EXPECT_LE(bytes, server::GameServer::kREQUEST_LOG_BYTES);
    EXPECT_GE(log.size(), 100u) << "the log keeps the latest requests";
    for (const server::LoggedRequest& request : log) {
        const std::string& body = request.Path == server::FullPath("no/such/path") ? raw : json;
        ASSERT_EQ(request.Body, "(" + std::to_string(body.size()) + " bytes) " + server::LoggedRequest::Masked(body)) << request.Path;
    }
}
