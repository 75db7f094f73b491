// The client's endpoint table and the local server's are written apart: they
// are held to each other here, and every body the client sends is played
// against the real server.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/net/GoldenRequests.h"
#include "server/Endpoints.h"
#include "server/ErrorCodes.h"
#include "server/ServerFixture.h"

namespace {

using CF = CloudFunctionsAPI;

// The common form both tables are reduced to, so that they can be compared field by field. Path is
// the full path, version included.
struct Row {
    std::string Path;
    bool IsPost = true;
    bool IsLogin = false;
    bool NeedsToken = true;
};

// Keeps the order of AllFunctions(), since Differences compares order too.
std::vector<Row> ClientRows() {
    std::vector<Row> rows;
    for (const CF::FunctionData* function : CF::AllFunctions()) {
        // The login-waiting channel is a socket, not a REST path.
        if (function->GetServerType() == CF::ServerType::LoginWaiting) continue;
        std::string path = function->API();
        // The placeholder is three characters long and only its first occurrence is replaced, so a
        // path with v{0} comes out with v1, as in the list at the end of this file.
        if (const size_t at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, std::to_string(CF::kAPI_VERSION));
        // The token rule is worked out here by comparing addresses: every function needs a token
        // except these two objects. A new endpoint without a token has to be added to this
        // condition.
        rows.push_back({path, function->MethodType() == CF::HttpMethods::Post, function->GetServerType() == CF::ServerType::Login,
                        function != &CF::kCONNECT && function != &CF::kGET_PLATFORM_DATA});
    }
    return rows;
}

// No entry is skipped here, and a method other than Post simply counts as not Post.
std::vector<Row> ServerRows() {
    std::vector<Row> rows;
    for (const server::Endpoint& endpoint : server::Endpoints())
        rows.push_back({server::FullPath(endpoint.Name), endpoint.Method == server::kENDPOINT_METHOD::Post,
                        endpoint.Server == server::kENDPOINT_SERVER::Login, endpoint.NeedsToken});
    return rows;
}

// One line per disagreement; empty when both sides list the same endpoints in the same order.
std::vector<std::string> Differences(const std::vector<Row>& client, const std::vector<Row>& server) {
    std::vector<std::string> out;
    // Returns the first row with the path, or null when there is none.
    auto find = [](const std::vector<Row>& rows, const std::string& path) -> const Row* {
        for (const Row& row : rows)
            if (row.Path == path) return &row;
        return nullptr;
    };
    for (const Row& row : client) {
        const Row* other = find(server, row.Path);
        if (!other) {
            out.push_back(row.Path + ": only the client has it");
            // Without a partner row there is nothing to compare the other fields with.
            continue;
        }
        if (row.IsPost != other->IsPost) out.push_back(row.Path + ": the method differs");
        if (row.IsLogin != other->IsLogin) out.push_back(row.Path + ": the server kind differs");
        if (row.NeedsToken != other->NeedsToken) out.push_back(row.Path + ": the session token rule differs");
    }
    for (const Row& row : server)
        if (!find(client, row.Path)) out.push_back(row.Path + ": only the server has it");
    // Order is only compared once everything else agrees. A missing row shifts all rows after it,
    // and the order line would only repeat that difference. One line for the first mismatch is
    // enough.
    if (out.empty())
        for (size_t i = 0; i < client.size() && i < server.size(); ++i)
            if (client[i].Path != server[i].Path) {
                out.push_back("the order differs from " + client[i].Path);
                break;
            }
    return out;
}

TEST(EndpointContractTest, TheClientAndTheServerListTheSameEndpoints) {
    const std::vector<Row> client = ClientRows(), server = ServerRows();
    // One less, because ClientRows leaves out the login-waiting channel.
    EXPECT_EQ(client.size(), CF::kFUNCTION_COUNT - 1);
    const std::vector<std::string> differences = Differences(client, server);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);

    // Each kind of disagreement is caught, on either side.
    struct Case {
        const char* Name;
        // Receives the client's rows first and the server's second.
        std::function<void(std::vector<Row>&, std::vector<Row>&)> Change;
        std::string Expected;
    } cases[] = {
        {"a path differs on the server", [](auto&, auto& s) { s[3].Path += "s"; }, client[3].Path + ": only the client has it"},
        {"a path differs on the client", [](auto& c, auto&) { c[40].Path = "/api/v1/gacha/drew"; },
         "/api/v1/gacha/drew: only the client has it"},
        {"a method", [](auto&, auto& s) { s[20].IsPost = !s[20].IsPost; }, client[20].Path + ": the method differs"},
        {"a kind", [](auto& c, auto&) { c[0].IsLogin = true; }, client[0].Path + ": the server kind differs"},
        {"a token rule", [](auto&, auto& s) { s[5].NeedsToken = false; }, client[5].Path + ": the session token rule differs"},
    };
    for (const Case& c : cases) {
        // Each case changes its own copies, so it starts from lists that agree. The cases also
        // rely on equal order: index 20 must be the same endpoint on both sides.
        std::vector<Row> a = client, b = server;
        c.Change(a, b);
        const std::vector<std::string> found = Differences(a, b);
        // Looks for the expected line among all that were found, because a changed path gives two:
        // one for the path only the client has and one for the path only the server has.
        EXPECT_NE(std::find(found.begin(), found.end(), c.Expected), found.end()) << c.Name << ": " << ::testing::PrintToString(found);
    }
}

class EndpointPlayTest : public servertest::ServerFixture {
protected:
    // Takes the fixture's options and turns Development on. SetUp below calls this version, so the
    // server starts with it.
    server::GameServerOptions Options() {
        server::GameServerOptions options = ServerFixture::Options();
        options.Development = true;
        return options;
    }
    void SetUp() override { ASSERT_TRUE(StartServer(Options())) << m_Server->LastError(); }
};

// Every body the client sends reaches a rule of the server, which answers the
// envelope; a refusal changes nothing of the player.
TEST_F(EndpointPlayTest, EveryBodyTheClientSendsReachesARuleAndARefusalChangesNothing) {
    const golden::Context context;
    const std::vector<golden::Golden> table = golden::Table(context);
    std::set<std::string> played;
    for (const golden::Golden& row : table) {
        SCOPED_TRACE(row.Name + " " + row.Path);
        // A fresh session each time: a cheat may have deleted the player.
        const std::string token = SignIn();
        ASSERT_FALSE(token.empty());
        const std::string user = UserOf("vt-user-0001");
        // Taken after signing in, so that changes made by the sign-in itself are not blamed on the
        // request.
        const std::string before = m_Server->PlayerState(user).ToString();
        // The server calls below take the path without the prefix, while `played` keeps the full
        // path to match ClientRows.
        const std::string path = row.Path.substr(server::kAPI_PREFIX.size());
        played.insert(row.Path);
        EXPECT_TRUE(m_Server->HasRule(path)) << "answered from a file, not by a rule";
        // An empty body marks a GET, which carries the token in a header. The others go through
        // Game.
        const servertest::Answer answer = row.Body.empty()
                                              ? Read(SendRaw("GET", path, std::nullopt, {{"access-token", token}}))
                                              : Game(path, token, row.Body);
        ASSERT_TRUE(answer.IsEnvelope) << answer.Response.Status << " " << answer.Response.Body;
        // A refusal is answered with status 200 as well, and its code and reason are in the
        // envelope.
        EXPECT_EQ(answer.Response.Status, 200) << answer.Response.Body;
        EXPECT_TRUE(answer.Envelope.HasKey("serverTime"));
        // A request that succeeds may change the player, so the checks below apply to refusals
        // only.
        if (answer.Success()) continue;
        // These two codes would mean that the request was turned away before a rule looked at its
        // body.
        EXPECT_NE(answer.Code(), server::kSTATUS_NOT_FOUND);
        EXPECT_NE(answer.Code(), server::kERROR_ACCESS_TOKEN) << answer.Response.Body;
        const std::string reason = answer.Envelope["errorMessage"].Value();
        // Only cheat endpoints may answer that something was not carried out.
        if (!path.starts_with("cheat/")) {
            EXPECT_EQ(reason.find("not carried out"), std::string::npos) << reason;
        }
        EXPECT_EQ(m_Server->PlayerState(user).ToString(), before) << "refused with " << answer.Code() << ": " << reason;
    }
    // The table reaches every endpoint but these: the sign-in requests, played by
    // the sign-in tests; three whose operations check the player's state first,
    // played by their features' tests; and four no operation sends.
    std::vector<std::string> unplayed;
    for (const Row& row : ClientRows())
        if (!played.contains(row.Path)) unplayed.push_back(row.Path);
    // The list is exact and in the client's order. A new endpoint without a request in the golden
    // table fails here, and so does a listed one that gains a request.
    EXPECT_EQ(unplayed, (std::vector<std::string>{"/api/v1/connect", "/api/v1/connectUser", "/api/v1/getPlatformData",
                                                  "/api/v1/appleCallBack", "/api/v1/game/updateLobby", "/api/v1/battle/enterChallenge",
                                                  "/api/v1/achievement/getRewardAll", "/api/v1/shop/getList",
                                                  "/api/v1/shop/createSteamShop", "/api/v1/exploration/getList"}));
}

} // namespace
