#include "BattleRunFixture.h"

#include "client/runner/ClientRunner.h"

namespace {

using battlerun::kRESULT;
using battlerun::Scenario;

class StageBattleRunTest : public BattleRunTest {
protected:
    explicit StageBattleRunTest(int minutesInOneDay = 0) : BattleRunTest("stage battle", nullptr, minutesInOneDay) {}
    // The result screen, shown, with its goal rows and rewards laid out cleanly.
    static std::string AtResult() { return std::string("wait-for ") + kRESULT + "/Leave 600\nexpect-clean-layout\n"; }
    // From a second start into the lobby, the battle (`during` runs while it is
    // fought), then its result screen; it and whatever screen the run ends on are laid out cleanly.
    static std::string Battle(int stage, int seed, const std::string& atResult, const std::string& during = "") {
        return Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\nbattle " + std::to_string(stage) + " " +
               std::to_string(seed) + "\nwait-scene InGame 20\n"
               // The formation's espers are in the battle.
               "wait-for UICanvas/BattleHud_Design(Clone)/PlayerCharacterSlot/CharacterSlot_0 10\n" + during + AtResult() + atResult +
               "expect-clean-layout\n";
    }
    // The sample's 1-2: its round limit, its account experience, and its goals
    // (3 weak hits or more, 10 rounds or fewer, no esper lost) judged from a battle's clear data.
    static constexpr int kTURN_COUNT = 20;
    static constexpr int kACCOUNT_EXP = 10;
    static constexpr int64_t kGEM = 1002001;
    static std::string Goals(const platform::JSONNode& clearData) {
        return std::string(1, clearData["attackWeakness"]["total"].AsInt() >= 3 ? '1' : '0') +
               (clearData["clearTurn"].AsInt() <= 10 ? '1' : '0') + (clearData["deathFriendly"].AsInt() <= 0 ? '1' : '0');
    }
    static int64_t Held(const platform::JSONNode& state, int64_t tid) {
        for (const platform::JSONNode& item : state["itemList"].Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }
    bool Dumped(const std::string& text) const { return m_Out.str().find(text) != std::string::npos; }
    // The stage information popup's normal badge row in the last dump: 1 for a goal shown met.
    std::string ShownGoals() const {
        const std::string out = m_Out.str();
        size_t at = out.rfind("BadgeArea");
        std::string shown;
        for (int i = 0; i < 3 && at != std::string::npos; ++i) {
            at = out.find("Badge" + std::to_string(i) + " [image ", at);
            if (at == std::string::npos) break;
            const size_t end = out.find(']', at);
            shown += out.compare(end - 3, 3, "_01") == 0 ? '1' : '0';
        }
        return shown;
    }
    // The entry button's cover in the last dump, as the dump writes it.
    std::string EntryCover() const {
        const std::string out = m_Out.str();
        const size_t button = out.rfind("EntryButton [");
        if (button == std::string::npos) return "";
        const size_t cover = out.find("DisableCover", button);
        return cover == std::string::npos ? "" : out.substr(cover, out.find('\n', cover) - cover);
    }
    // From the lobby to the information popup of the daily dungeon's first stage.
    static constexpr const char* kDAILY_STAGE_INFO =
        "wait-for UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage 10\ntap-if UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage\n"
        "wait-for UICanvas/StageChapterListFullPopup(Clone)/Tab_DailyDungeon 5\nwait 1\n"
        "tap UICanvas/StageChapterListFullPopup(Clone)/Tab_DailyDungeon\n"
        "wait-for UICanvas/StageChapterListFullPopup(Clone)/DailyDungeonList/DungeonScroll/Content/Dungeon_1/Content/Card_1 5\nwait 0.5\n"
        "tap UICanvas/StageChapterListFullPopup(Clone)/DailyDungeonList/DungeonScroll/Content/Dungeon_1/Content/Card_1\n"
        "wait-for UICanvas/DailyDungeonStage(Clone)/StageScroll/Content/Stage_301001 5\nwait 0.5\n"
        "tap UICanvas/DailyDungeonStage(Clone)/StageScroll/Content/Stage_301001\n"
        "wait-for PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton 5\nwait 0.5\ndump\n";
};

// Runs of several battles with the map or the lobby between them, in one game day: a start
// placed before the day's turn moves on to the next day's noon (the turn in a battle is
// DayTurnRunTest's).
class StageBattlesOfADayRunTest : public StageBattleRunTest {
protected:
    StageBattlesOfADayRunTest() : StageBattleRunTest(30) {}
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
                              "wait-for UICanvas/BattleHud_Design(Clone)/PlayerCharacterSlot/CharacterSlot_0 10\n" + AtResult() + leave +
                              "expect-clean-layout\n";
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

// A new player's two first-level espers win 1-2 on auto in more rounds than the
// stage's round limit: the clear stands and its missed goal shows on the map.
TEST_F(StageBattlesOfADayRunTest, AWinPastTheRoundLimitIsStoredAndItsGoalsAreJudgedUntilALaterClearMeetsThemAll) {
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(R"([{"tid": 101001, "star": "", "firstClearDate": 1}])")));
    // From the result to the map, where 1-3 is reached, and 1-2's information popup.
    const std::string info = std::string("expect ") + kRESULT + "/Win\ntap " + kRESULT +
                             "/Leave\nwait-scene Lobby 20\nwait-for UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_103 10\nwait 2\n"
                             "tap UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_102\n"
                             "wait-for PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton 5\nwait 1\ndump\n";
    struct Clear {
        bool BattleTeam;
        bool AllGoalsPaid;  // whether this clear pays the all-goals reward
    };
    const Clear clears[] = {{false, false}, {true, true}, {true, false}};
    for (const Clear& clear : clears) {
        SCOPED_TRACE(clear.BattleTeam ? "the battle team" : "the new player's espers");
        if (clear.BattleTeam) Team();
        const platform::JSONNode before = m_Server.PlayerState(m_User);
        const platform::JSONNode earlier = StageRecord(101002);
        m_Server.ClearRequestLog();
        ASSERT_EQ(Run(Battle(101002, 1, info)), 0) << m_Out.str();
        const auto ends = m_Server.RequestLog("stage/end");
        ASSERT_EQ(ends.size(), 1u);
        const platform::JSONNode clearData = platform::JSONNode::Parse(ends.front().Body)["clearData"];
        if (!clear.BattleTeam) {
            ASSERT_GT(clearData["clearTurn"].AsInt(), kTURN_COUNT) << "the auto battle outlasts the round limit";
        }

        const platform::JSONNode record = StageRecord(101002);
        ASSERT_FALSE(record.IsNone()) << "the clear is stored";
        std::string star = Goals(clearData);
        for (size_t i = 0; i < star.size(); ++i)
            if (earlier["star"].Text().size() > i && earlier["star"].Text()[i] == '1') star[i] = '1';
        EXPECT_EQ(record["star"].Text(), star) << "each goal judged from " << clearData.ToString() << ", a met one kept";
        EXPECT_EQ(ShownGoals(), star) << "the popup's badge row";
        const bool allMet = star == "111";
        EXPECT_EQ(record["purposeAllClearDate"].AsLong() != 0, allMet);
        EXPECT_EQ(Dumped("SweepButton (inactive)"), !allMet) << "the sweep opens with every goal met";

        const platform::JSONNode after = m_Server.PlayerState(m_User);
        EXPECT_EQ(after["userInfo"]["exp"].AsInt(), before["userInfo"]["exp"].AsInt() + kACCOUNT_EXP);
        // 50 gems come with the first clear, 20 with every goal met, none with a normal clear.
        const int64_t gems = (earlier.IsNone() ? 50 : 0) + (clear.AllGoalsPaid ? 20 : 0);
        EXPECT_EQ(Held(after, kGEM) - Held(before, kGEM), gems);
        EXPECT_EQ(allMet, clear.BattleTeam) << "the battle team meets every goal";
    }
}

// Three clears of 201003 take a new account from level 1 to 5: the last
// result shows the level-up popup, and the daily dungeon (open from level 5) opens.
TEST_F(StageBattlesOfADayRunTest, ClearsRaiseTheAccountLevelUntilLevelFiveOpensTheDailyDungeon) {
    ASSERT_EQ(Run(Scenario("second_run.scn") + kDAILY_STAGE_INFO), 0) << m_Out.str();
    EXPECT_EQ(EntryCover(), "DisableCover [image none]") << "the daily dungeon is locked below level 5";

    Team();
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(R"([{"tid": 101005, "star": "", "firstClearDate": 1}])")));
    ASSERT_EQ(m_Server.PlayerState(m_User)["userInfo"]["level"].AsInt(), 1);
    const std::string again = std::string("expect ") + kRESULT + "/Win\ntap " + kRESULT + "/Leave\nwait-scene Lobby 20\nwait 2\n";
    const std::string next = "wait-scene InGame 20\n" + AtResult();
    const std::string levelUp = "wait-for PopupCanvas/UserLevelUPPopup(Clone)/Window 20\nwait 1\ndump\n";
    const std::string close = "tap PopupCanvas/UserLevelUPPopup(Clone)/Background\nwait 1\n";
    ASSERT_EQ(Run(Battle(201003, 1, levelUp + close + again) + "battle 201003 2\n" + next + levelUp + close + again + "battle 201003 3\n" +
                  next + levelUp + close + again + "back\nwait 1\nback\nwait 1\n" + kDAILY_STAGE_INFO),
              0)
        << m_Out.str();
    EXPECT_EQ(m_Server.PlayerState(m_User)["userInfo"]["level"].AsInt(), 5);
    const std::string out = m_Out.str();
    const size_t last = out.rfind("UserLevelUPPopup(Clone)");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(out.find("Before [text \"4\"]", last), std::string::npos);
    EXPECT_NE(out.find("After [text \"5\"]", last), std::string::npos);
    EXPECT_EQ(EntryCover(), "DisableCover (inactive)") << "level 5 opens the daily dungeon";
}

} // namespace
