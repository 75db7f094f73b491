#include "ServerFixture.h"

#include "SlowClient.h"

#include <vector>

using namespace servertest;

namespace {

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

} // namespace
