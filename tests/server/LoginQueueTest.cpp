#include "ServerFixture.h"

#include "RawWebSocket.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "platform/socketio/SocketIOClient.h"
#include "server/ErrorCodes.h"
#include "support/SocketRecorder.h"

using namespace servertest;

namespace {

using platform::socketio::SocketIOClient;
using platform::socketio::SocketIOOptions;
using sockettest::Recorder;

class LoginQueueTest : public ServerFixture {
protected:
    void SetUp() override {
        server::GameServerOptions options = Options();
        // Nobody is let in until a test opens slots.
        options.LoginQueue.Slots = 0;
        options.LoginQueue.SecondsPerGrant = 0.05;
        ASSERT_TRUE(StartServer(options)) << m_Server->LastError();
    }

    struct Player {
        std::unique_ptr<SocketIOClient> Client;
        Recorder Events;
    };
    // A client that asks for a slot each time it connects.
    std::unique_ptr<Player> Join(SocketIOOptions options = {}) {
        auto player = std::make_unique<Player>();
        player->Client = std::make_unique<SocketIOClient>(m_Server->QueueOrigin(), options);
        player->Events.Attach(*player->Client, {"queueUpdate", "loginSlotGranted"}, "requestLoginSlot");
        EXPECT_TRUE(player->Client->Connect());
        return player;
    }
    static std::string Update(int total, int position) {
        return "queueUpdate {\"totalInQueue\":" + std::to_string(total) + ",\"myPosition\":" + std::to_string(position) + "}";
    }
    static std::string TicketOf(const std::string& event) {
        const std::string prefix = "loginSlotGranted ";
        if (event.rfind(prefix, 0) != 0) return {};
        return JSONNode::Parse(event.substr(prefix.size()))["ticketId"].Value();
    }
    bool WaitForEvent(Player& player, const std::string& event) {
        return player.Events.WaitFor([&](const Recorder& r) {
            const auto events = r.Events();
            return std::find(events.begin(), events.end(), event) != events.end();
        });
    }
    bool WaitForGrant(Player& player) {
        return player.Events.WaitFor([](const Recorder& r) {
            for (const auto& e : r.Events())
                if (e.rfind("loginSlotGranted", 0) == 0) return true;
            return false;
        });
    }
    static std::string Grant(const Player& player) {
        for (const auto& e : player.Events.Events())
            if (e.rfind("loginSlotGranted", 0) == 0) return e;
        return {};
    }
};

TEST_F(LoginQueueTest, PlacesInOrderAndOneConnectPerTicket) {
    auto first = Join();
    ASSERT_TRUE(WaitForEvent(*first, Update(1, 1)));
    auto second = Join();
    ASSERT_TRUE(WaitForEvent(*second, Update(2, 2)));
    ASSERT_TRUE(WaitForEvent(*first, Update(2, 1)));
    EXPECT_EQ(m_Server->LoginQueue().WaitingCount(), 2);

    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.Slots = 1;
    settings.SecondsPerGrant = 0.3;
    m_Server->SetLoginQueueSettings(settings);
    ASSERT_TRUE(WaitForGrant(*first));
    // The second is let in one grant later, told its new place meanwhile.
    EXPECT_TRUE(Grant(*second).empty());
    ASSERT_TRUE(WaitForEvent(*second, Update(1, 1)));
    ASSERT_TRUE(WaitForGrant(*second));

    const JSONNode granted = JSONNode::Parse(Grant(*first).substr(std::string("loginSlotGranted ").size()));
    EXPECT_TRUE(granted["message"].IsString());
    EXPECT_TRUE(granted["connectTime"].IsInteger());
    const std::string ticket = TicketOf(Grant(*first));
    ASSERT_FALSE(ticket.empty());
    EXPECT_NE(ticket, TicketOf(Grant(*second)));
    const Headers headers = ConnectHeaders(ticket, "vt-user-0001", "vt-token-user-0001");
    EXPECT_TRUE(Post("connect", ConnectBody(), headers).Success());
    EXPECT_EQ(Post("connect", ConnectBody(), headers).Code(), server::kERROR_TICKET);
    EXPECT_TRUE(Post("connect", ConnectBody(), ConnectHeaders(TicketOf(Grant(*second)), "vt-user-0002", "vt-token-user-0002")).Success());
    EXPECT_EQ(m_Server->LoginQueue().GrantCount(), 2);
}

TEST_F(LoginQueueTest, PlayersAheadAndBehindCountInTheUpdates) {
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.ClientsAhead = 2;
    settings.ClientsBehind = 5;
    m_Server->SetLoginQueueSettings(settings);
    auto player = Join();
    ASSERT_TRUE(WaitForEvent(*player, Update(8, 3)));
    settings.Slots = 1;
    settings.SecondsPerGrant = 0.05;
    m_Server->SetLoginQueueSettings(settings);
    ASSERT_TRUE(WaitForGrant(*player));
    // The places in between, and no update after the grant.
    const std::vector<std::string> expected = {Update(8, 3), Update(7, 2), Update(6, 1)};
    std::vector<std::string> events = player->Events.Events();
    ASSERT_EQ(events.size(), 4u);
    events.pop_back();
    EXPECT_EQ(events, expected);

    // A player who finds nobody ahead and a slot open is let in at once.
    settings.ClientsAhead = 0;
    m_Server->SetLoginQueueSettings(settings);
    auto next = Join();
    ASSERT_TRUE(WaitForGrant(*next));
    EXPECT_EQ(next->Events.Events().size(), 1u);
}

TEST_F(LoginQueueTest, LeavingGivesTheOthersTheirNewPlaces) {
    auto first = Join();
    ASSERT_TRUE(WaitForEvent(*first, Update(1, 1)));
    auto second = Join();
    ASSERT_TRUE(WaitForEvent(*second, Update(2, 2)));
    first->Client->Disconnect();
    EXPECT_TRUE(WaitForEvent(*second, Update(1, 1)));
    EXPECT_TRUE(m_Server->LoginQueue().ConnectionCount() >= 2);
}

TEST_F(LoginQueueTest, Faults) {
    struct Case {
        const char* Name;
        std::function<void(server::GameServer&)> Set;
        // The first disconnection's reason; empty: the grant comes instead.
        std::string Disconnected;
        bool ConnectsFirst;
    };
    const Case cases[] = {
        {"refuse", [](server::GameServer& s) { s.SetQueueRefuse(true); }, "connect failed", false},
        {"drop after a while", [](server::GameServer& s) { s.SetQueueDropAfter(0.2); }, "transport", true},
        {"stop pinging", [](server::GameServer& s) { s.SetQueueStopPinging(true); }, "ping timeout", true},
        {"malformed frame", [](server::GameServer& s) { s.SetQueueMalformedFrame(true); }, "parse error", true},
    };
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.PingIntervalMs = 200;
    settings.PingTimeoutMs = 300;
    m_Server->SetLoginQueueSettings(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Server->ClearQueueFaults();
        c.Set(*m_Server);
        auto player = Join();
        ASSERT_TRUE(player->Events.WaitDisconnected());
        const std::string reason = player->Events.Disconnected()[0];
        EXPECT_EQ(reason.rfind(c.Disconnected, 0), 0u) << reason;
        EXPECT_EQ(player->Events.Connected(), c.ConnectsFirst ? 1 : 0);
    }
    // Pings keep a healthy client in place far past pingInterval + pingTimeout.
    m_Server->ClearQueueFaults();
    auto healthy = Join();
    ASSERT_TRUE(WaitForEvent(*healthy, Update(1, 1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(healthy->Events.Disconnected().empty());

    m_Server->SetQueueEmptyTicket(true);
    settings.Slots = 1;
    m_Server->SetLoginQueueSettings(settings);
    ASSERT_TRUE(WaitForGrant(*healthy));
    EXPECT_EQ(Grant(*healthy), R"(loginSlotGranted {"message":"A login slot is yours.","ticketId":"","connectTime":60})");
}

// 600 levels in 1.2 KB, under the message cap: a frame that must not bring
// the server down, only its own connection.
TEST_F(LoginQueueTest, AFrameNestedPastTheBoundClosesOnlyItsConnection) {
    servertest::RawWebSocket socket;
    ASSERT_TRUE(socket.Open(m_Server->QueuePort())) << socket.Error();
    const std::optional<std::string> open = socket.Read();
    ASSERT_TRUE(open && open->starts_with("0{")) << socket.Error();
    ASSERT_TRUE(socket.Send("40"));
    const std::optional<std::string> connected = socket.Read();
    ASSERT_TRUE(connected && connected->starts_with("40")) << socket.Error();
    const std::string nested = "42[\"requestLoginSlot\"," + std::string(600, '[') + std::string(600, ']') + "]";
    ASSERT_LT(nested.size(), server::LoginQueueChannel::kMOST_MESSAGE_BYTES);
    ASSERT_TRUE(socket.Send(nested));
    // Pings may come before the close.
    while (socket.Read()) {
    }
    EXPECT_TRUE(socket.Closed()) << socket.Error();
    EXPECT_EQ(socket.CloseCode(), 1008) << "a WebSocket close: policy violation";

    EXPECT_TRUE(Post("getPlatformData").Success()) << "the game's REST interface still answers";
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.Slots = 1;
    m_Server->SetLoginQueueSettings(settings);
    auto player = Join();
    EXPECT_TRUE(WaitForGrant(*player)) << "and so does the queue";
}

TEST_F(LoginQueueTest, OnlyTheSocketIoAddressIsServedAndStopClosesClients) {
    auto player = Join();
    ASSERT_TRUE(WaitForEvent(*player, Update(1, 1)));
    SocketIOClient stranger("http://127.0.0.1:" + std::to_string(m_Server->QueuePort()) + "/elsewhere");
    Recorder recorder;
    recorder.Attach(stranger, {});
    ASSERT_TRUE(stranger.Connect());
    ASSERT_TRUE(recorder.WaitDisconnected());
    EXPECT_EQ(recorder.Disconnected()[0], "connect failed");

    m_Server->Stop();
    EXPECT_TRUE(player->Events.WaitDisconnected());
    EXPECT_FALSE(player->Client->IsConnected());
}

// Only "/" is served: a connect to another namespace gets Socket.IO's refusal
// and leaves the connection as it was.
TEST_F(LoginQueueTest, AnotherNamespaceIsRefusedAndTheDefaultOneStillServes) {
    servertest::RawWebSocket socket;
    ASSERT_TRUE(socket.Open(m_Server->QueuePort())) << socket.Error();
    const std::optional<std::string> open = socket.Read();
    ASSERT_TRUE(open && open->starts_with("0{")) << socket.Error();
    ASSERT_TRUE(socket.Send("40/other,"));
    EXPECT_EQ(socket.Read().value_or(socket.Error()), R"(44/other,{"message":"Invalid namespace"})");
    ASSERT_TRUE(socket.Send("40"));
    const std::optional<std::string> connected = socket.Read();
    ASSERT_TRUE(connected && connected->starts_with("40{\"sid\":")) << socket.Error();
    ASSERT_TRUE(socket.Send("40/admin,{\"token\":1}"));
    EXPECT_EQ(socket.Read().value_or(socket.Error()), R"(44/admin,{"message":"Invalid namespace"})");
    ASSERT_TRUE(socket.Send(R"(42["requestLoginSlot"])"));
    EXPECT_EQ(socket.Read().value_or(socket.Error()), R"(42["queueUpdate",{"totalInQueue":1,"myPosition":1}])");
    EXPECT_EQ(m_Server->LoginQueue().WaitingCount(), 1);
}

// pingInterval 400 ms, pingTimeout 1,500 ms: a pong may come as late as the
// time-out after its ping; the next ping follows the pong by the interval.
TEST_F(LoginQueueTest, APongWithinTheTimeOutKeepsTheConnection) {
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.PingIntervalMs = 400;
    settings.PingTimeoutMs = 1500;
    m_Server->SetLoginQueueSettings(settings);
    servertest::RawWebSocket socket;
    ASSERT_TRUE(socket.Open(m_Server->QueuePort())) << socket.Error();
    const std::optional<std::string> open = socket.Read();
    ASSERT_TRUE(open && open->find(R"("pingInterval":400,"pingTimeout":1500)") != std::string::npos) << open.value_or(socket.Error());
    ASSERT_TRUE(socket.Send("40"));
    ASSERT_TRUE(socket.Read().has_value()) << socket.Error();
    for (const int late : {200, 400, 600}) {
        SCOPED_TRACE(late);
        ASSERT_EQ(socket.Read().value_or(socket.Error()), "2");
        std::this_thread::sleep_for(std::chrono::milliseconds(late));
        ASSERT_TRUE(socket.Send("3"));
    }
    ASSERT_EQ(socket.Read().value_or(socket.Error()), "2");
    // Unanswered: still open well into the time-out, closed once it ran out.
    EXPECT_FALSE(socket.Read(0.8).has_value());
    EXPECT_FALSE(socket.Closed()) << "closed before pingTimeout";
    EXPECT_FALSE(socket.Read(3.0).has_value());
    EXPECT_TRUE(socket.Closed()) << "still open past pingTimeout";
}

// Ten players come within one grant: the open slots let that many in at once,
// the others wait with true places; the rest come at the next grants.
TEST_F(LoginQueueTest, GrantsFollowTheSlots) {
    for (const int slots : {1, 3}) {
        SCOPED_TRACE(slots);
        server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
        settings.Slots = slots;
        settings.SecondsPerGrant = 600;
        m_Server->SetLoginQueueSettings(settings);
        const int before = m_Server->LoginQueue().GrantCount();
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < 10; ++i) {
            players.push_back(Join());
            ASSERT_TRUE(players.back()->Events.WaitEvents(1));
        }
        const int waiting = 10 - slots;
        for (int i = 0; i < 10; ++i) {
            if (i < slots) {
                EXPECT_FALSE(TicketOf(Grant(*players[i])).empty()) << i;
                EXPECT_EQ(players[i]->Events.Events().size(), 1u) << i;
            } else {
                EXPECT_TRUE(WaitForEvent(*players[i], Update(waiting, i - slots + 1))) << i;
                EXPECT_TRUE(Grant(*players[i]).empty()) << i;
            }
        }
        EXPECT_EQ(m_Server->LoginQueue().GrantCount() - before, slots);
        EXPECT_EQ(m_Server->LoginQueue().WaitingCount(), waiting);
        for (auto& player : players) player->Client->Disconnect();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_Server->LoginQueue().WaitingCount() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(m_Server->LoginQueue().WaitingCount(), 0);
    }
}

// One connection asking a hundred times holds one ticket, is answered once,
// and takes no other player's slot.
TEST_F(LoginQueueTest, AConnectionHoldsOneTicket) {
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.Slots = 1;
    settings.SecondsPerGrant = 600;
    m_Server->SetLoginQueueSettings(settings);
    servertest::RawWebSocket socket;
    ASSERT_TRUE(socket.Open(m_Server->QueuePort())) << socket.Error();
    ASSERT_TRUE(socket.Read().has_value()) << socket.Error();
    ASSERT_TRUE(socket.Send("40"));
    ASSERT_TRUE(socket.Read().has_value()) << socket.Error();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(socket.Send(R"(42["requestLoginSlot"])"));
    const std::optional<std::string> grant = socket.Read();
    ASSERT_TRUE(grant && grant->starts_with(R"(42["loginSlotGranted",)")) << grant.value_or(socket.Error());
    EXPECT_FALSE(JSONNode::Parse(grant->substr(2))[1]["ticketId"].Value().empty());
    EXPECT_FALSE(socket.Read(0.3).has_value()) << "a repeated ask is answered again";
    EXPECT_FALSE(socket.Closed());
    EXPECT_EQ(m_Server->LoginQueue().GrantCount(), 1);
    auto other = Join();
    EXPECT_TRUE(WaitForEvent(*other, Update(1, 1)));
    EXPECT_TRUE(Grant(*other).empty());
}

// The resident memory of this process, in bytes.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A client that asks two hundred thousand times and reads nothing: one grant, nothing
// else waiting for it, and the server's memory flat. (One that leaves its
// answers unread past the outbox's bound is closed: the test below.)
TEST_F(LoginQueueTest, AClientAskingOverAndOverWithoutReadingCostsNothing) {
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.Slots = 1;
    settings.SecondsPerGrant = 600;
    // Far past the time the asks take to arrive: no ping goes unanswered meanwhile.
    settings.PingIntervalMs = 120000;
    settings.PingTimeoutMs = 120000;
    m_Server->SetLoginQueueSettings(settings);
    servertest::RawWebSocket socket;
    ASSERT_TRUE(socket.Open(m_Server->QueuePort())) << socket.Error();
    ASSERT_TRUE(socket.Send("40"));
    const size_t before = ResidentBytes();
    ASSERT_TRUE(socket.SendRepeated(R"(42["requestLoginSlot"])", 200000)) << socket.Error();
    std::vector<std::string> read;
    while (const std::optional<std::string> message = socket.Read(2.0)) read.push_back(*message);
    EXPECT_FALSE(socket.Closed()) << "closed for answers it was sent again";
    EXPECT_LT(ResidentBytes(), before + (48u << 20)) << "the asks' answers are kept";
    // The transport's open, the connect's answer and one grant, nothing else.
    const std::vector<std::string> expected = {"0{", "40{", R"(42["loginSlotGranted",)"};
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(read[i].starts_with(expected[i])) << read[i];
    EXPECT_EQ(m_Server->LoginQueue().GrantCount(), 1);
}

// Each connect to another namespace is answered; a client sending them and
// reading nothing fills its outbox up to the bound and is closed there.
TEST_F(LoginQueueTest, AClientThatDoesNotReadIsClosedAtTheOutboxBound) {
    servertest::RawWebSocket socket;
    // A small receive buffer: a kernel that may grow one to tens of megabytes
    // would otherwise hold every answer the client leaves unread.
    ASSERT_TRUE(socket.Open(m_Server->QueuePort(), "/socket.io/?EIO=4&transport=websocket", 256 << 10)) << socket.Error();
    constexpr int kASKS = 400000;
    socket.SendRepeated("40/x,", kASKS);
    // The asks may all sit in the server's receive buffer by now: read nothing until the
    // server has carried them out and closed the connection (or given up after a minute),
    // so that the answers pile up as they would behind a client that never reads.
    for (int i = 0; i < 600 && m_Server->LoginQueue().OpenCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int answers = 0;
    while (socket.Read(5.0)) ++answers;
    EXPECT_TRUE(socket.Closed()) << socket.Error();
    EXPECT_LT(answers, kASKS / 2) << "every answer was kept until read";
    // The queue still serves others.
    auto other = Join();
    EXPECT_TRUE(WaitForEvent(*other, Update(1, 1)));
}

// A hundred connections that each send two connects to a namespace named by
// 999,000 bytes and read nothing: each is closed as a message too big,
// nothing of the name is answered or kept, and the server's memory stays flat
// (kept and echoed, the names held a megabyte or two each).
TEST_F(LoginQueueTest, AMessagePastTheBoundClosesItsConnectionAndKeepsNothing) {
    const std::string connect = "40/" + std::string(999000, 'n') + ",";
    ASSERT_GT(connect.size(), server::LoginQueueChannel::kMOST_MESSAGE_BYTES);
    const size_t before = ResidentBytes();
    std::vector<std::unique_ptr<servertest::RawWebSocket>> sockets;
    for (int i = 0; i < 100; ++i) {
        sockets.push_back(std::make_unique<servertest::RawWebSocket>());
        ASSERT_TRUE(sockets.back()->Open(m_Server->QueuePort(), "/socket.io/?EIO=4&transport=websocket", 64 << 10)) << sockets.back()->Error();
        // The transport's open, read before the connection is cut.
        ASSERT_TRUE(sockets.back()->Read().value_or("").starts_with("0{")) << i;
        for (int ask = 0; ask < 2 && sockets.back()->Send(connect); ++ask) {
        }
    }
    for (int i = 0; i < 100 && m_Server->LoginQueue().OpenCount() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LT(ResidentBytes(), before + (40u << 20)) << "the names are kept";
    EXPECT_EQ(m_Server->LoginQueue().OpenCount(), 0) << "connections still open";
    for (auto& socket : sockets) {
        while (const std::optional<std::string> message = socket->Read(2.0)) ASSERT_FALSE(message->starts_with("44")) << "the name is answered";
        EXPECT_TRUE(socket->Closed());
    }
}

// Two connections from one address and three in all at most: one past either
// bound gets Socket.IO's connect error and a close that says to come back
// later, and the client sees its connect refused; one from another address
// is taken while the total has room, and a place that frees is taken again.
TEST_F(LoginQueueTest, ConnectionsPastTheirBoundsAreRefusedWithAConnectError) {
    server::LoginQueueSettings settings = m_Server->GetLoginQueueSettings();
    settings.MostConnectionsPerPeer = 2;
    settings.MostConnections = 3;
    m_Server->SetLoginQueueSettings(settings);
    auto open = [&](const std::string& from) {
        auto socket = std::make_unique<servertest::RawWebSocket>();
        EXPECT_TRUE(socket->Open(m_Server->QueuePort(), "/socket.io/?EIO=4&transport=websocket", 0, from)) << from << socket->Error();
        return socket;
    };
    auto refused = [](servertest::RawWebSocket& socket) {
        const std::optional<std::string> message = socket.Read();
        EXPECT_EQ(message.value_or(socket.Error()), R"(44{"message":"Too many connections"})");
        EXPECT_FALSE(socket.Read().has_value());
        return socket.Closed() && socket.CloseCode() == 1013;
    };
    std::vector<std::unique_ptr<servertest::RawWebSocket>> held;
    for (int i = 0; i < 2; ++i) {
        held.push_back(open("127.0.0.1"));
        ASSERT_TRUE(held.back()->Read().value_or("").starts_with("0{")) << i;
    }
    EXPECT_TRUE(refused(*open("127.0.0.1"))) << "a third from one address";
    auto player = Join();
    ASSERT_TRUE(player->Events.WaitDisconnected());
    EXPECT_EQ(player->Events.Disconnected()[0].rfind("connect error", 0), 0u) << player->Events.Disconnected()[0];
    EXPECT_EQ(player->Events.Connected(), 0);

    held.push_back(open("127.0.0.2"));
    ASSERT_TRUE(held.back()->Read().value_or("").starts_with("0{")) << "another address";
    EXPECT_TRUE(refused(*open("127.0.0.3"))) << "a fourth in all";

    held.erase(held.begin());
    for (int i = 0; i < 100 && m_Server->LoginQueue().OpenCount() > 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto again = open("127.0.0.1");
    EXPECT_TRUE(again->Read().value_or("").starts_with("0{")) << "the freed place";
}

} // namespace
