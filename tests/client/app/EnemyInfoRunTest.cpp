#include "BattleRunFixture.h"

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

// The sample team with one spare guide, 20105, the couple of 10107: the
// automatic formation takes the four espers, keeps the couples already worn
// and gives 10107 its own, and the enemy screen opens and closes on the way.
TEST_F(EnemyInfoRunTest, TheAutoButtonSavesTheStrongestTeamAndPairsOnlyTheChangedGuide) {
    Team("[10101, 0, 0, 0]");
    platform::JSONNode guides = m_Server.PlayerState(m_User)["guideList"];
    guides.Add(platform::JSONNode::Parse(
        R"({"guideId": "sample-g20105", "tid": 20105, "level": 1, "exp": 0, "promotion": 0, "limitBreak": 0, "equipEsperId": ""})"));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "guideList", guides));
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(ClearedUpTo(101004))));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("second_run.scn") + battlerun::Scenario("enemy_info.scn")), 0) << m_Out.str();
    const auto saves = m_Server.RequestLog("battle/changeFormation");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(saves.front().Body)["form"].ToString(), "[10101,10102,10105,10107]");
    const auto pairs = m_Server.RequestLog("esper/equipGuidePairs");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(pairs.front().Body)["pairList"].ToString(),
              R"([{"esperId":"sample-e10107","guideId":"sample-g20105"}])");
    for (const platform::JSONNode& esper : m_Server.PlayerState(m_User)["esperList"].Children()) {
        if (esper["tid"].AsInt() == 10107) {
            EXPECT_EQ(esper["equipGuideId"].Text(), "sample-g20105");
        }
    }
}
