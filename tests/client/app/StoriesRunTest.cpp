#include "BattleRunFixture.h"
#include "client/lobby/LobbyEventQueue.h"
#include "engine/core/BuildPaths.h"
#include "support/InProcessServer.h"

namespace {

using battlerun::Scenario;

// A new device of its own: the pick-up advert shows on its first arrival, which the main
// road's block for today would hide.
class StoriesRunTest : public BattleRunTest {
protected:
    StoriesRunTest() : BattleRunTest("stories") {}
    void SetUp() override {
        // A new account that has seen the opening story of stage 1-1, so that 1-2 opens.
        // A battle and the archive after it, in one game day.
        testsupport::StartTestClock(testsupport::WithinOneGameDay(testsupport::TestClockStart(), 30));
        server::GameServerOptions options = testsupport::InProcessServerOptions();
        options.NewPlayerFile = std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-stories.json";
        ASSERT_TRUE(m_Server.Start(options)) << m_Server.LastError();
        m_Save = std::filesystem::temp_directory_path() /
                 ("brackwen-stories-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Save);
        // An account sees the advert once in a process; an earlier test's run may have shown it.
        LobbyEvent_GachaPickup::OnShown().clear();
    }
};

TEST_F(StoriesRunTest, TheAdvertPreviewsAGuidingStoryAndTheArchiveReplaysStoriesAndReopensWhereThePlayerWas) {
    const int code = Run(Scenario("stories.scn"));
    const auto user = m_Server.UserIdOfPublisher("vt-user-0001");
    ASSERT_TRUE(user.has_value());
    m_User = *user;
    ASSERT_EQ(code, 0) << m_Out.str();
    for (const char* shot : {"gacha-advert", "guiding-preview", "collection-chapters", "collection-episodes", "collection-reopened",
                             "collection-side", "guiding-story", "guiding-connect"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    // The replay enters the stage's opening story as a collection story: it is played, not skipped.
    const long replay = LogLine("story: Story_101002 of stage 101002 entered");
    ASSERT_GE(replay, 0);
    EXPECT_LT(LogLine("skipped", replay), 0);
    // The guiding story played from the archive asks once for the reward of its place in the row.
    const auto rewards = m_Server.RequestLog("stage/sideStoryReward");
    ASSERT_EQ(rewards.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(rewards[0].Body);
    EXPECT_EQ(body["esperIndex"].AsInt(), 10101);
    EXPECT_EQ(body["storyIndex"].AsInt(), 1);
    EXPECT_FALSE(StageRecord(1010101).IsNone()) << "rewarded: promotion 2 reaches the story at position 1";
    EXPECT_FALSE(StageRecord(101002).IsNone()) << "the battle cleared 1-2";
}

} // namespace
