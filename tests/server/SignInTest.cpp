/*
 * Checks how a player gets, keeps and loses access: connecting with a ticket and a publisher or
 * cloud identity, living on a session token, linking accounts, starting over and being turned away
 * in maintenance. Control mostly runs from Connect, which spends a ticket and brings back a token,
 * to Game, which sends that token along. Where an answer alone proves too little, the tests ask
 * the server directly through UserOf, PlayerState and RequestLog. The last tests replace the
 * fixture's server with one that has its own options, such as a database on disk or a file for new
 * players.
 */
#include "ServerFixture.h"

#include <fstream>
#include <sstream>

#include "server/ErrorCodes.h"

using namespace servertest;

class SignInTest : public ServerFixture {};

TEST_F(SignInTest, PlatformDataNeedsNoTokenAndCarriesThisBuildsVersion) {
    Answer answer = Post("getPlatformData");
    ASSERT_TRUE(answer.Success()) << answer.Response.Body;
    EXPECT_EQ(answer.Envelope["serverTime"].AsLong(), kSTART_TIME);
    JSONNode aos = answer.Data()["platformData"]["AOS"];
    // DT follows the test's clock, not the machine's.
    EXPECT_EQ(aos["DT"].AsLong(), kSTART_TIME);
    EXPECT_EQ(aos["ESSENTIAL_VERSION"].AsInt(), 15);
    EXPECT_TRUE(aos["REVIEW_VERSION"].IsNumber());
    EXPECT_FALSE(aos["URL"].Value().empty());
    JSONNode version = aos["VERSION"]["1.0.15"];
    EXPECT_EQ(version["VERSION_CODE"].AsInt(), 15);
    EXPECT_EQ(version["BUNDLE_VERSION"].AsInt(), 1);
    EXPECT_FALSE(answer.Envelope.HasKey("accessToken"));
}

TEST_F(SignInTest, ConnectCreatesTheAccountOnceAndStartGameInitGivesTheWholePlayer) {
    Answer first = Connect("vt-user-0001", "vt-token-user-0001");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    std::string token = first.Token();
    EXPECT_EQ(token.size(), 32u);
    JSONNode userInfo = first.Data()["userInfo"];
    std::string userId = userInfo["userId"].Value();
    EXPECT_EQ(userId, UserOf("vt-user-0001"));
    EXPECT_EQ(userInfo["lastConnectDate"].AsLong(), kSTART_TIME);
    EXPECT_EQ(userInfo["createDate"].AsLong(), kSTART_TIME);
    EXPECT_EQ(userInfo["lastLoginType"].Value(), "vantrel");
    // The stored type joins the platform-type and access-type headers with a hyphen.
    EXPECT_EQ(userInfo["connectList"][0]["accessType"].Value(), "vantrel-vantrel");
    EXPECT_EQ(userInfo["connectList"][0]["uid"].Value(), "vt-user-0001");

    Answer init = Game("users/startGameInit", token);
    ASSERT_TRUE(init.Success()) << init.Response.Body;
    JSONNode player = init.Data();
    EXPECT_EQ(player["userInfo"]["userId"].Value(), userId);
    EXPECT_EQ(player["esperList"][0]["tid"].AsInt(), 10101);
    // The starting records refer to each other: the first guide is equipped by the first esper, so
    // the two ids must agree.
    EXPECT_EQ(player["guideList"][0]["equipEsperId"].Value(), player["esperList"][0]["esperId"].Value());
    EXPECT_TRUE(player["itemList"].IsArray());
    EXPECT_TRUE(player["userState"].IsObject());

    // A later connect finds the same account and hands out another session.
    m_Now += 5000;
    Answer again = Connect("vt-user-0001", "vt-token-user-0001");
    ASSERT_TRUE(again.Success());
    EXPECT_EQ(again.Data()["userInfo"]["userId"].Value(), userId);
    EXPECT_EQ(again.Data()["userInfo"]["createDate"].AsLong(), kSTART_TIME);
    EXPECT_EQ(again.Data()["userInfo"]["lastConnectDate"].AsLong(), kSTART_TIME + 5000);
    EXPECT_NE(again.Token(), token);
}

TEST_F(SignInTest, ConnectRefusals) {
    // Spent by a successful connect of another user, so that the case below fails for the reuse
    // alone.
    std::string used = m_Server->IssueTicket();
    ASSERT_TRUE(Post("connect", ConnectBody(), ConnectHeaders(used, "vt-user-0001", "vt-token-user-0001")).Success());

    struct Case {
        const char* Name;
        std::string Ticket;
        std::string Uid;
        std::string Token;
        int Code;
    };
    // The cases past the ticket ones each have a fresh ticket, so that just the named part is
    // wrong. The tickets are issued as the list is built, and the clock stands still while the
    // cases run.
    std::vector<Case> cases = {
        {"no ticket", "", "vt-user-0002", "vt-token-user-0002", server::kERROR_TICKET},
        {"unknown ticket", "0123456789abcdef0123456789abcdef", "vt-user-0002", "vt-token-user-0002", server::kERROR_TICKET},
        {"ticket used twice", used, "vt-user-0002", "vt-token-user-0002", server::kERROR_TICKET},
        {"another uid's token", m_Server->IssueTicket(), "vt-user-0002", "vt-token-user-0001", server::kERROR_PUBLISHER},
        {"empty uid", m_Server->IssueTicket(), "", "vt-token-user-0002", server::kERROR_PUBLISHER},
        {"unknown uid", m_Server->IssueTicket(), "vt-user-9999", "vt-token-user-0002", server::kERROR_PUBLISHER},
        {"no publisher token", m_Server->IssueTicket(), "vt-user-0002", "", server::kERROR_PUBLISHER},
    };
    for (const auto& c : cases) {
        Answer answer = Post("connect", ConnectBody(), ConnectHeaders(c.Ticket, c.Uid, c.Token));
        // A refusal still has to arrive as a readable envelope, with a code and without a session.
        EXPECT_TRUE(answer.IsEnvelope) << c.Name;
        EXPECT_FALSE(answer.Success()) << c.Name;
        EXPECT_EQ(answer.Code(), c.Code) << c.Name;
        EXPECT_FALSE(answer.Envelope.HasKey("accessToken")) << c.Name;
    }
    EXPECT_EQ(UserOf("vt-user-0002"), "") << "a refused connect made an account";

    // A refusal after the ticket check rolls the ticket back with the rest.
    std::string ticket = m_Server->IssueTicket();
    // The same ticket first fails on the publisher token and then works, which it could not do had
    // the refusal spent it.
    EXPECT_EQ(Post("connect", ConnectBody(), ConnectHeaders(ticket, "vt-user-0002", "wrong")).Code(), server::kERROR_PUBLISHER);
    EXPECT_TRUE(Post("connect", ConnectBody(), ConnectHeaders(ticket, "vt-user-0002", "vt-token-user-0002")).Success());
}

TEST_F(SignInTest, GameRequestsNeedALiveToken) {
    // Both sessions start at minute 0 with an hour to live: one is kept alive below, the other is
    // left to run out.
    std::string token = SignIn();
    std::string other = SignIn("vt-user-0002", "vt-token-user-0002");

    EXPECT_EQ(Post("users/startGameInit").Code(), server::kERROR_ACCESS_TOKEN) << "no token";
    EXPECT_EQ(Game("users/startGameInit", "ffffffffffffffffffffffffffffffff").Code(), server::kERROR_ACCESS_TOKEN) << "wrong token";
    EXPECT_EQ(Game("mail/getList", "").Code(), server::kERROR_ACCESS_TOKEN) << "empty token";
    Answer good = Game("mail/getList", token);
    ASSERT_TRUE(good.Success()) << good.Response.Body;
    EXPECT_TRUE(good.Data()["mailList"].IsArray()) << "the answer file's data";

    // Each token reaches its own account.
    EXPECT_EQ(Game("users/startGameInit", other).Data()["userInfo"]["userId"].Value(), UserOf("vt-user-0002"));

    // The session keep-alive pushes the expiry on; without it the token dies.
    m_Now += 50 * 60 * 1000;
    EXPECT_TRUE(Game("game/sessionUpdate", token).Success());
    m_Now += 50 * 60 * 1000;
    EXPECT_TRUE(Game("users/startGameInit", token).Success()) << "kept alive";
    EXPECT_EQ(Game("users/startGameInit", other).Code(), server::kERROR_ACCESS_TOKEN) << "expired";

    Answer session = Game("session", token);
    // Still minute 110, though requests came at minute 100: an ordinary request does not push the
    // expiry on, or this would read 160.
    EXPECT_EQ(session.Data()["expireDate"].AsLong(), kSTART_TIME + 50 * 60 * 1000 + 60 * 60 * 1000);

    // Logout ends the session at once, ten minutes before its expiry, and itself needs a live
    // token, so the second one is refused.
    ASSERT_TRUE(Game("logout", token).Success());
    EXPECT_EQ(Game("users/startGameInit", token).Code(), server::kERROR_ACCESS_TOKEN) << "after logout";
    EXPECT_EQ(Game("logout", token).Code(), server::kERROR_ACCESS_TOKEN) << "a second logout";
}

TEST_F(SignInTest, ConnectUserLinksAGuestAndRefusesAnAccountTakenElsewhere) {
    Answer guest = Connect("vt-guest-0001", "vt-token-guest-0001", "guest");
    ASSERT_TRUE(guest.Success()) << guest.Response.Body;
    std::string userId = guest.Data()["userInfo"]["userId"].Value();
    EXPECT_EQ(guest.Data()["userInfo"]["connectList"][0]["accessType"].Value(), "vantrel-guest");

    // The order counts: the refusals below replace entries 0 and 3, the session token and the
    // publisher token, by position.
    Headers link = {{"access-token", guest.Token()}, {"platform-type", "vantrel"}, {"access-type", "vantrel"},
                    {"vt-access-token", "vt-token-user-0002"}, {"user-uid", "vt-user-0002"}};
    Answer linked = Post("connectUser", "{}", link);
    ASSERT_TRUE(linked.Success()) << linked.Response.Body;
    JSONNode connectList = linked.Data()["userInfo"]["connectList"];
    // One entry, so the link replaces the guest identity instead of adding a second.
    ASSERT_EQ(connectList.Count(), 1);
    EXPECT_EQ(connectList[0]["accessType"].Value(), "vantrel-vantrel");
    EXPECT_EQ(connectList[0]["uid"].Value(), "vt-user-0002");
    EXPECT_EQ(UserOf("vt-user-0002"), userId);
    EXPECT_EQ(UserOf("vt-guest-0001"), "");
    // Signing in with the linked account reaches the same player.
    EXPECT_EQ(Connect("vt-user-0002", "vt-token-user-0002").Data()["userInfo"]["userId"].Value(), userId);

    std::string owner = SignIn();
    Headers taken = link;
    taken[0].second = owner;
    EXPECT_EQ(Post("connectUser", "{}", taken).Code(), server::kERROR_ALREADY_LINKED);
    taken[3].second = "not-the-token";
    // The target account is still taken, yet the answer is about the token: the proof of identity
    // is checked before the link.
    EXPECT_EQ(Post("connectUser", "{}", taken).Code(), server::kERROR_PUBLISHER);
    // An account that is no guest stays with its publisher account.
    m_Server->SetPublisherAccount("vt-user-0003", "vt-token-user-0003");
    // vt-user-0003 is free and its token is right, so the refusal comes from the owner having a
    // publisher account already.
    Headers move = {{"access-token", owner}, {"platform-type", "vantrel"}, {"access-type", "vantrel"},
                    {"vt-access-token", "vt-token-user-0003"}, {"user-uid", "vt-user-0003"}};
    EXPECT_EQ(Post("connectUser", "{}", move).Code(), server::kERROR_ALREADY_LINKED);
    EXPECT_EQ(UserOf("vt-user-0003"), "");
    EXPECT_EQ(UserOf("vt-user-0001"), m_Server->PlayerState(UserOf("vt-user-0001"))["userInfo"]["userId"].Value());
}

// The cloud and desktop editions prove their player with the cloud backend's identity token.
TEST_F(SignInTest, CloudUsersConnectWithTheirIdentityTokenApartFromPublisherAccounts) {
    // Builds the cloud form of the connect headers: the proof goes in fb-access-token instead of
    // vt-access-token. Each call takes its own ticket, so no refusal here is about the ticket.
    auto cloudHeaders = [&](const std::string& platformType, const std::string& accessType, const std::string& uid, const std::string& token) {
        return Headers{{"platform-type", platformType}, {"access-type", accessType}, {"user-ticket", m_Server->IssueTicket()},
                       {"fb-access-token", token}, {"user-uid", uid}};
    };
    struct Case {
        const char* Name;
        std::string Uid, Token;
        int Code;
    };
    const Case refusals[] = {
        {"another user's token", "cloud-guest-0001", "cloud-id-token-user-0001", server::kERROR_PUBLISHER},
        {"unknown uid", "cloud-user-9999", "cloud-id-token-user-0001", server::kERROR_PUBLISHER},
        {"empty uid", "", "cloud-id-token-user-0001", server::kERROR_PUBLISHER},
        // A publisher pair sent as a cloud token proves nothing.
        {"a publisher token", "vt-user-0001", "vt-token-user-0001", server::kERROR_PUBLISHER},
    };
    for (const Case& c : refusals) {
        Answer answer = Post("connect", ConnectBody(), cloudHeaders("firebase", "guest", c.Uid, c.Token));
        EXPECT_EQ(answer.Code(), c.Code) << c.Name;
        EXPECT_FALSE(answer.Envelope.HasKey("accessToken")) << c.Name;
    }
    // None of the refused connects made an account. Cloud users are looked up as cloud: plus their
    // uid, which keeps them apart from a publisher uid of the same text.
    EXPECT_EQ(UserOf("cloud:cloud-guest-0001"), "");

    Answer guest = Post("connect", ConnectBody(), cloudHeaders("firebase", "guest", "cloud-guest-0001", "cloud-id-token-guest-0001"));
    ASSERT_TRUE(guest.Success()) << guest.Response.Body;
    const std::string userId = guest.Data()["userInfo"]["userId"].Value();
    EXPECT_EQ(UserOf("cloud:cloud-guest-0001"), userId);
    EXPECT_EQ(UserOf("cloud-guest-0001"), "") << "a cloud uid is not a publisher uid";
    EXPECT_EQ(guest.Data()["userInfo"]["connectList"][0]["accessType"].Value(), "firebase-guest");
    EXPECT_TRUE(Game("users/startGameInit", guest.Token()).Success());

    // The guest links its Google account: the same player signs in with it afterwards.
    Headers link = {{"access-token", guest.Token()}, {"platform-type", "steam"}, {"access-type", "google"},
                    {"fb-access-token", "cloud-id-token-user-0001"}, {"user-uid", "cloud-user-0001"}};
    Answer linked = Post("connectUser", "{}", link);
    ASSERT_TRUE(linked.Success()) << linked.Response.Body;
    EXPECT_EQ(linked.Data()["userInfo"]["connectList"][0]["accessType"].Value(), "steam-google");
    EXPECT_EQ(UserOf("cloud:cloud-user-0001"), userId);
    Answer again = Post("connect", ConnectBody(), cloudHeaders("steam", "google", "cloud-user-0001", "cloud-id-token-user-0001"));
    ASSERT_TRUE(again.Success()) << again.Response.Body;
    EXPECT_EQ(again.Data()["userInfo"]["userId"].Value(), userId);

    // A linked Google account stays; a publisher account cannot take a cloud user's player, nor the reverse.
    link[0].second = again.Token();
    link[3].second = "cloud-id-token-guest-0001";
    link[4].second = "cloud-guest-0001";
    EXPECT_EQ(Post("connectUser", "{}", link).Code(), server::kERROR_ALREADY_LINKED);
    const std::string publisher = SignIn();
    // A publisher player asks for a cloud identity that another player holds; the last check shows
    // that it did not move.
    Headers take = {{"access-token", publisher}, {"platform-type", "firebase"}, {"access-type", "google"},
                    {"fb-access-token", "cloud-id-token-user-0001"}, {"user-uid", "cloud-user-0001"}};
    EXPECT_EQ(Post("connectUser", "{}", take).Code(), server::kERROR_ALREADY_LINKED);
    EXPECT_EQ(UserOf("cloud:cloud-user-0001"), userId);
}

TEST_F(SignInTest, UserInitStartsThePlayerOverButKeepsTheAccount) {
    std::string token = SignIn();
    std::string userId = UserOf("vt-user-0001");
    // Taken before the player is changed, as the state to which the reset must return.
    Answer before = Game("users/startGameInit", token);
    // Changes in both directions, an emptied item list and an added stage, so that the reset has
    // to restore one and clear the other.
    ASSERT_TRUE(m_Server->SetPlayerMember(userId, "itemList", JSONNode::NewArray()));
    ASSERT_TRUE(m_Server->SetPlayerMember(userId, "stageList", JSONNode::Parse(R"([{"tid":101001}])")));
    // Shows that the change reached the player; without it the comparison after the reset could
    // pass though nothing was reset.
    EXPECT_EQ(Game("users/startGameInit", token).Data()["itemList"].Count(), 0);
    Answer reset = Game("users/userInit", token);
    ASSERT_TRUE(reset.Success()) << reset.Response.Body;
    EXPECT_EQ(reset.Data()["userInfo"]["userId"].Value(), userId);
    EXPECT_EQ(reset.Data()["userInfo"]["connectList"].ToString(), before.Data()["userInfo"]["connectList"].ToString());
    EXPECT_EQ(reset.Data()["itemList"].ToString(), before.Data()["itemList"].ToString());
    EXPECT_EQ(reset.Data()["stageList"].Count(), 0);
    // The answer has to match what was stored, not just look like a fresh player.
    EXPECT_EQ(m_Server->PlayerState(userId).ToString(), reset.Data().ToString());
    // No member may be lost or added by starting over, and their order is compared too.
    EXPECT_EQ(reset.Data().Keys(), before.Data().Keys());
}

TEST_F(SignInTest, MaintenanceRefusesAllButPlatformData) {
    // Signed in beforehand, since connect is refused during maintenance. The same token works
    // again afterwards, so the session outlives it.
    std::string token = SignIn();
    m_Server->SetMaintenance(true);
    EXPECT_TRUE(Post("getPlatformData").Success());
    EXPECT_EQ(Connect("vt-user-0001", "vt-token-user-0001").Code(), server::kERROR_MAINTENANCE);
    EXPECT_EQ(Game("users/startGameInit", token).Code(), server::kERROR_MAINTENANCE);
    m_Server->SetMaintenance(false);
    EXPECT_TRUE(Game("users/startGameInit", token).Success());
}

TEST_F(SignInTest, SecretsAreKeptOnlyAsDigests) {
    TempFolder folder;
    // The server from SetUp makes way for one that writes to a folder, where the stored bytes can
    // be searched.
    m_Server->Stop();
    auto options = Options();
    options.DataFolder = folder.Path().string();
    options.Database = "players.db";
    ASSERT_TRUE(StartServer(options)) << m_Server->LastError();

    std::string ticket = m_Server->IssueTicket();
    Answer answer = Post("connect", ConnectBody(), ConnectHeaders(ticket, "vt-user-0001", "vt-token-user-0001"));
    ASSERT_TRUE(answer.Success());
    std::string token = answer.Token();
    ASSERT_TRUE(Game("users/startGameInit", token).Success());
    // Stopped before its files are read, and before the folder goes at the end of the test body.
    m_Server->Stop();

    std::string bytes;
    // Files beside the main database file are read as well, since a secret could rest in any of
    // them.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes += text.str();
    }
    // The uid is stored as plain text, so finding it shows that the bytes were read; on empty
    // bytes the three searches below would pass and prove nothing.
    ASSERT_NE(bytes.find("vt-user-0001"), std::string::npos) << "the store was not read";
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_EQ(bytes.find(ticket), std::string::npos);
    EXPECT_EQ(bytes.find("vt-token-user-0001"), std::string::npos);

    // The log can still be read after Stop, as m_Server itself lives on. HeaderIs can confirm the
    // token that was sent, but the text Header gives back does not contain it.
    auto log = m_Server->RequestLog("users/startGameInit");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].HeaderIs("access-token", token));
    EXPECT_FALSE(log[0].HeaderIs("access-token", "something else"));
    EXPECT_EQ(log[0].Header("access-token")->find(token), std::string::npos);
    auto connect = m_Server->RequestLog("connect");
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_TRUE(connect[0].HeaderIs("user-uid", "vt-user-0001"));
    EXPECT_EQ(connect[0].Header("user-uid"), "vt-user-0001");
    EXPECT_TRUE(connect[0].HeaderIs("vt-access-token", "vt-token-user-0001"));
    EXPECT_TRUE(connect[0].HeaderIs("user-ticket", ticket));
    EXPECT_EQ(connect[0].Body, ConnectBody());
}

namespace {
// Adds nothing but a suite name of its own; SetUp still starts a server with the standard options,
// which these tests stop first.
class NewPlayerFileTest : public SignInTest {};

TEST_F(NewPlayerFileTest, ANewPlayerFileGivesNewAccountsItsStateAndAMissingOneStopsTheStart) {
    m_Server->Stop();
    server::GameServerOptions options = Options();
    options.NewPlayerFile = server::SampleContentFolder() + "/server/new-player-stage-tutorial.json";
    ASSERT_TRUE(StartServer(options)) << m_Server->LastError();
    Answer first = Connect("vt-user-0001", "vt-token-user-0001");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    Answer init = Game("users/startGameInit", first.Token());
    ASSERT_TRUE(init.Success()) << init.Response.Body;
    EXPECT_EQ(init.Data()["tutorialList"].ToString(), R"([{"groupId":1},{"groupId":2},{"groupId":3},{"groupId":4},{"groupId":5}])");
    EXPECT_EQ(init.Data()["stageList"].Count(), 3);
    m_Server->Stop();

    options = Options();
    options.NewPlayerFile = server::SampleContentFolder() + "/server/no-such-player.json";
    // A missing file must stop the start instead of falling back to the ordinary new player, and
    // the error has to name the file.
    EXPECT_FALSE(StartServer(options));
    EXPECT_NE(m_Server->LastError().find("no-such-player.json"), std::string::npos) << m_Server->LastError();
}

TEST_F(NewPlayerFileTest, AMomentGivenFromNowIsTheServersTimeAtTheAccountsStartAndFixedMomentsStay) {
    m_Server->Stop();
    server::GameServerOptions options = Options();
    options.NewPlayerFile = server::SampleContentFolder() + "/server/new-player-explorer.json";
    ASSERT_TRUE(StartServer(options)) << m_Server->LastError();
    Answer first = Connect("vt-user-0001", "vt-token-user-0001");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    Answer init = Game("users/startGameInit", first.Token());
    ASSERT_TRUE(init.Success()) << init.Response.Body;
    const JSONNode areas = init.Data()["explorationList"];
    ASSERT_EQ(areas.Count(), 2);
    EXPECT_EQ(areas[0]["endDate"].AsLong(), 1) << "a fixed moment is kept";
    // The moment must reach the client as a plain number, already worked out.
    ASSERT_TRUE(areas[1]["endDate"].IsNumber()) << areas.ToString();
    // 10,925,000 ms is 3 hours, 2 minutes and 5 seconds, added to the clock at the connect, which
    // still stands at kSTART_TIME.
    EXPECT_EQ(areas[1]["endDate"].AsLong(), kSTART_TIME + 10'925'000);
    EXPECT_EQ(areas[1]["form"].ToString(), "[10103,10104]") << "the rest of the record is as written";
}
} // namespace
