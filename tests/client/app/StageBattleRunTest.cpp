#include "BattleRunFixture.h"

#include "client/runner/ClientRunner.h"

namespace {

using battlerun::kRESULT;
using battlerun::Scenario;

class StageBattleRunTest : public BattleRunTest {
protected:
    StageBattleRunTest() : BattleRunTest("stage battle") {}
    // From a second start into the lobby, the battle (`during` runs while it is
    // fought), then its result screen; whatever screen it ends on is laid out cleanly.
    static std::string Battle(int stage, int seed, const std::string& atResult, const std::string& during = "") {
        return Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\nbattle " + std::to_string(stage) + " " +
               std::to_string(seed) + "\nwait-scene InGame 20\n"
               // The formation's espers are in the battle.
               "wait-for UICanvas/BattleHud_Design(Clone)/PlayerCharacterSlot/CharacterSlot_0 10\n" + during + "wait-for " + kRESULT +
               "/Leave 600\n" + atResult + "expect-clean-layout\n";
    }
};

TEST_F(StageBattleRunTest, AWonBattleIsReportedOnceItsRewardsShownAndLeavingReopensTheStageMap) {
    Team();
    // The prologue is cleared: the map shows the battle's node, and its clear reaches the next one.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(R"([{"tid": 101001, "star": "", "firstClearDate": 1}])")));
    m_Server.ClearRequestLog();
    const std::string leave = std::string("expect ") + kRESULT + "/Win\nexpect-dump \"RewardItem\"\ntap " + kRESULT +
                              "/Leave\nwait-scene Lobby 20\nwait-for UICanvas/StageFullPopup(Clone) 10\n"
                              "wait-for UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_103 10\nwait 2\nshot map-reveal\n";
    // The way in is the battle-ready popup: a rename saves the team, the start enters the stage.
    const std::string ready = Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\n" + Scenario("battle_ready.scn") +
                              "wait-for UICanvas/BattleHud_Design(Clone)/PlayerCharacterSlot/CharacterSlot_0 10\nwait-for " + kRESULT +
                              "/Leave 600\n" + leave + "expect-clean-layout\n";
    ASSERT_EQ(Run(ready), 0) << m_Out.str();
    const auto saves = m_Server.RequestLog("battle/changeFormation");
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(platform::JSONNode::Parse(saves.front().Body)["name"].Value(), "Vanguard");
    const auto enters = m_Server.RequestLog("stage/enter");
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_TRUE(platform::JSONNode::Parse(enters.front().Body)["isNPC"].AsBool()) << "a first entry of 101002 asks for its guests (it lends none)";
    const auto ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(ends.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(ends.front().Body);
    EXPECT_EQ(body["stageId"].AsInt(), 101002);
    EXPECT_TRUE(body["isClear"].AsBool());
    EXPECT_TRUE(body["clearData"].IsObject());
    EXPECT_GT(body["clearData"]["killMonster"].AsInt(), 0);
    EXPECT_FALSE(StageRecord(101002).IsNone()) << "the server stored the clear";
    EXPECT_TRUE(Logged("screen created: BattleResult_Design_Design(Clone)"));
    EXPECT_GT(LogLine("story: Story_101002 ended"), 0) << "the opening story plays before the battle";
    EXPECT_TRUE(Logged("stage map: stage group 103 revealed")) << "the map opens on the node the clear reached";
}

TEST_F(StageBattleRunTest, TheBossStageShowsItsBannerAndBubbleAndPlaysItsClosingStoryBeforeTheLobby) {
    Team();
    const std::string hud = "UICanvas/BattleHud_Design(Clone)";
    // Wave 2 holds the boss; its speech bubbles follow the boss banner, the lowest sort first.
    const std::string during = "wait-for " + hud + "/BossMonsterAlarm 600\nwait-for " + hud + "/Bubble 60\nexpect-text " + hud +
                               "/Bubble/Text \"Glrrrk…\"\n";
    // Leaving a won stage enters its closing story; the result stays, nothing is
    // reopened, until the story's end.
    const std::string leave = std::string("expect ") + kRESULT + "/Win\ntap " + kRESULT + "/Leave\nexpect " + kRESULT +
                              "\nexpect-no-dump \"StageFullPopup\"\nstory-end Story_101005_End\nwait-scene Lobby 20\n"
                              // The clear opens the second chapter: the hub is left to present it, no map opens.
                              "wait-for UICanvas/StageChapterListFullPopup(Clone) 10\nwait 1\nexpect-no-dump \"StageFullPopup(Clone)\"\n";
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

TEST_F(StageBattleRunTest, TheClosingStoryEndsOnItsCardThroughItsSkipButton) {
    Team();
    ASSERT_EQ(Run(Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\n" + Scenario("closing_story.scn")), 0)
        << m_Out.str();
    const long entered = LogLine("story: Story_101005_End of stage 101005 entered");
    ASSERT_GE(entered, 0);
    const long ended = LogLine("story: Story_101005_End ended", entered);
    ASSERT_GT(ended, entered);
    EXPECT_GT(LogLine("scene load: Story begins", entered), entered);
    EXPECT_GT(LogLine("scene load: Lobby begins", ended), ended) << "the lobby loads once the story has ended";
}

TEST_F(StageBattleRunTest, ALossShowsTheDefeatViewAndAFailedReportStoresNoClear) {
    // The new account's two first-level espers against the third chapter's levels.
    const std::string defeat = std::string("expect ") + kRESULT + "/Defeat\nexpect-no-dump \"RewardItem(Clone)\"\ntap " + kRESULT +
                               "/Leave\nwait-scene Lobby 20\n";
    // The second chapter opens with the first chapter's boss.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(R"([{"tid": 101005, "star": "", "firstClearDate": 1}])")));
    ASSERT_EQ(Run(Battle(201003, 1, defeat)), 0) << m_Out.str();
    ASSERT_EQ(m_Server.RequestLog("stage/end").size(), 1u);
    EXPECT_FALSE(platform::JSONNode::Parse(m_Server.RequestLog("stage/end").front().Body)["isClear"].AsBool());

    Team();
    m_Server.SetErrorCode("stage/end", 10002);
    const std::string failed = std::string("expect ") + kRESULT + "/Win\nexpect-no-dump \"RewardItem(Clone)\"\n";
    ASSERT_EQ(Run(Battle(101002, 1, failed)), 0) << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("stage/end").size(), 2u);
    EXPECT_TRUE(StageRecord(101002).IsNone()) << "no clear was stored";
}

} // namespace
