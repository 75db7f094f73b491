/*
 * Plays a side story's skeletons, then plays again with censoring on, where a silhouette picture
 * is expected. The two runs share one process, one server and one request log, so their order
 * matters.
 */
#include "BattleRunFixture.h"
#include "client/app/SettingManager.h"

namespace {

using battlerun::Scenario;

class StorySkeletonsRunTest : public BattleRunTest {
protected:
    StorySkeletonsRunTest() : BattleRunTest("story skeletons") {}
    // The second play turns censoring on in the settings the process keeps.
    void TearDown() override {
        // The settings cache belongs to the process, not to the fixture, so it has to be dropped
        // here for later tests to start uncensored.
        SettingManager::ResetCache();
        BattleRunTest::TearDown();
    }
};

TEST_F(StorySkeletonsRunTest, TheSideStorysSkeletonsThenItsGuidingSkeletonCensoredOnASecondStart) {
    // Marks 101001 to 101003 as cleared, with an empty star text, before the first start reads the
    // list.
    std::string cleared;
    for (int stage : {101001, 101002, 101003})
        cleared += (cleared.empty() ? "" : ",") + std::string(R"({"tid": )") + std::to_string(stage) + R"(, "star": "", "firstClearDate": 1})";
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse("[" + cleared + "]")));
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("story_skeletons.scn")), 0) << m_Out.str();
    EXPECT_TRUE(Logged("picture story-skeletons.png"));
    EXPECT_TRUE(Logged("picture story-guiding.png"));
    // The standing, monster and guiding skeletons are all in the sample packs.
    EXPECT_FALSE(Logged("no slot for the character")) << m_Out.str();
    EXPECT_FALSE(Logged("no skeleton")) << m_Out.str();

    // Logged is checked for a picture name that the first run's checks do not use, so the two
    // plays are told apart.
    ASSERT_EQ(Run(Scenario("story_skeletons_censored.scn")), 0) << m_Out.str();
    EXPECT_TRUE(Logged("picture story-silhouette.png"));
    // One end request from each run, as the log is kept between them.
    EXPECT_EQ(m_Server.RequestLog("stage/end").size(), 2u) << "both plays end the stage";
}

} // namespace
