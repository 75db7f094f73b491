#include "ServerFixture.h"

#include "SlowClient.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/tcp.h>

#include <vector>

using namespace servertest;

namespace {

// The backlog of the TCP socket listening on `port`, as the kernel's socket
// diagnostics report it (a listening socket's send queue), or -1.
int ListenBacklog(int port) {
    const int sock = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (sock < 0) return -1;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    ask.request.idiag_states = 1u << TCP_LISTEN;
    int backlog = -1;
    bool done = ::send(sock, &ask, sizeof ask, 0) != static_cast<ssize_t>(sizeof ask);
    alignas(nlmsghdr) char buffer[16384];
    while (!done) {
        ssize_t left = ::recv(sock, buffer, sizeof buffer, 0);
        if (left <= 0) break;
        for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(message, left); message = NLMSG_NEXT(message, left)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            const auto* info = static_cast<const inet_diag_msg*>(NLMSG_DATA(message));
            if (ntohs(info->id.idiag_sport) == port) backlog = static_cast<int>(info->idiag_wqueue);
        }
    }
    ::close(sock);
    return backlog;
}

class ConnectionTest : public ServerFixture {
protected:
    void Restart(int deadlineSeconds) {
        m_Server->Stop();
        server::GameServerOptions options = Options();
        options.Threads = 4;
        options.RequestDeadlineSeconds = deadlineSeconds;
        ASSERT_TRUE(StartServer(options)) << m_Server->LastError();
    }
    std::vector<std::unique_ptr<SlowClient>> SlowClients(int count, SlowClient::kSLOW slow = SlowClient::kSLOW::Headers) {
        std::vector<std::unique_ptr<SlowClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<SlowClient>(m_Server->Port(), std::chrono::milliseconds(100), slow));
            EXPECT_TRUE(clients.back()->Connected()) << i;
        }
        // Each is taken up and being read before the others are sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return clients;
    }
};

// Connections that send their headers a byte at a time hold no more than
// their own thread: with four threads ready and a deadline far off, four or
// forty of them leave the others answered at once.
TEST_F(ConnectionTest, SlowHeadersLeaveOtherRequestsAnswered) {
    Restart(60);
    for (const int slow : {4, 40}) {
        SCOPED_TRACE(slow);
        auto clients = SlowClients(slow);
        for (int i = 0; i < 3; ++i) {
            const Answer answer = Read(SendRaw("POST", "getPlatformData", "{}", {}, 3));
            EXPECT_TRUE(answer.Success()) << answer.Response.Body << answer.Response.Error;
        }
        for (auto& client : clients) EXPECT_FALSE(client->EndedWithin(0.05)) << "closed before its deadline";
    }
}

// More slow connections than the server carries requests at once, sending
// their headers or their bodies a byte at a time with the deadline far off:
// a whole request is answered while every one of them is still open, so none
// had to end before it.
TEST_F(ConnectionTest, MoreSlowConnectionsThanThreadsDelayNoWholeRequest) {
    Restart(60);
    for (const SlowClient::kSLOW slow : {SlowClient::kSLOW::Headers, SlowClient::kSLOW::Body}) {
        SCOPED_TRACE(slow == SlowClient::kSLOW::Headers ? "slow headers" : "slow bodies");
        auto clients = SlowClients(server::GameServer::kMOST_REQUESTS_CARRIED + 16, slow);
        for (int i = 0; i < 3; ++i) {
            const Answer answer = Read(SendRaw("POST", "getPlatformData", "{}", {}, 10));
            EXPECT_TRUE(answer.Success()) << answer.Response.Body << answer.Response.Error;
        }
        for (auto& client : clients) ASSERT_FALSE(client->EndedWithin(0.01)) << "closed before its deadline";
    }
}

// A request whose headers and body do not arrive within the deadline is
// closed, however often its bytes come, in its headers or in its body;
// stopping ends the slow ones at once.
TEST_F(ConnectionTest, ARequestLongerThanItsDeadlineIsClosedAndStopEndsTheRest) {
    Restart(1);
    for (const SlowClient::kSLOW slow : {SlowClient::kSLOW::Headers, SlowClient::kSLOW::Body}) {
        SCOPED_TRACE(slow == SlowClient::kSLOW::Headers ? "slow headers" : "a slow body");
        auto late = SlowClients(4, slow);
        for (auto& client : late) EXPECT_TRUE(client->EndedWithin(4)) << "still open past its deadline";
        EXPECT_TRUE(Read(SendRaw("POST", "getPlatformData", "{}", {}, 3)).Success());
    }

    Restart(60);
    auto held = SlowClients(8);
    const auto stopping = std::chrono::steady_clock::now();
    m_Server->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5)) << "the stop waited on slow connections";
    for (auto& client : held) EXPECT_TRUE(client->EndedWithin(2));
}

// A burst of connections that comes while the accepting thread waits for a
// core waits in the kernel's queue rather than being dropped (its client
// would try again a second later, then two, then four): the server listens
// with room for at least as many connections as it carries at once.
TEST_F(ConnectionTest, TheListenQueueHoldsABurstOfConnections) {
    const int backlog = ListenBacklog(m_Server->Port());
    ASSERT_NE(backlog, -1) << "the kernel reports no socket listening on " << m_Server->Port();
    EXPECT_GE(backlog, server::GameServer::kMOST_REQUESTS_CARRIED);
}

} // namespace
