/*
 * Plays one stage's story twice in the same process, the second time censored, and checks that
 * both pictures were taken and no illustration was missing.
 */
#include "BattleRunFixture.h"
#include "client/app/SettingManager.h"

namespace {

using battlerun::Scenario;

class StoryCharactersRunTest : public BattleRunTest {
protected:
    StoryCharactersRunTest() : BattleRunTest("story characters") {}
    // The second start turns censoring on in the settings the process keeps.
    void TearDown() override {
        // Done before the base class tears down, so that the censoring does not carry over into a
        // later test.
        SettingManager::ResetCache();
        BattleRunTest::TearDown();
    }
};

TEST_F(StoryCharactersRunTest, TheRestStopsCharactersThenItsIllustrationCensoredOnASecondStart) {
    std::string cleared;
    for (int stage : {101001, 101002, 101003})
        cleared += (cleared.empty() ? "" : ",") + std::string(R"({"tid": )") + std::to_string(stage) + R"(, "star": "", "firstClearDate": 1})";
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse("[" + cleared + "]")));
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("story_characters.scn")), 0) << m_Out.str();
    EXPECT_TRUE(Logged("picture story-characters.png"));
    EXPECT_FALSE(Logged("no illustration template")) << m_Out.str();

    // A second start on the same server and player, without seeding the stage list again.
    ASSERT_EQ(Run(Scenario("story_censored.scn")), 0) << m_Out.str();
    EXPECT_TRUE(Logged("picture story-censored.png"));
    // The request log is not cleared between the runs, so the count covers both.
    EXPECT_EQ(m_Server.RequestLog("stage/end").size(), 2u) << "both plays end the stage";
}

} // namespace
