/*
 * Plays stage 101004, which has a story at its start and another at its end, and checks that both
 * are entered in order and that the clear reaches the server.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class StoryBranchesRunTest : public BattleRunTest {
protected:
    StoryBranchesRunTest() : BattleRunTest("story branches") {}
};

TEST_F(StoryBranchesRunTest, TheRestStopsSecondChoicePlaysItsBranchAndBothStoriesEndOnTheMap) {
    // Replaces the stage list with the three stages before 101004. As 101004 has no record here,
    // the one found at the end must come from this run.
    std::string cleared;
    for (int stage : {101001, 101002, 101003})
        cleared += (cleared.empty() ? "" : ",") + std::string(R"({"tid": )") + std::to_string(stage) + R"(, "star": "", "firstClearDate": 1})";
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse("[" + cleared + "]")));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("story_branches.scn")), 0) << m_Out.str();

    const long opening = LogLine("story: Story_101004_1 of stage 101004 entered");
    ASSERT_GE(opening, 0);
    // Searched from the opening's line onward. A missing line gives a negative number, which fails
    // the comparison too.
    const long closing = LogLine("story: Story_101004_2 of stage 101004 entered", opening);
    EXPECT_GT(closing, opening) << "the closing part follows the opening one";
    const auto ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(ends.front().Body)["stageId"].AsInt(), 101004);
    EXPECT_FALSE(StageRecord(101004).IsNone()) << "the server stored the clear";
}

} // namespace
