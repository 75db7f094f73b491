#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/story/StoryManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace {

class StoryManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static StageSeqData Stage(int index) {
        StageSeqData stage;
        stage.Index = index;
        return stage;
    }
};

TEST_F(StoryManagerTest, AStoryInProgressKeepsThePlayerAndOnlyItsOwnCallbackRunsOnce) {
    StoryManager* story = StoryManager::Instance();
    std::vector<std::string> ended;
    engine::LogCapture log;
    story->EnterStory(Stage(101005), "Story_101005_End", [&] { ended.push_back("first"); });
    ASSERT_TRUE(story->IsPlaying());
    story->EnterStory(Stage(101002), "Story_101002", [&] { ended.push_back("second"); });
    EXPECT_EQ(story->CurrentStoryFile(), "Story_101005_End") << "a second entry is dropped";
    EXPECT_EQ(story->CurrentStageIndex(), 101005);
    EXPECT_EQ(log.CountContaining("Story_101002 ignored", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_TRUE(log.Contains("story: Story_101005_End of stage 101005 entered"));

    story->EndStory();
    story->EndStory();
    EXPECT_EQ(ended, std::vector<std::string>{"first"});
    EXPECT_FALSE(story->IsPlaying());
}

TEST_F(StoryManagerTest, AnEmptyFileRunsTheCallbackAtOnceAndAnEndCallbackMayEnterTheNextStory) {
    StoryManager* story = StoryManager::Instance();
    int calls = 0;
    story->EnterStory(Stage(1), "", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(story->IsPlaying());
    story->EnterStory(Stage(1), "", nullptr);
    EXPECT_FALSE(story->IsPlaying());

    story->EnterStory(Stage(502), "Story_B1", [&] {
        StoryManager::Instance()->EnterStory(Stage(502), "Story_B2", [&] { ++calls; });
    });
    story->EndStory();
    ASSERT_TRUE(story->IsPlaying());
    EXPECT_EQ(story->CurrentStoryFile(), "Story_B2");
    story->EndStory();
    EXPECT_EQ(calls, 2);
}

} // namespace
