/*
 * Plays a roulette script against the local server, then checks the board, the tokens and the
 * requests it left behind. The check-ins are moved back and the request log is emptied before the
 * script runs, so the requests counted afterwards come from the script alone. The numbers tie
 * together: 11 tokens held, 11 spent on spins and 1 exchanged leave 1.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

constexpr int kSPIN_TOKEN = 9001001;
// 86,400,000, a day in milliseconds, taken off the stored check-in dates.
constexpr int64_t kONE_DAY = 24LL * 3600 * 1000;

// The roulette over the local server, after a main road run whose check-ins are moved back a
// day, so that the start shows the day's boards first as every new day does.
class RouletteRunTest : public BattleRunTest {
protected:
    RouletteRunTest() : BattleRunTest("roulette") {}

    void MoveCheckInsBack() {
        // The edit is made on a clone, which then replaces the stored list as a whole.
        platform::JSONNode records = m_Server.PlayerState(m_User)["attendanceList"].Clone();
        for (platform::JSONNode& record : records.Children())
            record.Set("lastAttendanceDate", record["lastAttendanceDate"].AsLong() - kONE_DAY);
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "attendanceList", records));
    }
    int64_t Held(int tid) const {
        // The first entry with the tid decides; a tid without an entry counts as 0 rather than
        // failing.
        for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
            if (item["tid"].AsInt() == tid) return item["count"].AsLong();
        return 0;
    }
};

TEST_F(RouletteRunTest, ElevenSpinsClaimTheFirstMilestoneAndTheSpinShortOfATokenBuysOne) {
    MoveCheckInsBack();
    ASSERT_EQ(Held(kSPIN_TOKEN), 11);
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("roulette.scn")), 0) << m_Out.str();
    const platform::JSONNode board = m_Server.PlayerState(m_User)["rouletteList"][0];
    EXPECT_EQ(board["spinCount"].AsInt(), 11);
    EXPECT_EQ(board["pityCount"].AsInt(), 1) << "the 10-spin milestone, claimed once";
    // Sums the counts, not the entries, so a prize won several times and kept in one entry still
    // adds up to 11.
    int64_t received = 0;
    for (const platform::JSONNode& entry : board["received"].Children()) received += entry["count"].AsLong();
    EXPECT_EQ(received, 11);
    EXPECT_EQ(Held(kSPIN_TOKEN), 1) << "eleven spent, one bought";
    const auto spins = m_Server.RequestLog("roulette/spin");
    ASSERT_EQ(spins.size(), 3u) << "one, ten and the claim";
    for (const auto& spin : spins) EXPECT_NE(spin.Body.find("requestId"), std::string::npos) << spin.Body;
    const auto exchanges = m_Server.RequestLog("roulette/exchange");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(exchanges[0].Body)["getCount"].AsInt(), 1) << "the one token the spin needed";
    EXPECT_EQ(m_Server.RequestLog("roulette/spinRecord").size(), 1u);
}

} // namespace
