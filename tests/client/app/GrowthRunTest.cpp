#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class GrowthRunTest : public BattleRunTest {
protected:
    GrowthRunTest() : BattleRunTest("growth") {}
};

TEST_F(GrowthRunTest, AnEsperLevelsUpToItsCapAndASkillLevelsUpOverTheLocalServer) {
    ASSERT_EQ(Run(Scenario("growth.scn")), 0) << m_Out.str();
    for (const char* shot : {"levelup", "levelup-selected", "growth-levelup", "skillup", "skillup-done"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    EXPECT_EQ(m_Server.RequestLog("esper/levelUp").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("esper/skillUp").size(), 1u);
}

} // namespace
