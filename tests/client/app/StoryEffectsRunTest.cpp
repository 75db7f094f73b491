/*
 * Plays the story of stage 101001 on a player whose stage list is left untouched, and looks for
 * the pictures taken on the way and for the absence of log lines about missing effects.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class StoryEffectsRunTest : public BattleRunTest {
protected:
    StoryEffectsRunTest() : BattleRunTest("story effects") {}
};

TEST_F(StoryEffectsRunTest, TheStationStorysCutscenesScreenEffectsAndParticlesPlayToTheMap) {
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("story_effects.scn")), 0) << m_Out.str();
    for (const char* shot : {"picture story-cutscene.png", "picture story-curtain.png", "picture story-particles.png"})
        EXPECT_TRUE(Logged(shot)) << shot;
    // Every picture, video, skeleton and particle effect the story names is in the sample packs.
    for (const char* missing : {"no cutscene", "no screen effect", "no screen particle", "plays nothing", "names no known position"})
        EXPECT_FALSE(Logged(missing)) << missing << "\n" << m_Out.str();
    EXPECT_GE(LogLine("story: Story_101001 of stage 101001 entered"), 0);
    // One end request shows that the story ran through to the stage's end, and that it was
    // reported once.
    EXPECT_EQ(m_Server.RequestLog("stage/end").size(), 1u);
}

} // namespace
