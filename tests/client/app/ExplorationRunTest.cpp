/*
 * Runs the exploration scenario with one finished and one running area, then checks the claim
 * sent, the gold paid and the state the server keeps. Explorer must come before the run, as it
 * writes the espers, level and areas the scenario starts from; Held and Area read the result back
 * from the server.
 */
#include "BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

using battlerun::Scenario;

constexpr int64_t kGOLD = 1001001;

class ExplorationRunTest : public BattleRunTest {
protected:
    ExplorationRunTest() : BattleRunTest("exploration") {}

    // The explorer sample player, with its areas timed from the server's clock:
    // area 1 ended a moment ago, area 2 has 3 h 2 min 5 s left of its 4 hours.
    void Explorer() {
        // Only the espers and the level come from the sample file; the rest of userInfo stays as
        // the main road left it, since the level is set on a clone of it.
        const platform::JSONNode explorer = platform::JSONNode::Parse(
            battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-explorer.json"));
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "esperList", explorer["esperList"]));
        platform::JSONNode info = m_Server.PlayerState(m_User)["userInfo"].Clone();
        info.Set("level", explorer["userInfo"]["level"].AsLong());
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userInfo", info));
        // Both end times derive from this one reading: one second before it, and 10,925,000 ms
        // after it, which is 10,800 + 120 + 5 seconds.
        const int64_t now = m_Server.Now();
        ASSERT_TRUE(m_Server.SetPlayerMember(
            m_User, "explorationList",
            platform::JSONNode::Parse(R"([{"step": 1, "timeStep": 0, "form": [10101, 10102], "restartDate": 0, "endDate": )" +
                                      std::to_string(now - 1000) + R"(}, {"step": 2, "timeStep": 0, "form": [10103, 10104], "restartDate": 0, "endDate": )" +
                                      std::to_string(now + 10'925'000) + "}]")));
    }
    int64_t Held(int64_t tid) const {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }
    platform::JSONNode Area(int64_t step) const {
        for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["explorationList"].Children())
            if (record["step"].AsLong() == step) return record;
        return {};
    }
};

TEST_F(ExplorationRunTest, ReceiveAllPaysWhatTheScreenPromisedAndKeepsTheTeam) {
    Explorer();
    // Taken before the run, so the reward is checked as a difference and the starting gold does
    // not matter.
    const int64_t gold = Held(kGOLD);
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("exploration.scn")), 0) << m_Out.str();
    const auto claims = m_Server.RequestLog("exploration/getReward");
    ASSERT_EQ(claims.size(), 1u);
    // One request names only the finished area, though two are in the list.
    EXPECT_EQ(platform::JSONNode::Parse(claims[0].Body)["stepList"].ToString(), "[1]");
    // Area 1 pays 500 gold; both espers are of its favoured team (+6%): 1.06f x 500 in single precision.
    EXPECT_EQ(Held(kGOLD) - gold, 530);
    EXPECT_EQ(Area(1)["form"].ToString(), "[10101,10102]");
    // After the claim the end date is 0 while the team stays in place, so the area is idle but
    // keeps its formation.
    EXPECT_EQ(Area(1)["endDate"].AsLong(), 0);
    EXPECT_NE(Area(2)["endDate"].AsLong(), 0) << "area 2 still explores";
}

} // namespace
