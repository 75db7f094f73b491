#include "BattleRunFixture.h"

#include <map>

namespace {

std::string ClearedUpTo(int last) {
    std::string list;
    for (int stage = 101001; stage <= last; ++stage)
        list += (list.empty() ? "" : ",") + std::string(R"({"tid": )") + std::to_string(stage) +
                R"(, "star": "111", "starCount": 3, "firstClearDate": 1, "purposeAllClearDate": 1})";
    return "[" + list + "]";
}

class EnemyInfoRunTest : public BattleRunTest {
protected:
    EnemyInfoRunTest() : BattleRunTest("enemy info") {}
};

} // namespace

// The sample team with its spare guide 20105, the couple of 10107, and 20102
// worn by 10108 outside the team: the automatic formation takes the four
// strongest espers, keeps the couples already worn, gives 10107 its own and
// 10102, whose couple 10101 keeps, the guide taken from 10108; the enemy
// screen opens and closes on the way.
TEST_F(EnemyInfoRunTest, TheAutoButtonSavesTheStrongestTeamAndPairsOnlyTheChangedGuides) {
    Team("[10101, 0, 0, 0]");
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(ClearedUpTo(101004))));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("second_run.scn") + battlerun::Scenario("enemy_info.scn")), 0) << m_Out.str();
    const auto saves = m_Server.RequestLog("battle/changeFormation");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(saves.front().Body)["form"].ToString(), "[10101,10102,10105,10107]");
    const auto pairs = m_Server.RequestLog("esper/equipGuidePairs");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(pairs.front().Body)["pairList"].ToString(),
              R"([{"esperId":"sample-e10107","guideId":"sample-g20105"},{"esperId":"sample-e10102","guideId":"sample-g20102"}])")
        << "couples first, then the left-overs, as they were linked";
    const std::map<int, std::string> worn = {{10102, "sample-g20102"}, {10107, "sample-g20105"}, {10108, ""}};
    int checked = 0;
    for (const platform::JSONNode& esper : m_Server.PlayerState(m_User)["esperList"].Children())
        if (auto found = worn.find(esper["tid"].AsInt()); found != worn.end()) {
            EXPECT_EQ(esper["equipGuideId"].Text(), found->second) << found->first;
            ++checked;
        }
    EXPECT_EQ(checked, 3);
}
