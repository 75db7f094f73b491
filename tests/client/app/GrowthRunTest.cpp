/*
 * Plays the growth scenario through the fixture's Run, then checks that each named screenshot was
 * written and that the server logged the four esper growth requests.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class GrowthRunTest : public BattleRunTest {
protected:
    GrowthRunTest() : BattleRunTest("growth") {}
};

TEST_F(GrowthRunTest, AnEsperLevelsUpToItsCapAndASkillLevelsUpOverTheLocalServer) {
    ASSERT_EQ(Run(Scenario("growth.scn")), 0) << m_Out.str();
    for (const char* shot : {"levelup", "levelup-selected", "growth-levelup", "promotion", "growth-promotion", "preview", "imprint",
                             "growth-imprint", "skillup", "skillup-done"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    // A size of exactly one fails on a request sent twice as well as on one never sent.
    EXPECT_EQ(m_Server.RequestLog("esper/levelUp").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("esper/skillUp").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("esper/promotionUp").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("esper/limitBreak").size(), 1u);
}

} // namespace
