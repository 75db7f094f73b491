#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/QueuePopup.h"
#include "client/runner/ClientRunner.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "engine/Engine.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "support/TestClock.h"
#include "support/InProcessRun.h"

namespace {

namespace fs = std::filesystem;

// The title road as far as the terms, which come once the login queue has let
// the device in; `waitForTerms` is how long (of the game) that may take.
std::string RoadToTheTerms(int waitForTerms, const std::string& inTheQueue = "") {
    return "wait-for PopupCanvas/FileAccessPopup(Clone)/Confirm 20\n"
           "tap PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
           "wait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm 20\n"
           "tap PopupCanvas/ResourceDownPopup(Clone)/Confirm\n" +
           inTheQueue + "wait-for PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll " + std::to_string(waitForTerms) + "\n";
}

// A fast run against a server of this process on the game's clock: whatever
// the server times (its fault delays, the queue's grants, pings and their
// time-outs) and the client's end of the queue's channel pass in game time,
// so a wait of game minutes takes a fraction of it on the wall.
class GameClockRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartTestClock();
        ASSERT_TRUE(m_Server.Start(testsupport::InProcessServerOptions())) << m_Server.LastError();
        m_Save = fs::temp_directory_path() /
                 ("brackwen-game-clock-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Save);
    }
    void TearDown() override {
        m_Server.Stop();
        engine::Engine::Reset();
        CloudFunctionLogger::SetEnabled(true);
        fs::remove_all(m_Save);
    }
    int Run(const std::string& scenario) {
        ClientRunOptions options = testsupport::InProcessRunOptions(m_Server, m_Save);
        options.Pace = kPACE::Fast;
        options.ScenarioText = scenario;
        options.ScenarioName = "game clock";
        m_Out.str("");
        m_Log.emplace();
        engine::Log::SetEchoToStderr(false);
        const int code = RunClient(options, m_Out);
        engine::Log::SetEchoToStderr(true);
        return code;
    }
    // The game seconds the run played, from its closing line ("brackwen: N frames, ...") at 60 frames a second.
    double GameSeconds() const {
        const std::string out = m_Out.str();
        const size_t at = out.rfind("brackwen: ");
        return at == std::string::npos ? 0 : std::stod(out.substr(at + 10)) / 60.0;
    }
    // Log lines of any level holding `text`.
    int LogCount(const std::string& text) const {
        int n = 0;
        if (m_Log)
            for (const auto& entry : m_Log->Entries()) n += entry.Message.find(text) != std::string::npos;
        return n;
    }
    static server::LoginQueueSettings Queue(int ahead, double secondsPerGrant) {
        server::LoginQueueSettings settings;
        settings.Slots = 1;
        settings.SecondsPerGrant = secondsPerGrant;
        settings.ClientsAhead = ahead;
        return settings;
    }

    server::GameServer m_Server;
    fs::path m_Save;
    std::ostringstream m_Out;
    std::optional<engine::LogCapture> m_Log;
};

// Four minutes in the queue, behind three players let in a minute apart: the
// channel pings every pingInterval of the game's time, each ping answered, and
// the one connection holds to the grant.
TEST_F(GameClockRunTest, AQueueWaitOfGameMinutesKeepsItsPingsAndItsConnection) {
    const server::LoginQueueSettings settings = Queue(3, 60);
    m_Server.SetLoginQueueSettings(settings);
    ASSERT_EQ(Run(RoadToTheTerms(400, "wait-for PopupCanvas/QueuePopup(Clone)/Root/Waiting/Queue 20\n"
                                      "expect-text PopupCanvas/QueuePopup(Clone)/Root/Waiting/Queue \"Your place in the queue: 4\"\n")),
              0)
        << m_Out.str();
    EXPECT_EQ(m_Server.LoginQueue().ConnectionCount(), 1);
    EXPECT_EQ(m_Server.LoginQueue().GrantCount(), 1);
    EXPECT_EQ(LogCount("login queue: the channel closed"), 0);

    EXPECT_GE(GameSeconds(), 3 * settings.SecondsPerGrant);

    const std::vector<int64_t> pings = m_Server.LoginQueue().PingTimes();
    // A ping follows the last pong by pingInterval, and the frames wait for the pong:
    // a gap is the interval, give or take some frames (a held frame goes on after
    // 100 ms of the wall clock, so a loaded machine lets a few more through; a ping
    // timed on the wall clock would not come at all in a run this short).
    constexpr int64_t kFEW_FRAMES_MS = 1000;
    ASSERT_GE(pings.size(), static_cast<size_t>(3 * settings.SecondsPerGrant * 1000 / (settings.PingIntervalMs + kFEW_FRAMES_MS)));
    for (size_t i = 1; i < pings.size(); ++i) {
        EXPECT_GE(pings[i] - pings[i - 1], settings.PingIntervalMs) << i;
        EXPECT_LT(pings[i] - pings[i - 1], settings.PingIntervalMs + kFEW_FRAMES_MS) << i;
    }
}

// A channel that never pings: the client gives each connection pingInterval
// plus pingTimeout of the game's time, backs off between them, and after the
// sixth loss shows the unreachable view.
TEST_F(GameClockRunTest, ASilentQueueIsGivenUpOnInGameTime) {
    const server::LoginQueueSettings settings = Queue(1, 3600);
    m_Server.SetLoginQueueSettings(settings);
    m_Server.SetQueueStopPinging(true);
    const std::string scenario = "wait-for PopupCanvas/FileAccessPopup(Clone)/Confirm 20\n"
                                 "tap PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
                                 "wait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm 20\n"
                                 "tap PopupCanvas/ResourceDownPopup(Clone)/Confirm\n"
                                 "wait-for PopupCanvas/QueuePopup(Clone)/Root/Failed/Confirm 600\n";
    ASSERT_EQ(Run(scenario), 0) << m_Out.str();
    EXPECT_EQ(m_Server.LoginQueue().ConnectionCount(), QueuePopup::kMAX_FAILURES);
    EXPECT_EQ(LogCount("(ping timeout)"), QueuePopup::kMAX_FAILURES);
    EXPECT_GE(GameSeconds(), QueuePopup::kMAX_FAILURES * (settings.PingIntervalMs + settings.PingTimeoutMs) / 1000.0);
    EXPECT_TRUE(m_Server.LoginQueue().PingTimes().empty());
}

// A request the server holds for a delay: the frames step on meanwhile, and the
// next request comes that delay of the game's time later by the server's log.
TEST_F(GameClockRunTest, ARequestDelayPassesInGameTime) {
    constexpr int kDELAY_MS = 8000;
    m_Server.SetDelay("getPlatformData", kDELAY_MS);
    ASSERT_EQ(Run("wait-for PopupCanvas/FileAccessPopup(Clone)/Confirm 20\ntap PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
                  "wait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm 20\n"),
              0)
        << m_Out.str();
    const std::vector<server::LoggedRequest> log = m_Server.RequestLog();
    size_t delayed = log.size();
    for (size_t i = 0; i < log.size() && delayed == log.size(); ++i)
        if (log[i].Path == "/api/v1/getPlatformData") delayed = i;
    ASSERT_LT(delayed + 1, log.size()) << "a request after the delayed one";
    EXPECT_GE(log[delayed + 1].ReceivedAt - log[delayed].ReceivedAt, kDELAY_MS);
    EXPECT_GE(GameSeconds(), kDELAY_MS / 1000.0);
}

// The frames of a gesture are the run's own: a hold, a drag and a tap step the
// runner's frame, so the game's clock moves by every frame the run
// counts, not only by the waits' frames.
TEST_F(GameClockRunTest, EveryFrameOfAGestureMovesTheGameClock) {
    const int64_t start = engine::GameClock::NowMilliseconds();
    ASSERT_EQ(Run("wait-for PopupCanvas/FileAccessPopup(Clone)/Confirm 20\n"
                  "hold PopupCanvas/FileAccessPopup(Clone) 2\n"
                  "drag PopupCanvas/FileAccessPopup(Clone) 40 0\n"
                  "tap PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
                  "wait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm 20\n"),
              0)
        << m_Out.str();
    const double frames = GameSeconds() * 60.0;
    // hold: 2 s of frames, its press and its release; drag: its ten moves, press and release; tap: two.
    ASSERT_GT(frames, 121 + 12 + 2);
    EXPECT_NEAR(static_cast<double>(engine::GameClock::NowMilliseconds() - start), frames * 1000.0 / 60.0, 1.0)
        << "every frame of the run moved the game's clock by one frame";
}

} // namespace
