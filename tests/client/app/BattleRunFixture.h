#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "client/runner/ClientRunner.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "platform/DateTime.h"
#include "platform/JSONNode.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "support/InProcessRun.h"
#include "support/TestClock.h"

namespace battlerun {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
inline std::string Scenario(const std::string& name) {
    return ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/scenarios/" + name);
}

constexpr const char* kHUD = "UICanvas/BattleHud_Design(Clone)";
constexpr const char* kRESULT = "PopupCanvas/BattleResult_Design_Design(Clone)";

} // namespace battlerun

// Battles played by the runner against a local server the test holds: the
// sample account is made by the main road, then each battle starts from the
// lobby of a second start on the same save folder.
class BattleRunTest : public ::testing::Test {
protected:
    // `runName` names the scenario in the runner's report and the save folder; `clockStart`
    // (ISO 8601) places the game's clock where the test needs it in place of the tests' start;
    // `minutesInOneDay` keeps that many minutes of the test in one game day (WithinOneGameDay).
    explicit BattleRunTest(std::string runName, const char* clockStart = nullptr, int minutesInOneDay = 0)
        : m_RunName(std::move(runName)), m_ClockStart(clockStart), m_MinutesInOneDay(minutesInOneDay) {}

    void SetUp() override {
        std::optional<int64_t> start = m_ClockStart ? platform::ParseIsoInstant(m_ClockStart) : testsupport::TestClockStart();
        ASSERT_TRUE(start) << m_ClockStart;
        testsupport::StartTestClock(testsupport::WithinOneGameDay(*start, m_MinutesInOneDay));
        ASSERT_TRUE(m_Server.Start(testsupport::InProcessServerOptions())) << m_Server.LastError();
        std::string folder = "brackwen-" + m_RunName;
        std::replace(folder.begin(), folder.end(), ' ', '-');
        m_Save = std::filesystem::temp_directory_path() /
                 (folder + "-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Save);
        ASSERT_EQ(Run(battlerun::Scenario("main_road.scn")), 0) << m_Out.str();
        const auto user = m_Server.UserIdOfPublisher("vt-user-0001");
        ASSERT_TRUE(user.has_value());
        m_User = *user;
    }
    void TearDown() override {
        m_Server.Stop();
        engine::Engine::Reset();
        CloudFunctionLogger::SetEnabled(true);
        std::filesystem::remove_all(m_Save);
    }
    int Run(const std::string& scenario) {
        ClientRunOptions options = testsupport::InProcessRunOptions(m_Server, m_Save);
        options.ScenarioText = scenario;
        options.ScenarioName = m_RunName;
        m_Out.str("");
        m_Log.emplace();
        engine::Log::SetEchoToStderr(false);
        const int code = RunClient(options, m_Out);
        engine::Log::SetEchoToStderr(true);
        // What the battle's entry did, beside the scenario's own report.
        if (code != 0)
            for (const auto& entry : m_Log->Entries())
                if (entry.Message.find("stage") != std::string::npos || entry.Message.find("battle") != std::string::npos ||
                    entry.Message.find("challenge") != std::string::npos || entry.Level != engine::kLOG_LEVEL::Info)
                    m_Out << "log: " << entry.Message << "\n";
        return code;
    }
    // The sample battle player's espers and guides, with these espers in formation 0.
    void Team(const std::string& form = "[10101, 10102, 10105, 10107]") {
        const platform::JSONNode player =
            platform::JSONNode::Parse(battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/players/battle.json"));
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "esperList", player["esperList"]));
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "guideList", player["guideList"]));
        ASSERT_TRUE(m_Server.SetPlayerMember(
            m_User, "formationList", platform::JSONNode::Parse(R"([{"num": 0, "name": "", "form": )" + form + "}]")));
    }
    // The position of the first log line from `from` on holding `text`, or -1.
    long LogLine(const std::string& text, long from = 0) const {
        if (!m_Log) return -1;
        const auto& entries = m_Log->Entries();
        for (size_t i = static_cast<size_t>(std::max(from, 0L)); i < entries.size(); ++i)
            if (entries[i].Message.find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    bool Logged(const std::string& text) const { return m_Log && m_Log->Contains(text); }
    platform::JSONNode StageRecord(int stage) const {
        for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["stageList"].Children())
            if (record["tid"].AsInt() == stage) return record;
        return platform::JSONNode();
    }

    std::string m_RunName;
    const char* m_ClockStart = nullptr;
    int m_MinutesInOneDay = 0;
    server::GameServer m_Server;
    std::filesystem::path m_Save;
    std::string m_User;
    std::ostringstream m_Out;
    std::optional<engine::LogCapture> m_Log;
};
