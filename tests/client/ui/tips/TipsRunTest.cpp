/*
 * Runs the tips scenario through the battle run fixture, expects exit code 0 and looks for the
 * three screenshots it should have saved.
 */
#include <filesystem>
#include <string>

#include "client/app/BattleRunFixture.h"

namespace {

class TipsRunTest : public BattleRunTest {
protected:
    TipsRunTest() : BattleRunTest("tips") {}
};

TEST_F(TipsRunTest, TheLobbysTipButtonOpensAllThenBattlePagesIntoTheNextTopicAndReopensTheFrameAfterClosing) {
    ASSERT_EQ(Run(battlerun::Scenario("tips.scn")), 0) << m_Out.str();
    for (const char* shot : {"tips-all", "tips-next-topic", "tips-reopened"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
}

} // namespace
