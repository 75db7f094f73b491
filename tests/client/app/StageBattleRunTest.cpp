#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "client/app/ClientRunner.h"
#include "client/net/CloudFunctionLogger.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/JSONNode.h"
#include "server/GameServer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
std::string Scenario(const std::string& name) { return ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/scenarios/" + name); }

constexpr const char* kRESULT = "PopupCanvas/BattleResult_Design_Design(Clone)";

// Stage battles played by the runner against a local server the test holds:
// the sample account is made by the main road, then the battles start from
// the lobby of a second start on the same save folder.
class StageBattleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Server.Start()) << m_Server.LastError();
        m_Save = fs::temp_directory_path() / ("brackwen-stage-battle-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Save);
        ASSERT_EQ(Run(Scenario("main_road.scn")), 0) << m_Out.str();
        const auto user = m_Server.UserIdOfPublisher("vt-user-0001");
        ASSERT_TRUE(user.has_value());
        m_User = *user;
    }
    void TearDown() override {
        m_Server.Stop();
        engine::Engine::Reset();
        CloudFunctionLogger::SetEnabled(true);
        fs::remove_all(m_Save);
    }
    int Run(const std::string& scenario) {
        ClientRunOptions options;
        options.ServerUrl = m_Server.Origin();
        options.QueueUrl = m_Server.QueueOrigin();
        options.SaveFolder = m_Save.string();
        options.ScenarioText = scenario;
        options.ScenarioName = "stage battle";
        options.PlatformSettingsText = R"({"publisher": {"Profile": {"user_id": "vt-user-0001", "account": "user-0001"},
            "Token": "vt-token-user-0001"}})";
        options.Unpaced = true;
        m_Out.str("");
        m_Log.emplace();
        engine::Log::SetEchoToStderr(false);
        const int code = RunClient(options, m_Out);
        engine::Log::SetEchoToStderr(true);
        // What the battle's entry did, beside the scenario's own report.
        if (code != 0)
            for (const auto& entry : m_Log->Entries())
                if (entry.Message.find("stage") != std::string::npos || entry.Message.find("battle") != std::string::npos ||
                    entry.Level != engine::kLOG_LEVEL::Info)
                    m_Out << "log: " << entry.Message << "\n";
        return code;
    }
    // The sample battle player's espers and guides in formation 0 of the account.
    void StrongTeam() {
        const platform::JSONNode player = platform::JSONNode::Parse(ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/players/battle.json"));
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "esperList", player["esperList"]));
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "guideList", player["guideList"]));
        ASSERT_TRUE(m_Server.SetPlayerMember(
            m_User, "formationList", platform::JSONNode::Parse(R"([{"num": 0, "name": "", "form": [10101, 10102, 10105, 10107]}])")));
    }
    // From a second start into the lobby, the battle (`during` runs while it is
    // fought), then its result screen.
    static std::string Battle(int stage, int seed, const std::string& atResult, const std::string& during = "") {
        return Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\nbattle " + std::to_string(stage) + " " +
               std::to_string(seed) + "\nwait-scene InGame 20\n"
               // The formation's espers are in the battle.
               "wait-for UICanvas/BattleHud_Design(Clone)/PlayerCharacterSlot/CharacterSlot_0 10\n" + during + "wait-for " + kRESULT +
               "/Leave 600\n" + atResult;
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

    server::GameServer m_Server;
    fs::path m_Save;
    std::string m_User;
    std::ostringstream m_Out;
    std::optional<engine::LogCapture> m_Log;
};

TEST_F(StageBattleRunTest, AWonBattleIsReportedOnceItsRewardsShownAndLeavingReopensTheStageMap) {
    StrongTeam();
    m_Server.ClearRequestLog();
    const std::string leave = std::string("expect ") + kRESULT + "/Win\nexpect-dump \"RewardItem\"\ntap " + kRESULT +
                              "/Leave\nwait-scene Lobby 20\nwait-for UICanvas/StageFullPopup(Clone) 10\n";
    ASSERT_EQ(Run(Battle(101002, 1, leave)), 0) << m_Out.str();
    const auto ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(ends.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(ends.front().Body);
    EXPECT_EQ(body["stageId"].AsInt(), 101002);
    EXPECT_TRUE(body["isClear"].AsBool());
    EXPECT_TRUE(body["clearData"].IsObject());
    EXPECT_GT(body["clearData"]["killMonster"].AsInt(), 0);
    EXPECT_FALSE(StageRecord(101002).IsNone()) << "the server stored the clear";
    EXPECT_TRUE(Logged("screen created: BattleResult_Design_Design(Clone)"));
    EXPECT_TRUE(Logged("battle: stage 101002 starts, seed 1"));
}

TEST_F(StageBattleRunTest, TheBossStageShowsItsBannerAndBubbleAndPlaysItsClosingStoryBeforeTheLobby) {
    StrongTeam();
    const std::string hud = "UICanvas/BattleHud_Design(Clone)";
    // Wave 2 holds the boss; its speech bubbles follow the boss banner, the lowest sort first.
    const std::string during = "wait-for " + hud + "/BossMonsterAlarm 600\nwait-for " + hud + "/Bubble 60\nexpect-text " + hud +
                               "/Bubble/Text \"Glrrrk…\"\n";
    // Leaving a won stage enters its closing story; the result stays, nothing is
    // reopened, until the story's end.
    const std::string leave = std::string("expect ") + kRESULT + "/Win\ntap " + kRESULT + "/Leave\nexpect " + kRESULT +
                              "\nexpect-no-dump \"StageFullPopup\"\nstory-end Story_101005_End\nwait-scene Lobby 20\n"
                              "wait-for UICanvas/StageFullPopup(Clone) 10\n";
    ASSERT_EQ(Run(Battle(101005, 1, leave, during)), 0) << m_Out.str();
    const auto ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(platform::JSONNode::Parse(ends.front().Body)["isClear"].AsBool());
    EXPECT_FALSE(StageRecord(101005).IsNone());
    const long story = LogLine("story: Story_101005_End of stage 101005 entered");
    const long ended = LogLine("story: Story_101005_End ended");
    ASSERT_GE(story, 0);
    EXPECT_LT(story, ended);
    // The second start's own lobby load comes before the battle.
    EXPECT_LT(ended, LogLine("scene load: Lobby begins", story)) << "the lobby loads once the story has ended";
}

TEST_F(StageBattleRunTest, ALossShowsTheDefeatViewAndAFailedReportStoresNoClear) {
    // The new account's two first-level espers against the third chapter's levels.
    const std::string defeat = std::string("expect ") + kRESULT + "/Defeat\nexpect-no-dump \"RewardItem(Clone)\"\ntap " + kRESULT +
                               "/Leave\nwait-scene Lobby 20\n";
    ASSERT_EQ(Run(Battle(201003, 1, defeat)), 0) << m_Out.str();
    ASSERT_EQ(m_Server.RequestLog("stage/end").size(), 1u);
    EXPECT_FALSE(platform::JSONNode::Parse(m_Server.RequestLog("stage/end").front().Body)["isClear"].AsBool());

    StrongTeam();
    m_Server.SetErrorCode("stage/end", 10002);
    const std::string failed = std::string("expect ") + kRESULT + "/Win\nexpect-no-dump \"RewardItem(Clone)\"\n";
    ASSERT_EQ(Run(Battle(101002, 1, failed)), 0) << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("stage/end").size(), 2u);
    EXPECT_TRUE(StageRecord(101002).IsNone()) << "no clear was stored";
}

} // namespace
