#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/runner/ClientRunner.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "platform/JSONNode.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "support/TestClock.h"
#include "support/InProcessRun.h"

namespace {

namespace fs = std::filesystem;

std::string Scenario(const std::string& name) {
    std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/scenarios/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The runner against a local server the test holds (for its faults and its
// request log), on one save folder for the whole test, as one device would.
class TitleRoadRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::StartTestClock();
        ASSERT_TRUE(m_Server.Start(testsupport::InProcessServerOptions())) << m_Server.LastError();
        m_Save = fs::temp_directory_path() / ("brackwen-title-road-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Save);
    }
    void TearDown() override {
        m_Server.Stop();
        engine::Engine::Reset();
        CloudFunctionLogger::SetEnabled(true);
        fs::remove_all(m_Save);
    }

    int Run(const std::string& scenario, const std::string& name) { return Run(scenario, name, m_Server, m_Save, kPACE::Fast); }
    int Run(const std::string& scenario, const std::string& name, const server::GameServer& server, const fs::path& save, kPACE pace) {
        ClientRunOptions options = testsupport::InProcessRunOptions(server, save);
        options.Pace = pace;
        options.ScenarioText = scenario;
        options.ScenarioName = name;
        options.PlatformSettingsText = m_Platform;
        m_Out.str("");
        m_Log.emplace();
        engine::Log::SetEchoToStderr(false);
        const int code = RunClient(options, m_Out);
        engine::Log::SetEchoToStderr(true);
        return code;
    }
    bool Logged(const std::string& text) const { return m_Log && m_Log->Contains(text); }
    int Requests(const std::string& path) const { return static_cast<int>(m_Server.RequestLog(path).size()); }
    // The requests the client's log shows, answered or not.
    int ClientRequests(const std::string& methodAndPath) const {
        int n = 0;
        for (const auto& entry : m_Log->Entries()) n += entry.Message.rfind("request " + methodAndPath + " ", 0) == 0;
        return n;
    }

    server::GameServer m_Server;
    fs::path m_Save;
    std::ostringstream m_Out;
    std::optional<engine::LogCapture> m_Log;
    std::string m_Platform = R"({"publisher": {"Profile": {"user_id": "vt-user-0001", "account": "user-0001"},
        "Token": "vt-token-user-0001"}})";
};

TEST_F(TitleRoadRunTest, ANewDeviceReachesTheLobbyThenStartsAgainAndSignsOutAndIn) {
    ASSERT_EQ(Run(Scenario("main_road.scn"), "main_road.scn"), 0) << m_Out.str();
    EXPECT_NE(m_Out.str().find("signed in yes"), std::string::npos) << m_Out.str();
    EXPECT_EQ(Requests("getPlatformData"), 1);
    EXPECT_EQ(Requests("connect"), 1);

    // Permission, terms and login kind are stored: no file access, no terms, an automatic sign-in.
    ASSERT_EQ(Run(Scenario("second_run.scn"), "second_run.scn"), 0) << m_Out.str();
    EXPECT_EQ(Requests("connect"), 2);
    EXPECT_FALSE(Logged("screen created: ResourceDownPopup")) << "the packs were cached by the first run";

    ASSERT_EQ(Run(Scenario("sign_out.scn"), "sign_out.scn"), 0) << m_Out.str();
    EXPECT_TRUE(Logged("restart: back to the title"));
    EXPECT_EQ(Requests("connect"), 4) << "the start's sign-in, then the one after the sign-out";
}

// What a run sent, as the server received it: method, path, status and body, in order; the
// sign-in's "localDate" is the device's own wall clock and is left out, and so is a last log-out.
std::vector<std::string> Sent(const server::GameServer& server) {
    std::vector<std::string> sent;
    for (const server::LoggedRequest& request : server.RequestLog()) {
        std::string body = request.Body;
        if (platform::JSONNode json = platform::JSONNode::Parse(body); json.IsObject() && json.HasKey("localDate")) {
            json.Set("localDate", "");
            body = json.ToString();
        }
        sent.push_back(request.Method + " " + request.Path + " " + std::to_string(request.Status) + " " + body);
    }
    // The log-out the quit sends is not waited for: it reaches the server or not as the process ends.
    if (!sent.empty() && sent.back().starts_with("POST /api/v1/logout ")) sent.pop_back();
    return sent;
}

// Every picture of a shots folder by name, with its bytes.
std::map<std::string, std::string> Pictures(const fs::path& folder) {
    std::map<std::string, std::string> pictures;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        pictures[entry.path().filename().string()] = bytes.str();
    }
    return pictures;
}

// The pace changes how long a run takes, never what it does: the main road on
// a new device, once as a player's device paces it and once fast, each against
// a new server, sends the same requests and takes the same pictures.
TEST_F(TitleRoadRunTest, TheMainRoadSendsTheSameRequestsAndTakesTheSamePicturesAtEitherPace) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Run(Scenario("main_road.scn"), "main_road.scn", m_Server, m_Save, kPACE::Real), 0) << m_Out.str();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A player's pace waits out every frame, a gesture's too: the road takes at least its game time
    // (its closing line counts the frames, 60 a second; the first frame waits for nothing).
    const std::string out = m_Out.str();
    const size_t closing = out.rfind("brackwen: ");
    ASSERT_NE(closing, std::string::npos) << out;
    const double frames = std::stod(out.substr(closing + 10));
    EXPECT_GE(took, (frames - 1) / 60.0) << frames << " frames";
    const std::vector<std::string> real = Sent(m_Server);
    const std::map<std::string, std::string> realPictures = Pictures(m_Save / "shots");

    server::GameServer fastServer;
    ASSERT_TRUE(fastServer.Start(testsupport::InProcessServerOptions())) << fastServer.LastError();
    const fs::path fastSave = m_Save.string() + "-fast";
    fs::remove_all(fastSave);
    const int fastCode = Run(Scenario("main_road.scn"), "main_road.scn", fastServer, fastSave, kPACE::Fast);
    const std::vector<std::string> fast = Sent(fastServer);
    const std::map<std::string, std::string> fastPictures = Pictures(fastSave / "shots");
    fastServer.Stop();
    fs::remove_all(fastSave);
    ASSERT_EQ(fastCode, 0) << m_Out.str();

    EXPECT_EQ(fast, real);
    ASSERT_FALSE(realPictures.empty());
    ASSERT_EQ(fastPictures.size(), realPictures.size());
    for (const auto& [name, bytes] : realPictures) {
        ASSERT_TRUE(fastPictures.contains(name)) << name;
        EXPECT_TRUE(fastPictures.at(name) == bytes) << name << " differs";
    }
}

TEST_F(TitleRoadRunTest, TheRoadResumesAfterAFailedDownload) {
    m_Server.SetFault("/content/AOS/1/prefabs", server::Fault{server::kFAULT::DropConnection, 0, 0, 1});
    const std::string scenario =
        "wait-for PopupCanvas/FileAccessPopup(Clone)/Confirm 10\n"
        "tap PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
        "wait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm 10\n"
        "tap PopupCanvas/ResourceDownPopup(Clone)/Confirm\n"
        // One pack did not arrive: the download-fail kind, whose confirm retries.
        "wait-for PopupCanvas/UpdatePopup(Clone)/DownloadFail 20\n"
        "tap PopupCanvas/UpdatePopup(Clone)/Confirm\n"
        "wait-for PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll 20\n"
        "tap PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll\n"
        "wait-for UICanvas/Title(Clone)/Start 20\n";
    ASSERT_EQ(Run(scenario, "failed download"), 0) << m_Out.str();
    EXPECT_EQ(ClientRequests("GET /content/AOS/1/prefabs"), 2);
}

TEST_F(TitleRoadRunTest, MaintenanceAtTheConnectEndsTheRunWhenItsPopupCloses) {
    m_Server.SetErrorCode("connect", 10004);
    // The line after the close would fail: the quit ends the run before it.
    const std::string maintenance =
        "wait-for PopupCanvas/FileAccessPopup(Clone)/Confirm 10\ntap PopupCanvas/FileAccessPopup(Clone)/Confirm\n"
        "wait-for PopupCanvas/ResourceDownPopup(Clone)/Confirm 10\ntap PopupCanvas/ResourceDownPopup(Clone)/Confirm\n"
        "wait-for PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll 20\ntap PopupCanvas/AgreetoTermsPopup(Clone)/AgreeAll\n"
        "wait-for PopupCanvas/MaintenancePopup(Clone)/Close 20\n"
        "expect-text PopupCanvas/MaintenancePopup(Clone)/Message \"The server is under maintenance. Please come back later.\"\n"
        "tap PopupCanvas/MaintenancePopup(Clone)/Close\nwait 1\nexpect UICanvas/NothingHere\n";
    EXPECT_EQ(Run(maintenance, "maintenance"), 0) << m_Out.str();
    EXPECT_NE(m_Out.str().find("signed in no"), std::string::npos) << m_Out.str();
    EXPECT_EQ(m_Out.str().find("scenario line 12"), std::string::npos) << m_Out.str();
}

} // namespace
