/*
 * Runs the packet queue frame by frame against a scripted network and checks what each packet
 * reports. A test scripts its answers, hands packets to AddPacket, advances frames, and then reads
 * the results the callbacks left in the fixture. Nothing is sent until a frame runs, so answers
 * have to be scripted before the frames that need them. The fixture also records the connect
 * signal: true for a start, false when the queue is empty or dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/ScriptedNetwork.h"
#include "client/foundation/content/PacketManager.h"
#include "engine/core/Time.h"

namespace {

class PacketTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // OnConnect belongs to the class and not to one manager, so listeners can outlive a test.
        // Clearing first makes m_Connects the record of this test alone.
        PacketManager::OnConnect.Clear();
        PacketManager::OnConnect.Add(this, [this](bool connect) { m_Connects.push_back(connect); });
    }
    void TearDown() override {
        // The listener captures this fixture. It has to go before the fixture does, or a later
        // signal would write into a destroyed m_Connects.
        PacketManager::OnConnect.Clear();
        EngineTest::TearDown();
    }

    // A GET packet that records its result and the frame it started in.
    std::shared_ptr<BytesPacket> Get(const std::string& url) {
        auto packet = std::make_shared<BytesPacket>([this, url](const std::string& error, const std::vector<std::uint8_t>* buf) {
            m_Results.push_back(url + " " + (error.empty() ? "ok" : error) + " " + (buf ? std::string(buf->begin(), buf->end()) : "-"));
        });
        packet->SetPath(url);
        return packet;
    }
    // The default of ten frames is enough for the longest queue settled with it, which holds four
    // packets.
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) Frame();
    }

    ScriptedNetwork m_Net;
    std::vector<bool> m_Connects;
    std::vector<std::string> m_Results;
};

TEST_F(PacketTest, QueuedPacketsRunOneAtATimeOnSuccessiveFrames) {
    m_Net.Script("/a", platform::ScriptedAnswer::Ok("A"));
    m_Net.Script("/b", platform::ScriptedAnswer::Ok("B"));
    m_Net.Script("/c", platform::ScriptedAnswer::Ok("C"));
    PacketManager* manager = PacketManager::Instance();
    for (const char* url : {"https://h.example/a", "https://h.example/b", "https://h.example/c"}) manager->AddPacket(Get(url));
    EXPECT_EQ(m_Net.Transport().RequestCount(), 0u) << "nothing starts before a frame";

    // Holds the running request total after each frame, so the difference of two neighbours is the
    // number of starts in that frame. A total that fell would wrap around in the unsigned
    // subtraction and fail the check as well.
    std::vector<size_t> sentPerFrame;
    for (int i = 0; i < 8; ++i) {
        Frame();
        sentPerFrame.push_back(m_Net.Transport().RequestCount());
    }
    // One start per frame at most, and each only after the one before it ended.
    for (size_t i = 1; i < sentPerFrame.size(); ++i) EXPECT_LE(sentPerFrame[i] - sentPerFrame[i - 1], 1u);
    ASSERT_EQ(m_Results.size(), 3u);
    EXPECT_EQ(m_Results[0], "https://h.example/a ok A");
    EXPECT_EQ(m_Results[1], "https://h.example/b ok B");
    EXPECT_EQ(m_Results[2], "https://h.example/c ok C");
    // No false appears between two packets, so listeners see one unbroken busy stretch.
    EXPECT_EQ(m_Connects, (std::vector<bool>{true, true, true, false})) << "true per start, false once the queue is dry";
    EXPECT_EQ(manager->QueuedCount(), 0u);
}

TEST_F(PacketTest, FormBodyAndGetRequests) {
    m_Net.Transport().SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer::Ok("{}"); });
    // This packet gets both a parameter and a body, to show which of the two is sent.
    auto form = Get("https://h.example/form");
    form->AddParameter("name", "a b");
    form->AddHeader("x-extra", "1");
    form->AddBody(R"({"ignored":true})");
    auto body = Get("https://h.example/body");
    body->AddBody(R"({"k":1})");
    auto get = Get("https://h.example/get");
    // An empty body counts as no body: the request stays a GET without content instead of turning
    // into a POST.
    get->AddBody("");
    for (auto& p : {form, body, get}) PacketManager::Instance()->AddPacket(p);
    Settle();

    const auto sent = m_Net.Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Method, platform::kHTTP_METHOD::Post);
    // Form encoding writes the space of "a b" as a plus sign. The value_or turns missing content
    // into a plain mismatch instead of an exception.
    EXPECT_EQ(sent[0].Content.value_or(""), "name=a+b") << "the form wins over the body";
    EXPECT_EQ(ScriptedNetwork::Header(sent[0], "x-extra").value_or(""), "1");
    EXPECT_EQ(sent[1].Method, platform::kHTTP_METHOD::Post);
    EXPECT_EQ(sent[1].Content.value_or(""), R"({"k":1})");
    EXPECT_NE(sent[1].ContentType.find("application/json"), std::string::npos);
    EXPECT_EQ(sent[2].Method, platform::kHTTP_METHOD::Get);
    EXPECT_FALSE(sent[2].Content.has_value());
}

TEST_F(PacketTest, HttpErrorReachesTheResultAndTheNextPacketRuns) {
    m_Net.Script("/missing", platform::ScriptedAnswer::Ok("not here", 404));
    // The lambda is called on the spot. It builds an answer whose status is fine but whose body is
    // marked as cut short, which Ok alone does not express.
    m_Net.Script("/cut", [] {
        platform::ScriptedAnswer answer = platform::ScriptedAnswer::Ok("half");
        answer.BodyComplete = false;
        return answer;
    }());
    m_Net.Script("/down", platform::ScriptedAnswer::Failure(platform::kHTTP_OUTCOME::TransportFailed, "refused"));
    m_Net.Script("/next", platform::ScriptedAnswer::Ok("N"));
    for (const char* url : {"https://h.example/missing", "https://h.example/cut", "https://h.example/down", "https://h.example/next"})
        PacketManager::Instance()->AddPacket(Get(url));
    Settle();
    ASSERT_EQ(m_Results.size(), 4u);
    // The server did send the text "not here", but with an error status the callback gets a null
    // buffer, hence the "-".
    EXPECT_EQ(m_Results[0], "https://h.example/missing HTTP 404 -");
    EXPECT_NE(m_Results[1].find("not read whole"), std::string::npos) << m_Results[1];
    EXPECT_EQ(m_Results[2], "https://h.example/down refused -");
    EXPECT_EQ(m_Results[3], "https://h.example/next ok N");
}

TEST_F(PacketTest, TextPacketGivesTheBodyOrTheEmptyText) {
    m_Net.Script("/t", platform::ScriptedAnswer::Ok("text"));
    m_Net.Script("/e", platform::ScriptedAnswer::Ok("x", 500));
    std::vector<std::string> results;
    for (const char* url : {"https://h.example/t", "https://h.example/e"}) {
        auto packet = std::make_shared<TextPacket>(
            [&results](const std::string& error, const std::string& result) { results.push_back(error + "|" + result); });
        packet->SetPath(url);
        PacketManager::Instance()->AddPacket(packet);
    }
    Settle();
    // Error and text are joined by a bar, so "|text" is a success with no error. The failed
    // request had the body "x", which is replaced by the empty text.
    EXPECT_EQ(results, (std::vector<std::string>{"|text", "HTTP 500|"}));
}

// A packet that voids the queue when it runs.
class ResettingPacket : public BasedPacket {
public:
    // The flag is borrowed, so it must outlive the packet's run.
    explicit ResettingPacket(bool* reset) : m_Reset(reset) {}
    engine::Routine Execute(Completion) override {
        // Puts the reset one frame after the start, so it comes from a packet that is already
        // running with others waiting behind it.
        co_await engine::NextFrame();
        PacketManager::Instance()->ResDownloadError([this] { *m_Reset = true; });
    }

private:
    bool* m_Reset;
};

TEST_F(PacketTest, ErrorResetDropsEverythingQueuedBehind) {
    m_Net.Transport().SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer::Ok("ok"); });
    bool reset = false;
    PacketManager* manager = PacketManager::Instance();
    auto resetting = std::make_shared<ResettingPacket>(&reset);
    manager->AddPacket(resetting);
    manager->AddPacket(Get("https://h.example/dropped1"));
    manager->AddPacket(Get("https://h.example/dropped2"));
    std::weak_ptr<ResettingPacket> watch = resetting;
    // Gives up the test's own reference. From here only the queue side keeps the packet alive, so
    // an expired watch shows that it let go.
    resetting.reset();
    Settle(4);
    EXPECT_TRUE(reset);
    EXPECT_TRUE(watch.expired()) << "the queue owned the packet and released it";
    EXPECT_EQ(m_Net.Transport().RequestCount(), 0u) << "nothing queued before the reset runs";
    // One true for the resetting packet and one false for the reset. The two dropped packets never
    // signalled a start.
    EXPECT_EQ(m_Connects, (std::vector<bool>{true, false}));

    // The queue must still take and run packets after a reset. In the result, the first "ok" means
    // no error and the second is the body.
    manager->AddPacket(Get("https://h.example/after"));
    Settle();
    ASSERT_EQ(m_Results.size(), 1u);
    EXPECT_EQ(m_Results[0], "https://h.example/after ok ok");
}

TEST_F(PacketTest, StalledTransferFailsAfterTheStallTime) {
    // Held answers never arrive by themselves. The script for "/next" still applies beside this
    // general handler.
    m_Net.Transport().SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer().Held(); });
    m_Net.Script("/next", platform::ScriptedAnswer::Ok("N"));
    PacketManager::Instance()->AddPacket(Get("https://h.example/stuck"));
    PacketManager::Instance()->AddPacket(Get("https://h.example/next"));
    // Twenty-five steps of 1.0 stay below the stall time. The ten that follow pass it and leave
    // frames for the second packet to run.
    for (int i = 0; i < 25; ++i) Frame(1.0f);
    EXPECT_TRUE(m_Results.empty()) << "still within the stall time";
    for (int i = 0; i < 10; ++i) Frame(1.0f);
    ASSERT_EQ(m_Results.size(), 2u);
    EXPECT_NE(m_Results[0].find("no data"), std::string::npos) << m_Results[0];
    EXPECT_EQ(m_Results[1], "https://h.example/next ok N");
}

TEST_F(PacketTest, DisposeDropsTheQueueAndTellsListenersFirst) {
    m_Net.Transport().SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer().Held(); });
    PacketManager* manager = PacketManager::Instance();
    manager->AddPacket(Get("https://h.example/a"));
    manager->AddPacket(Get("https://h.example/b"));
    // One frame starts the first packet, which is then held, so the disposal meets one running and
    // one waiting packet.
    Frame();
    manager->DisposeObject();
    // The false can only be recorded while the listener is still attached, so the signal has to go
    // out before the listeners are cleared.
    EXPECT_EQ(m_Connects, (std::vector<bool>{true, false}));
    EXPECT_TRUE(PacketManager::OnConnect.Empty());
    EXPECT_EQ(PacketManager::Instance()->QueuedCount(), 0u);
}

} // namespace
