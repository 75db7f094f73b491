/*
 * Runs attendance and monthly package scenarios against the local server and compares the player's
 * stored state before and after. Each test first rewrites part of that state, then clears the
 * request log, so that the counted requests are those of the scenario, and only then calls Run.
 * Boards are looked up by group id in the attendance list, freshly read from the server each time.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

// In milliseconds, 86,400,000, the unit of the server's dates.
constexpr int64_t kDAY = 24LL * 3600 * 1000;

// The attendance boards and the monthly package over the local server: the main road's
// check-ins moved back a day, so that the next start takes today's.
class EventRunTest : public BattleRunTest {
protected:
    EventRunTest() : BattleRunTest("event") {}

    // Edits a clone and stores the whole list back, because the server's state changes only
    // through SetPlayerMember. Every record moves by the same day, whatever its group.
    void MoveCheckInsBack() {
        platform::JSONNode records = m_Server.PlayerState(m_User)["attendanceList"].Clone();
        ASSERT_GT(records.Count(), 0u) << "the main road checked in";
        for (platform::JSONNode& record : records.Children())
            record.Set("lastAttendanceDate", record["lastAttendanceDate"].AsLong() - kDAY);
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "attendanceList", records));
    }
    platform::JSONNode Board(int group) const {
        for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["attendanceList"].Children())
            if (record["groupId"].AsInt() == group) return record.Clone();
        // No record of the group yields a default node, as for a board the player has never been
        // stamped on.
        return {};
    }
};

TEST_F(EventRunTest, TheDaysBoardsStampAndTheBoughtPackageIsCheckedInOnce) {
    MoveCheckInsBack();
    // Read before the run, since the check-in raises the stored count and the test needs the
    // difference.
    const int dailyBefore = Board(1)["nowCount"].AsInt();
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("event.scn")), 0) << m_Out.str();
    EXPECT_EQ(Board(1)["nowCount"].AsInt(), dailyBefore + 1) << "the lobby checked the daily board in";
    EXPECT_EQ(m_Server.RequestLog("shop/purchase").size(), 1u);
    EXPECT_EQ(m_Server.RequestLog("event/updateAttendance").size(), 2u) << "the arrival's and the package's";
    const platform::JSONNode package = Board(2);
    EXPECT_EQ(package["nowCount"].AsInt(), 1) << "the package's first day, once";
    // The end must lie more than 29 full days after the first check-in.
    EXPECT_GT(package["endDate"].AsLong(), package["lastAttendanceDate"].AsLong() + 29 * kDAY);
}

// "ReturnUserDay" is 14: a player last checked in twenty days ago is a returning one.
TEST_F(EventRunTest, AReturningPlayersBoardIsShownOnArrivalAndPaid) {
    constexpr int64_t kGOLD = 1001001;
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "lastAttendanceDate", platform::JSONNode(m_Server.Now() - 20 * kDAY)));
    // Sums nothing: it takes the first gold entry, or 0 when the player holds none. The explicit
    // int64_t keeps both returns of one type, as the deduced return type requires.
    auto gold = [&] {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
            if (item["tid"].AsLong() == kGOLD) return item["count"].AsLong();
        return int64_t{0};
    };
    const int64_t before = gold();
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("returning_player.scn")), 0) << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("event/updateAttendance").size(), 1u);
    EXPECT_EQ(Board(5)["nowCount"].AsInt(), 1) << "the board's first day";
    EXPECT_EQ(gold(), before + 2000) << "its reward";
    EXPECT_EQ(Board(1)["nowCount"].AsInt(), 1) << "the daily board was checked in by the main road already";
}

TEST_F(EventRunTest, ARebuyWithSixtyDaysLeftIsRefusedAndSendsNothing) {
    // This list replaces all boards, leaving the package alone. Its last check-in is borrowed from
    // the main road's first record, and its end lies 60 days and one hour later; the extra hour
    // keeps the time left above 60 days while the scenario runs.
    const platform::JSONNode records = platform::JSONNode::Parse(
        R"([{"groupId": 2, "nowCount": 5, "rewardCount": 5, "createDate": 1, "lastAttendanceDate": )" +
        std::to_string(m_Server.PlayerState(m_User)["attendanceList"][0]["lastAttendanceDate"].AsLong()) + R"(, "endDate": )" +
        std::to_string(m_Server.PlayerState(m_User)["attendanceList"][0]["lastAttendanceDate"].AsLong() + 60 * kDAY + 3600 * 1000) + "}]");
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "attendanceList", records));
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("monthly_rebuy.scn")), 0) << m_Out.str();
    EXPECT_TRUE(m_Server.RequestLog("shop/purchase").empty());
    // Still 5: neither a purchase nor another check-in touched the package.
    EXPECT_EQ(Board(2)["nowCount"].AsInt(), 5);
}

} // namespace
