// The client's endpoint table and the local server's are written apart: they
// are held to each other here, and every body the client sends is played
// against the real server.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/GoldenRequests.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/services/net/NetFixture.h"
#include "engine/core/BuildPaths.h"
#include "platform/publisher/VantrelSDK.h"
#include "server/Endpoints.h"
#include "server/ErrorCodes.h"
#include "server/ServerFixture.h"

namespace {

using CF = CloudFunctionsAPI;

// The common form both endpoint tables are brought into before they are compared, with Path as the
// key. Both builders fill it by position, so reordering the members means changing both.
struct Row {
    std::string Path;
    bool IsPost = true;
    bool IsLogin = false;
    bool NeedsToken = true;
    bool ChangesPlayerData = true;
};

std::vector<Row> ClientRows() {
    std::vector<Row> rows;
    for (const CF::FunctionData* function : CF::AllFunctions()) {
        // The login-waiting channel is a socket, not a REST path.
        if (function->GetServerType() == CF::ServerType::LoginWaiting) continue;
        std::string path = function->API();
        // Puts the version number in place of the three characters "{0}", so the path can equal
        // the server's full path. A path without the placeholder stays as it is.
        if (const size_t at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, std::to_string(CF::kAPI_VERSION));
        // The client table is not asked about tokens: the rule is derived here, by address, with
        // the connect and the platform data requests as the two exceptions. Another endpoint that
        // works without a token has to be added here, or it shows up as a token rule difference.
        rows.push_back({path, function->MethodType() == CF::HttpMethods::Post, function->GetServerType() == CF::ServerType::Login,
                        function != &CF::kCONNECT && function != &CF::kGET_PLATFORM_DATA, function->ChangesPlayerData()});
    }
    return rows;
}

std::vector<Row> ServerRows() {
    std::vector<Row> rows;
    // Rows keep the order of the server's table, because Differences also compares order.
    for (const server::Endpoint& endpoint : server::Endpoints())
        rows.push_back({server::FullPath(endpoint.Name), endpoint.Method == server::kENDPOINT_METHOD::Post,
                        endpoint.Server == server::kENDPOINT_SERVER::Login, endpoint.NeedsToken,
                        endpoint.Effect == server::kENDPOINT_EFFECT::Changes});
    return rows;
}

// One line per disagreement; empty when both sides list the same endpoints in the same order.
std::vector<std::string> Differences(const std::vector<Row>& client, const std::vector<Row>& server) {
    std::vector<std::string> out;
    // Returns the first row with exactly this path, or null. The pointer goes into the caller's
    // vector, which must stay unchanged while it is in use.
    auto find = [](const std::vector<Row>& rows, const std::string& path) -> const Row* {
        for (const Row& row : rows)
            if (row.Path == path) return &row;
        return nullptr;
    };
    for (const Row& row : client) {
        const Row* other = find(server, row.Path);
        if (!other) {
            out.push_back(row.Path + ": only the client has it");
            // With no counterpart there is nothing to compare, and the checks below read through
            // the pointer.
            continue;
        }
        if (row.IsPost != other->IsPost) out.push_back(row.Path + ": the method differs");
        if (row.IsLogin != other->IsLogin) out.push_back(row.Path + ": the server kind differs");
        if (row.NeedsToken != other->NeedsToken) out.push_back(row.Path + ": the session token rule differs");
        if (row.ChangesPlayerData != other->ChangesPlayerData) out.push_back(row.Path + ": whether it changes the player differs");
    }
    // The other direction only needs to look for missing paths, as the members of shared rows were
    // compared above.
    for (const Row& row : server)
        if (!find(client, row.Path)) out.push_back(row.Path + ": only the server has it");
    // Order is looked at only when nothing else differs, since one missing row would shift those
    // after it. The first mismatch is enough: for a client list A, B, C against A, C, B the line
    // names B.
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
    // The one left out is the login-waiting function that ClientRows skips.
    EXPECT_EQ(client.size(), CF::kFUNCTION_COUNT - 1);
    const std::vector<std::string> differences = Differences(client, server);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);

    // Each kind of disagreement is caught, on either side.
    struct Case {
        const char* Name;
        // Gets copies of both lists and spoils one of them. The cases pick rows by index up to 60,
        // so the lists must be at least 61 long, and they count on the same index meaning the same
        // endpoint on both sides. Setting a flag outright, as the kind and token cases do, also
        // needs a row that holds the opposite value: row 0 must not be a login endpoint and row 5
        // must need a token.
        std::function<void(std::vector<Row>&, std::vector<Row>&)> Change;
        std::string Expected;
    } cases[] = {
        {"a path differs on the server", [](auto&, auto& s) { s[3].Path += "s"; }, client[3].Path + ": only the client has it"},
        {"a path differs on the client", [](auto& c, auto&) { c[40].Path = "/api/v1/gacha/drew"; },
         "/api/v1/gacha/drew: only the client has it"},
        {"a method", [](auto&, auto& s) { s[20].IsPost = !s[20].IsPost; }, client[20].Path + ": the method differs"},
        {"a kind", [](auto& c, auto&) { c[0].IsLogin = true; }, client[0].Path + ": the server kind differs"},
        {"a token rule", [](auto&, auto& s) { s[5].NeedsToken = false; }, client[5].Path + ": the session token rule differs"},
        {"an effect", [](auto& c, auto&) { c[60].ChangesPlayerData = !c[60].ChangesPlayerData; },
         client[60].Path + ": whether it changes the player differs"},
    };
    for (const Case& c : cases) {
        std::vector<Row> a = client, b = server;
        c.Change(a, b);
        const std::vector<std::string> found = Differences(a, b);
        // Looks for the expected line among the others, because one change can give several: a
        // renamed path is reported once as client-only and once as server-only.
        EXPECT_NE(std::find(found.begin(), found.end(), c.Expected), found.end()) << c.Name << ": " << ::testing::PrintToString(found);
    }
}

class EndpointPlayTest : public servertest::ServerFixture {
protected:
    server::GameServerOptions Options() {
        server::GameServerOptions options = ServerFixture::Options();
        options.Development = true;
        return options;
    }
    // The unqualified call picks this class's Options, which hides the base one, so the server
    // starts with Development on.
    void SetUp() override { ASSERT_TRUE(StartServer(Options())) << m_Server->LastError(); }
};

// Every body the client sends reaches a rule of the server, which answers the
// envelope; a refusal changes nothing of the player.
TEST_F(EndpointPlayTest, EveryBodyTheClientSendsReachesARuleAndARefusalChangesNothing) {
    const golden::Context context;
    // The table supplies a name, a full path and a body for each request, and an empty body marks
    // a GET.
    const std::vector<golden::Golden> table = golden::Table(context);
    std::set<std::string> played;
    for (const golden::Golden& row : table) {
        SCOPED_TRACE(row.Name + " " + row.Path);
        // A fresh session each time: a cheat may have deleted the player.
        const std::string token = SignIn();
        ASSERT_FALSE(token.empty());
        const std::string user = UserOf("vt-user-0001");
        // Taken after the sign-in, so whatever signing in writes is not mistaken for an effect of
        // the request.
        const std::string before = m_Server->PlayerState(user).ToString();
        // The server's rules and the senders take the path without the prefix, as in
        // "game/updateLobby", while the played set keeps the full path to match ClientRows further
        // down.
        const std::string path = row.Path.substr(server::kAPI_PREFIX.size());
        played.insert(row.Path);
        EXPECT_TRUE(m_Server->HasRule(path)) << "answered from a file, not by a rule";
        const servertest::Answer answer = row.Body.empty()
                                              ? Read(SendRaw("GET", path, std::nullopt, {{"access-token", token}}))
                                              : Game(path, token, row.Body);
        ASSERT_TRUE(answer.IsEnvelope) << answer.Response.Status << " " << answer.Response.Body;
        // Holds for refusals too: they arrive with status 200 and carry their code inside the
        // envelope.
        EXPECT_EQ(answer.Response.Status, 200) << answer.Response.Body;
        EXPECT_TRUE(answer.Envelope.HasKey("serverTime"));
        // A request that succeeds may change the player, so the checks below are for refusals
        // only.
        if (answer.Success()) continue;
        // Either of these two codes would mean the request was turned away for its path or its
        // token, before the rule could judge the body.
        EXPECT_NE(answer.Code(), server::kSTATUS_NOT_FOUND);
        EXPECT_NE(answer.Code(), server::kERROR_ACCESS_TOKEN) << answer.Response.Body;
        const std::string reason = answer.Envelope["errorMessage"].Value();
        // Only cheats may answer that they were not carried out; from another endpoint that reason
        // fails the test.
        if (!path.starts_with("cheat/")) {
            EXPECT_EQ(reason.find("not carried out"), std::string::npos) << reason;
        }
        EXPECT_EQ(m_Server->PlayerState(user).ToString(), before) << "refused with " << answer.Code() << ": " << reason;
    }
    // The table reaches every endpoint but these: the sign-in requests, played by
    // the sign-in tests (the connect and the platform data also below); three
    // whose operations check the player's state first, played below from the
    // client with that state; and four no operation sends (the Apple callback,
    // the store list, the Steam shop and the exploration list).
    std::vector<std::string> unplayed;
    // Walks the client's table in order, so the list expected below depends on that order. A new
    // client endpoint with no request in the golden table turns up here until it gets one or is
    // added to the list.
    for (const Row& row : ClientRows())
        if (!played.contains(row.Path)) unplayed.push_back(row.Path);
    EXPECT_EQ(unplayed, (std::vector<std::string>{"/api/v1/connect", "/api/v1/connectUser", "/api/v1/getPlatformData",
                                                  "/api/v1/appleCallBack", "/api/v1/game/updateLobby", "/api/v1/battle/enterChallenge",
                                                  "/api/v1/achievement/getRewardAll", "/api/v1/shop/getList",
                                                  "/api/v1/shop/createSteamShop", "/api/v1/exploration/getList"}));
}

// The operations that look at the player's state before they send, driven from
// the client signed in to the local server, with that state set up on the
// server and merged into the client first.
class DrivenEndpointTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Files tables;
        for (const char* name : {"Book", "ChallengeBoss", "StageSequence", "Mission", "MissionClassID", "Item", "ConfigData"}) {
            std::ifstream file(std::string(BRACKWEN_SAMPLE_RESOURCES_DIR) + "/../packs/scripts/Scripts/Table/" + name + ".json");
            std::stringstream text;
            text << file.rdbuf();
            // A file that cannot be opened reads as empty text, so this also catches a missing
            // table and names it.
            ASSERT_FALSE(text.str().empty()) << name;
            tables.emplace_back(std::string("Scripts/Table/") + name, text.str());
        }
        LoadBundles(tables);
        m_Server = std::make_unique<server::GameServer>();
        ASSERT_TRUE(m_Server->Start()) << m_Server->LastError();
        // The client is pointed at the local server before signing in, so that the sign-in
        // requests already go there and are in its log.
        ASSERT_TRUE(localserver::AimAt(*m_Server));
        ASSERT_TRUE(localserver::SignIn(*m_Server));
        // An unknown publisher id becomes an empty string, which the next line turns into a
        // failure.
        m_UserId = m_Server->UserIdOfPublisher("vt-user-0001").value_or("");
        ASSERT_FALSE(m_UserId.empty());
    }
    void TearDown() override {
        m_Server->Stop();
        // The SDK's state is static and would otherwise carry this sign-in into the next test.
        platform::VantrelSDK::Reset();
        NetTest::TearDown();
    }
    // Sets a member of the player on the server and has the client take it in
    // through the start-game answer.
    void SetAndMerge(const std::string& member, const std::string& json) {
        // Callers pass the complete new value of the member, so whatever should survive has to be
        // part of the JSON.
        ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, member, platform::JSONNode::Parse(json))) << member;
        std::vector<Call> calls;
        Net().ReqStartGameInit(Recorder(calls));
        // Waits for the callback and for the network to go idle, so the merge is over before the
        // caller reads client data. A failed assertion here leaves only this helper, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunUntil([&] { return !calls.empty() && Idle(); }));
        ASSERT_FALSE(calls[0].IsError) << calls[0].Node;
    }
    // Runs an operation to its end: its one callback and what the server logged of it.
    Call Play(const std::function<void(NetworkManager::OnRequestHandler)>& send, const std::string& path, server::LoggedRequest& logged) {
        std::vector<Call> calls;
        send(Recorder(calls));
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(RunUntil([&] { return !calls.empty() && Idle(); }));
        // The log covers the server's whole run, sign-in included, so a path can be played just
        // once in a test. If nothing was logged, the caller's logged request stays as it was
        // passed in.
        const std::vector<server::LoggedRequest> log = m_Server->RequestLog(path);
        EXPECT_EQ(log.size(), 1u) << path << " was sent once";
        if (!log.empty()) logged = log.back();
        return calls.empty() ? Call{} : calls[0];
    }
    // Reads the server's copy of the player, not the client's, so checks made through it show what
    // was really stored.
    platform::JSONNode Member(const std::string& member) { return m_Server->PlayerState(m_UserId)[member]; }
    // An item that is not in the list counts as 0, the same as one listed with a count of 0.
    int64_t Held(int64_t tid) {
        for (const platform::JSONNode& item : Member("itemList").Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }

    std::unique_ptr<server::GameServer> m_Server;
    std::string m_UserId;
};

TEST_F(DrivenEndpointTest, TheSignInRequestsReachTheirRulesWithTheirHeaders) {
    // The test sends nothing itself: it reads the log of the requests SetUp made while signing in,
    // one of each kind.
    const std::vector<server::LoggedRequest> platformData = m_Server->RequestLog("getPlatformData");
    ASSERT_EQ(platformData.size(), 1u);
    EXPECT_EQ(platformData[0].Status, 200);
    const std::vector<server::LoggedRequest> connect = m_Server->RequestLog("connect");
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_EQ(connect[0].Status, 200);
    for (const char* header : {"platform-type", "access-type", "user-ticket", "vt-access-token", "user-uid"})
        EXPECT_TRUE(connect[0].HasHeader(header)) << header;
    EXPECT_TRUE(connect[0].HeaderIs("user-uid", "vt-user-0001"));
    // The client kept the token from the answer, which its later requests depend on.
    EXPECT_TRUE(DataManager::Instance()->AccessToken().has_value());
}

TEST_F(DrivenEndpointTest, TheLobbyChoiceIsSentAndStored) {
    // Illustration mode showing esper 10101 over background 5003; the client then shows 10102.
    platform::JSONNode state = Member("userState");
    state.Set("lobbyImageType", 21);
    state.Set("lobbyCharacter", platform::JSONNode::Parse("[0,1,10101]"));
    state.Set("lobbyBackground", platform::JSONNode::Parse("[0,5003]"));
    ASSERT_NO_FATAL_FAILURE(SetAndMerge("userState", state.ToString()));
    UserLobbyData lobby;
    // Confirms that the state set on the server reached the client; without it the operation would
    // start from some other lobby.
    ASSERT_EQ(lobby.LobbyCharacterType(), BookData::LOBBY_CHARACTER::Illust);
    // The three arguments come back as the stored array: slot value 0, Esper as 1 and 10102 give
    // the "[0,1,10102]" checked below.
    lobby.SetLobbyCharacterIllust(UserLobbyData::LobbyCharacter(0, UserCharacterData::kCLASS::Esper, 10102));
    server::LoggedRequest logged;
    const Call call = Play([&](auto callback) { Net().ReqUpdateLobby(lobby, std::move(callback)); }, "game/updateLobby", logged);
    EXPECT_FALSE(call.IsError) << call.Node;
    EXPECT_EQ(logged.Status, 200);
    EXPECT_EQ(Member("userState")["lobbyCharacter"].ToString(), "[0,1,10102]");
    // The background was not touched in the client and must come through the update unchanged.
    EXPECT_EQ(Member("userState")["lobbyBackground"].ToString(), "[0,5003]");
}

TEST_F(DrivenEndpointTest, AChallengeEntryPaysItsTicket) {
    // Challenge 1 enters stage 401001, which costs one challenge ticket.
    constexpr int64_t kTICKET = 1013001;
    platform::JSONNode items = Member("itemList");
    platform::JSONNode ticket = platform::JSONNode::NewObject();
    ticket.Set("tid", kTICKET);
    ticket.Set("count", 2);
    ticket.Set("updateDate", 0);
    platform::JSONNode list = platform::JSONNode::NewArray();
    // Copies the other items and drops any ticket entry the player already has, so that the one
    // added below is the only one and the count is known.
    for (const platform::JSONNode& item : items.Children())
        if (item["tid"].AsLong() != kTICKET) list.Add(item);
    list.Add(ticket);
    ASSERT_NO_FATAL_FAILURE(SetAndMerge("itemList", list.ToString()));
    server::LoggedRequest logged;
    const Call call = Play([&](auto callback) { Net().ReqChallengeEnter(1, 0, false, std::move(callback)); }, "battle/enterChallenge", logged);
    EXPECT_FALSE(call.IsError) << call.Node;
    EXPECT_EQ(logged.Body, R"({"challengeId":1,"formationNum":0,"isNPC":false})");
    // Two tickets less the one paid leave 1. Starting with two tells a payment apart from an entry
    // that merely vanished, which Held would report as 0.
    EXPECT_EQ(Held(kTICKET), 1);
}

TEST_F(DrivenEndpointTest, AClaimAllOfTheDailyMissionsGrantsWhatIsClaimable) {
    // Daily missions 10001 (one log-in, 10 gems) claimable, 10002 (three clears) not.
    constexpr int64_t kGEM = 1002001;
    // The records are dated by the server's own clock, since it is the server that decides what
    // can be claimed.
    const std::string now = std::to_string(m_Server->Now());
    ASSERT_NO_FATAL_FAILURE(SetAndMerge("achievementList", R"([
        {"listGroup": 10001, "resetType": 1, "step": 1, "value": 1, "isReward": false, "updateDate": )" + now + R"(, "createDate": 1},
        {"listGroup": 10002, "resetType": 1, "step": 1, "value": 1, "isReward": false, "updateDate": )" + now + R"(, "createDate": 1}])"));
    // Read after the merge and compared as a difference, so the gems the player already had do not
    // matter.
    const int64_t gems = Held(kGEM);
    server::LoggedRequest logged;
    const Call call = Play([&](auto callback) { Net().ReqAchievementRewardAll(MissionData::kCONTENTS_TYPE::DailyMission, std::move(callback)); },
                           "achievement/getRewardAll", logged);
    EXPECT_FALSE(call.IsError) << call.Node;
    EXPECT_EQ(logged.Body, R"({"contentsType":1})");
    EXPECT_GE(Held(kGEM) - gems, 10) << "10001's gems (and what the daily-done mission adds)";
    for (const platform::JSONNode& record : Member("achievementList").Children()) {
        if (record["listGroup"].AsLong() == 10001) {
            EXPECT_TRUE(record["isReward"].AsBool());
        } else if (record["listGroup"].AsLong() == 10002) {
            // Its value of 1 is short of the three clears, so claiming everything must leave it
            // unrewarded.
            EXPECT_FALSE(record["isReward"].AsBool());
        }
    }
}

} // namespace
