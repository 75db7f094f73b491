/*
 * Runs servers on a database file in a temporary folder and checks what outlives a restart,
 * whether simultaneous requests of two accounts mix, and which starts are refused; a last test
 * tries the port from outside loopback. Each test starts its own server. FileOptions names the
 * same file throughout a test, so a second StartServer opens what the first one left, and the
 * tests touch that file directly only when no server is running on it.
 */
#include "ServerFixture.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <future>

#include "server/ErrorCodes.h"
#include "server/Sqlite.h"

using namespace servertest;

class StoreTest : public ServerFixture {
protected:
    // Left empty so that the base fixture's set-up does not run: each test chooses its options and
    // checks the start itself.
    void SetUp() override {}
    server::GameServerOptions FileOptions() {
        auto options = Options();
        options.DataFolder = (m_Folder.Path() / "data").string();
        options.Database = "players.db";
        return options;
    }
    // Must name the same file as DataFolder and Database in FileOptions, or the tests would edit a
    // database the server does not open.
    std::string DatabasePath() const { return (m_Folder.Path() / "data" / "players.db").string(); }
    TempFolder m_Folder;
};

TEST_F(StoreTest, WhatWasCommittedSurvivesARestartAndAFailedRuleLeavesNothing) {
    ASSERT_TRUE(StartServer(FileOptions())) << m_Server->LastError();
    std::string token = SignIn();
    std::string userId = UserOf("vt-user-0001");
    ASSERT_TRUE(m_Server->SetPlayerMember(userId, "itemList", JSONNode::Parse(R"([{"tid":1001001,"count":7}])")));
    // Kept as text, so that a difference anywhere in the player's data shows after the restart,
    // not just in the item count of 7.
    std::string before = Game("users/startGameInit", token).Data().ToString();
    // Refused after the ticket was taken: the whole connect is rolled back.
    std::string spare = m_Server->IssueTicket();
    EXPECT_EQ(Post("connect", ConnectBody(), ConnectHeaders(spare, "vt-user-0002", "wrong")).Code(), server::kERROR_PUBLISHER);
    m_Server->Stop();

    ASSERT_TRUE(StartServer(FileOptions())) << m_Server->LastError();
    // Uses the old token without signing in again, so the session itself has to come from the
    // file.
    Answer after = Game("users/startGameInit", token);
    ASSERT_TRUE(after.Success()) << "the session did not survive: " << after.Response.Body;
    EXPECT_EQ(after.Data().ToString(), before);
    EXPECT_EQ(after.Data()["itemList"][0]["count"].AsInt(), 7);
    // Has to come before the connect below, which creates this account when it succeeds.
    EXPECT_EQ(UserOf("vt-user-0002"), "");
    EXPECT_TRUE(Post("connect", ConnectBody(), ConnectHeaders(spare, "vt-user-0002", "vt-token-user-0002")).Success())
        << "the refused connect used up its ticket";
}

TEST_F(StoreTest, TwoAccountsAtOnceStayApart) {
    ASSERT_TRUE(StartServer(FileOptions())) << m_Server->LastError();
    // Issued before the threads start, so that only the connects overlap.
    std::string tickets[2] = {m_Server->IssueTicket(), m_Server->IssueTicket()};
    auto connect = [&](int i) {
        std::string n = std::to_string(i + 1);
        return Post("connect", ConnectBody(), ConnectHeaders(tickets[i], "vt-user-000" + n, "vt-token-user-000" + n));
    };
    // The async policy forces a thread for each call; the default one may defer the work until
    // get(), and the connects would then run one after the other.
    auto first = std::async(std::launch::async, connect, 0);
    auto second = std::async(std::launch::async, connect, 1);
    Answer a = first.get(), b = second.get();
    ASSERT_TRUE(a.Success() && b.Success()) << a.Response.Body << b.Response.Body;
    std::string idA = a.Data()["userInfo"]["userId"].Value(), idB = b.Data()["userInfo"]["userId"].Value();
    EXPECT_NE(idA, idB);
    EXPECT_EQ(idA, UserOf("vt-user-0001"));
    EXPECT_EQ(idB, UserOf("vt-user-0002"));

    // Marks A's mail with an id that B's answer can be searched for.
    ASSERT_TRUE(m_Server->SetPlayerMember(idA, "mailList", JSONNode::Parse(R"([{"mailId":"only-a"}])")));
    auto initA = std::async(std::launch::async, [&] { return Game("users/startGameInit", a.Token()); });
    auto initB = std::async(std::launch::async, [&] { return Game("users/startGameInit", b.Token()); });
    Answer playerA = initA.get(), playerB = initB.get();
    EXPECT_EQ(playerA.Data()["userInfo"]["userId"].Value(), idA);
    EXPECT_EQ(playerB.Data()["userInfo"]["userId"].Value(), idB);
    EXPECT_EQ(playerA.Data()["mailList"].Count(), 1);
    // B keeps the new player's own mail, none of A's.
    EXPECT_NE(playerB.Data()["mailList"].ToString().find("M0001"), std::string::npos);
    EXPECT_EQ(playerB.Data()["mailList"].ToString().find("only-a"), std::string::npos);
}

TEST_F(StoreTest, AStoreOfANewerSchemaIsRefusedAndLeftAlone) {
    ASSERT_TRUE(StartServer(FileOptions())) << m_Server->LastError();
    // Leaves one account in the file, the one counted at the end.
    SignIn();
    m_Server->Stop();
    {
        // Scoped so that this connection is gone before the server opens the same file.
        server::SqliteDatabase db;
        ASSERT_TRUE(db.Open(DatabasePath()));
        ASSERT_TRUE(db.Run("UPDATE store_info SET value = 99 WHERE key = 'schema_version'"));
    }
    EXPECT_FALSE(StartServer(FileOptions()));
    EXPECT_NE(m_Server->LastError().find("newer"), std::string::npos) << m_Server->LastError();
    server::SqliteDatabase db;
    ASSERT_TRUE(db.Open(DatabasePath()));
    // Read after the refusal: the version must still be 99 and the account still there, so the
    // failed start neither rewrote nor emptied the store.
    server::SqliteStatement version(db, "SELECT value FROM store_info WHERE key = 'schema_version'");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int(0), 99);
    server::SqliteStatement accounts(db, "SELECT count(*) FROM accounts");
    ASSERT_TRUE(accounts.Step());
    EXPECT_EQ(accounts.Int(0), 1);
}

TEST_F(StoreTest, StartRefusesWhatItCannotUse) {
    // A file that is not a database.
    std::filesystem::create_directories(m_Folder.Path() / "data");
    {
        // The folder is created first because an ofstream does not make missing folders; the block
        // closes the file, and so flushes it, before the server reads it.
        std::ofstream junk(DatabasePath());
        junk << "not a database, just text that is long enough to fill a header page";
    }
    EXPECT_FALSE(StartServer(FileOptions()));
    EXPECT_FALSE(m_Server->LastError().empty());

    // A content folder without the server's files.
    auto options = Options();
    // Built on Options rather than FileOptions, so that the junk database above is not the reason
    // for this refusal.
    options.ContentFolder = m_Folder.Path().string();
    EXPECT_FALSE(StartServer(options));
    EXPECT_NE(m_Server->LastError().find("content"), std::string::npos) << m_Server->LastError();

    // A port already taken.
    ASSERT_TRUE(StartServer(Options()));
    auto taken = Options();
    taken.Port = m_Server->Port();
    // A separate object, not StartServer, so that m_Server goes on holding the port and can be
    // asked at the end whether it still answers.
    server::GameServer second;
    EXPECT_FALSE(second.Start(taken));
    EXPECT_NE(second.LastError().find(std::to_string(taken.Port)), std::string::npos);
    EXPECT_TRUE(Post("getPlatformData").Success());
}

TEST_F(StoreTest, ItListensOnLoopbackOnly) {
    ASSERT_TRUE(StartServer(Options()));
    ifaddrs* interfaces = nullptr;
    ASSERT_EQ(getifaddrs(&interfaces), 0);
    int tried = 0;
    for (ifaddrs* it = interfaces; it; it = it->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        sockaddr_in address = *reinterpret_cast<sockaddr_in*>(it->ifa_addr);
        if ((ntohl(address.sin_addr.s_addr) >> 24) == 127) continue;
        address.sin_port = htons(static_cast<uint16_t>(m_Server->Port()));
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << it->ifa_name;
        close(fd);
        ++tried;
    }
    freeifaddrs(interfaces);
    // With no address tried the loop has proved nothing, so the test reports a skip instead of a
    // pass. The list is freed first because GTEST_SKIP returns.
    if (tried == 0) GTEST_SKIP() << "no interface besides loopback";
}
