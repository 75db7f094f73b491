/*
 * Plays two battles through the scenario runner and compares what the client reported with what
 * the screen showed: one given up from the pause popup, one challenge that reaches its round
 * limit. Both tests write a team into the fixture's server, clear the request log and then run one
 * scenario on the account that SetUp made. The log gives the request bodies the client sent, and
 * the UI dump printed into m_Out gives the popup and the HUD. The log has to be cleared before the
 * run, because the end requests are counted exactly.
 */
#include <sstream>
#include <string>

#include "BattleRunFixture.h"
#include "client/data/tables/StageTables.h"
#include "platform/RecordMapping.h"

namespace {

using battlerun::kHUD;
using battlerun::kRESULT;
using battlerun::Scenario;
constexpr const char* kPAUSE = "PopupCanvas/BattleHudPause_Design(Clone)";
constexpr const char* kREWARD = "PopupCanvas/ChallengeRewardPopup(Clone)";

// The lines of one object's subtree in a UI dump, from its line to the next
// line that is not deeper; empty when the object is not in the dump.
std::string DumpBlock(const std::string& dump, const std::string& name) {
    std::istringstream in(dump);
    std::string line, block;
    // While this is npos the object has not been met; afterwards it holds the indent of the
    // object's own line.
    size_t depth = std::string::npos;
    while (std::getline(in, line)) {
        const size_t indent = line.find_first_not_of(' ');
        if (depth == std::string::npos) {
            // The name has to end at a space or at the end of the line, so asking for "Challenge"
            // passes over "ChallengeGrade". The first match wins.
            if (indent != std::string::npos && line.compare(indent, name.size(), name) == 0 &&
                (line.size() == indent + name.size() || line[indent + name.size()] == ' ')) {
                depth = indent;
                block = line + "\n";
            }
            continue;
        }
        // With the object at indent 4, lines at 6 or 8 are kept and the next one at 4 or 2 ends
        // the block, as does a blank line.
        if (indent == std::string::npos || indent <= depth) break;
        block += line + "\n";
    }
    return block;
}

class BattlePopupsRunTest : public BattleRunTest {
protected:
    BattlePopupsRunTest() : BattleRunTest("battle popups") {}
    // Ara alone at level 15 with six full hit-point chipsets: against the
    // challenge boss she outlasts its stage's rounds and leaves it standing.
    void EnduringTeam() {
        // One loop fills both texts, so the ids in the esper's slots match the chipsets' own,
        // "hp-1" to "hp-6". The comma comes before each item but the first, since JSON takes no
        // trailing one.
        std::string chipsets, slots;
        for (int i = 1; i <= 6; ++i) {
            const std::string id = "\"hp-" + std::to_string(i) + "\"";
            chipsets += std::string(i > 1 ? ", " : "") + R"({"chipsetId": )" + id +
                        R"(, "tid": 40301, "isLock": false, "level": 15, "exp": 15750, "equipEsperId": "ara", "subSlotData": [],
                        "resetCount": 0, "updateData": 0})";
            slots += std::string(i > 1 ? ", " : "") + id;
        }
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "chipsetList", platform::JSONNode::Parse("[" + chipsets + "]")));
        ASSERT_TRUE(m_Server.SetPlayerMember(
            m_User, "esperList",
            platform::JSONNode::Parse(R"([{"esperId": "ara", "tid": 10102, "level": 15, "exp": 0, "promotion": 0, "limitBreak": 0,
                "equipGuideId": "", "skillLevel": [1, 1, 1, 1], "equipChipsetList": [)" + slots + "]}]")));
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "guideList", platform::JSONNode::Parse("[]")));
        // The formation names the esper by her tid 10102, not by her esperId.
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "formationList",
                                             platform::JSONNode::Parse(R"([{"num": 0, "name": "", "form": [10102, 0, 0, 0]}])")));
    }
    // From a second start into the lobby and the battle, until its screen shows the formation.
    static std::string Battle(int stage, int seed) {
        // The text ends with a line break, so callers append their own commands directly.
        return Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\nbattle " + std::to_string(stage) + " " +
               std::to_string(seed) + "\nwait-scene InGame 20\nwait-for " + kHUD + "/PlayerCharacterSlot/CharacterSlot_0 10\n";
    }
};

TEST_F(BattlePopupsRunTest, GivingUpReportsOneLostStageEndShowsTheDefeatAndTheBattleStops) {
    // A team that would win this stage on its own within the five minutes the frames run on afterwards.
    Team();
    m_Server.ClearRequestLog();
    // The screen takes touches once the battle camera has shown it.
    const std::string giveUp = Battle(101002, 1) + "wait 4\ntap " + kHUD + "/RootOption/PauseButton\nwait-for " + kPAUSE +
                               "/GameEnd 10\nwait 1\ntap " + kPAUSE + "/GameEnd\nwait-for " + kRESULT + "/Defeat 20\nwait 300\nexpect " +
                               kRESULT + "/Defeat\nexpect-no-dump \"RewardItem(Clone)\"\n";
    // The long wait behind the defeat popup gives a battle that had not stopped the time to report
    // a result of its own, and the popup must still be there after it.
    ASSERT_EQ(Run(giveUp), 0) << m_Out.str();
    const auto ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(ends.size(), 1u) << "the battle ran on to its own result behind the give-up";
    const platform::JSONNode body = platform::JSONNode::Parse(ends.front().Body);
    EXPECT_EQ(body["stageId"].AsInt(), 101002);
    EXPECT_FALSE(body["isClear"].AsBool());
    // Compared as text with a default ClearData put through the same mapping, so the expected
    // fields are not spelled out here.
    EXPECT_EQ(body["clearData"].ToString(), platform::ToJSON(ClearData{}).ToString()) << "a give-up carries no statistics";
    EXPECT_TRUE(StageRecord(101002).IsNone()) << "a give-up stores no clear";
    EXPECT_TRUE(Logged("screen created: BattleHudPause_Design(Clone)"));
}

// The expected grade is worked out from the damage the client sent, then compared with the HUD's
// icon and with the grade the server stored.
TEST_F(BattlePopupsRunTest, AChallengeThatRunsOutOfRoundsReportsItsDamageAndShowsTheLostRewardAndTheGrade) {
    EnduringTeam();
    m_Server.ClearRequestLog();
    const std::string challenge = Battle(401001, 1) + "expect " + kHUD + "/Challenge/ChallengeGrade\nwait-for " + kREWARD +
                                  "/Lose 1800\nwait 10\ndump\n";
    ASSERT_EQ(Run(challenge + "expect-clean-layout\n"), 0) << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("battle/enterChallenge").size(), 1u);
    EXPECT_TRUE(m_Server.RequestLog("stage/end").empty());
    const auto ends = m_Server.RequestLog("battle/endChallenge");
    ASSERT_EQ(ends.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(ends.front().Body);
    EXPECT_EQ(body["challengeId"].AsInt(), 1);
    EXPECT_TRUE(body["isClear"].AsBool()) << "the challenge end always says cleared; the damage decides";
    const double totalHP = body["clearData"]["totalHP"].AsDouble();
    const double totalDamage = body["clearData"]["totalDamage"].AsDouble();
    // Assertions rather than expectations: totalHP is the divisor of the percentage below, and a
    // beaten boss would lead to the other reward panel.
    ASSERT_GT(totalHP, 0);
    ASSERT_GT(totalDamage, 0);
    ASSERT_LT(totalDamage, totalHP) << "the boss was still standing";
    EXPECT_EQ(body["clearData"]["clearTurn"].AsInt(), 31) << "the round after the last, counted from 1";

    // The scenario's dump command prints into m_Out, which the next Run would empty.
    const std::string dump = m_Out.str();
    const std::string reward = DumpBlock(dump, "ChallengeRewardPopup(Clone)");
    ASSERT_FALSE(reward.empty()) << dump;
    // The dump marks a hidden object with "(inactive)", so Win must carry the mark and Lose must
    // not.
    EXPECT_NE(reward.find("Win (inactive)"), std::string::npos) << reward;
    EXPECT_EQ(reward.find("Lose (inactive)"), std::string::npos) << reward;

    // The season's thresholds 80, 60, 40 and 20 % of the boss's hit points left.
    const double left = (totalHP - totalDamage) / totalHP * 100;
    // Each threshold reached adds one grade. With 1000 hit points and 450 damage, 55 % are left,
    // which is within 80 and 60 but not 40: grade 2, icon Challenge_Grade_02.
    int grade = 0;
    for (const double threshold : {80.0, 60.0, 40.0, 20.0})
        if (left <= threshold) ++grade;
    const std::string icon = grade == 0 ? "Challenge_Grade_None" : "Challenge_Grade_0" + std::to_string(grade);
    // Cut twice so that only the ChallengeGrade below the Challenge object counts. The block keeps
    // its indents, which lets DumpBlock read its own output.
    const std::string panel = DumpBlock(DumpBlock(dump, "Challenge"), "ChallengeGrade");
    ASSERT_FALSE(panel.empty()) << dump;
    EXPECT_NE(panel.find("Icon [image " + icon + "]"), std::string::npos) << left << " % left\n" << panel;
    EXPECT_NE(panel.find("TextGrade [text \"Grade\"]"), std::string::npos) << panel;
    // The server graded the same damage.
    EXPECT_EQ(m_Server.PlayerState(m_User)["challengeInfo"]["grade"].AsInt(), grade);
}

} // namespace
