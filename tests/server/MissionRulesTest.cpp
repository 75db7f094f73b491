/*
 * Plays attendance and notices against a clock that the tests move with Advance. Attendance tests
 * call event/updateAttendance, then compare the stored boards, the rewards in the answer and the
 * balances. Some seed attendanceList first, to start a board at a chosen day. Notice tests check
 * which entries the current time lets through, and that the banner image can be fetched over plain
 * HTTP.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kHOUR = 3600000;

class MissionRulesTest : public RuleFixture {
protected:
    // Looks a stored board up by its group; a board that was never opened for the player comes
    // back as none.
    JSONNode Board(int64_t group) { return Find("attendanceList", "groupId", group); }
};

TEST_F(MissionRulesTest, AttendanceIsOncePerBoardPerGameDay) {
    Give({{kGOLD, 0}, {kGEM, 0}});
    Answer first = Call("event/updateAttendance");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 1);
    EXPECT_EQ(Board(3)["nowCount"].AsLong(), 1) << "the open event board";
    EXPECT_EQ(Board(4)["nowCount"].AsLong(), 1) << "the new-player board of a new account";
    EXPECT_TRUE(Board(2).IsNone()) << "the monthly board needs its package";
    EXPECT_TRUE(Board(5).IsNone()) << "the returning-player board needs a returning player";
    // Boards 1, 3 and 4 each pay 2000 gold on their first day, 6000 together.
    EXPECT_EQ(Rewarded(first, kGOLD), 3 * 2000) << "day 1 of each of the three boards";
    EXPECT_EQ(Held(kGOLD), 3 * 2000);

    Answer again = Call("event/updateAttendance");
    ASSERT_TRUE(again.Success());
    EXPECT_EQ(again.Data()["viewRewardList"].Count(), 0);
    // The clock starts at 09:00 Korean time and the game day turns at 05:00. Nineteen hours lead
    // to 04:00, still the first day, and the two hours further down reach 06:00 on the second.
    Advance(19 * kHOUR);
    ASSERT_TRUE(Call("event/updateAttendance").Success());
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 1) << "04:00 Korean time is still the same game day";

    Advance(2 * kHOUR);
    Answer next = Call("event/updateAttendance");
    ASSERT_TRUE(next.Success());
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 2);
    EXPECT_EQ(Rewarded(next, kGEM), 3 * 20) << "day 2 of each board";
    EXPECT_EQ(Held(kGEM), 3 * 20);
    EXPECT_EQ(Held(kGOLD), 3 * 2000);
    // Boards 2 and 5 never opened, so they have no entry in the list either.
    EXPECT_EQ(Call("event/getAttendanceList").Data()["attendanceList"].Count(), 3);
}

TEST_F(MissionRulesTest, RepeatingAndExtendedBoardsStartOverAfterTheirLastDay) {
    // Each board has all its days stamped, and a last attendance long past makes a new stamp due.
    // Board 2 also has an end date that still lies ahead.
    SetMember("attendanceList", R"([
        {"groupId": 1, "rewardCount": 7, "nowCount": 7, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1},
        {"groupId": 2, "rewardCount": 30, "nowCount": 30, "endDate": 1800000000000, "lastAttendanceDate": 1, "createDate": 1},
        {"groupId": 3, "rewardCount": 7, "nowCount": 7, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1}])");
    ASSERT_TRUE(Call("event/updateAttendance").Success());
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 1);
    // Only nowCount starts over; rewardCount runs on from 7 to 8.
    EXPECT_EQ(Board(1)["rewardCount"].AsLong(), 8);
    EXPECT_EQ(Board(2)["nowCount"].AsLong(), 1) << "the monthly package was bought again";
    EXPECT_EQ(Board(3)["nowCount"].AsLong(), 7) << "the event board has ended";
}

TEST_F(MissionRulesTest, ARewardPastItsHoldingLimitGoesToTheMailboxAndEveryBoardIsStamped) {
    // Day 3 of boards 1 and 3 gives five of item 120103, which stacks to 9999.
    Give({{120103, 9998}, {kGOLD, 0}});
    SetMember("mailList", "[]");
    // Two stamps each, so the next one is day 3. Board 4 is left out and therefore opens with its
    // first day.
    SetMember("attendanceList", R"([
        {"groupId": 1, "rewardCount": 2, "nowCount": 2, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1},
        {"groupId": 3, "rewardCount": 2, "nowCount": 2, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1}])");
    Answer stamped = Call("event/updateAttendance");
    ASSERT_TRUE(stamped.Success()) << stamped.Response.Body;
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 3);
    EXPECT_EQ(Board(3)["nowCount"].AsLong(), 3);
    EXPECT_EQ(Board(4)["nowCount"].AsLong(), 1) << "the new-player board is stamped beside them";
    EXPECT_EQ(Held(120103), 9998) << "the stack stays within its limit";
    // What goes to the mailbox does not count as rewarded in the answer.
    EXPECT_EQ(Rewarded(stamped, 120103), 0);
    EXPECT_EQ(Held(kGOLD), 2000) << "the new-player board's first day is paid";
    const JSONNode mails = Member("mailList");
    ASSERT_EQ(mails.Count(), 1);
    EXPECT_EQ(mails[0]["message"]["mailIndex"].AsLong(), 2) << "the storage-full mail";
    // Both boards share a single mail, yet their rows stay apart: two of 5, not one of 10.
    EXPECT_EQ(mails[0]["rewardData"].ToString(), R"([{"RewardType":3,"ItemID":120103,"Qty":5},{"RewardType":3,"ItemID":120103,"Qty":5}])");
    EXPECT_EQ(stamped.Data()["mailList"].Count(), 1) << "the client's mailbox learns of it";

    // With 9998 held the mail would not fit, so the stack is emptied before the claim.
    Give({{120103, 0}});
    Answer claimed = Call("mail/getReward", R"({"mailId":")" + mails[0]["mailId"].Value() + R"("})");
    ASSERT_TRUE(claimed.Success()) << claimed.Response.Body;
    EXPECT_EQ(Held(120103), 10);
}

// "ReturnUserDay" is 14: a player whose last check-in lies more than fourteen days
// back is a returning one, and the board's five days are paid on the days that follow.
TEST_F(MissionRulesTest, AReturningPlayersBoardOpensByTheLobbysRuleAndPaysEachOfItsDays) {
    constexpr int64_t kDAY = 24 * kHOUR;
    // Asks through startGameInit, the answer the lobby reads. It uses EXPECT because ASSERT cannot
    // be used in a lambda that returns a value.
    auto lastAttendance = [&] {
        Answer start = Call("users/startGameInit");
        EXPECT_TRUE(start.Success()) << start.Response.Body;
        return start.Data()["lastAttendanceDate"].AsLong();
    };
    EXPECT_EQ(lastAttendance(), kSTART_TIME) << "an account that never checked in answers its creation";
    ASSERT_TRUE(Call("event/updateAttendance").Success());
    EXPECT_TRUE(Board(5).IsNone()) << "a new player is no returning one";
    const int64_t checkIn = m_Now.load();

    // The limit is exclusive: at exactly 14 days the board stays closed, and one hour later it
    // opens.
    Advance(14 * kDAY);
    EXPECT_EQ(lastAttendance(), checkIn);
    ASSERT_TRUE(Call("event/getAttendanceList").Success());
    EXPECT_TRUE(Board(5).IsNone()) << "fourteen days away exactly is not more than fourteen";
    Advance(kHOUR);
    Answer first = Call("event/updateAttendance");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Board(5)["nowCount"].AsLong(), 1);
    // The other boards pay gems on their second day, so these 2000 gold come from board 5 alone.
    EXPECT_EQ(Rewarded(first, kGOLD), 2000) << "the board's first day; the other boards are on their second";
    // Were the new check-in answered instead, the player would stop counting as returning after
    // the first day and the board could not pay the others.
    EXPECT_EQ(first.Data()["lastAttendanceDate"].AsLong(), checkIn) << "the check-in before the return is kept";

    // The game day turns at 05:00 Korean time, 19 hours on from 10:00.
    Advance(19 * kHOUR - 60000);
    // The return was at 10:00, so this step stops one minute before the day turns and the next one
    // lands exactly on 05:00.
    ASSERT_TRUE(Call("event/updateAttendance").Success());
    EXPECT_EQ(Board(5)["nowCount"].AsLong(), 1) << "04:59, the same game day";
    Advance(60000);
    EXPECT_EQ(lastAttendance(), checkIn) << "the lobby still sees a returning player";
    Answer second = Call("event/updateAttendance");
    ASSERT_TRUE(second.Success()) << second.Response.Body;
    EXPECT_EQ(Board(5)["nowCount"].AsLong(), 2);
    // Exactly 20 means that no other board pays its second day here.
    EXPECT_EQ(Rewarded(second, kGEM), 20) << "the board's second day";
}

TEST_F(MissionRulesTest, NoticesAreThoseOfTheirWindow) {
    // Asks the server anew at each call, so the names follow the clock.
    auto names = [&] {
        std::vector<std::string> found;
        for (const JSONNode& notice : Call("notification/getList").Data()["notificationList"].Children()) found.push_back(notice["name"].Value());
        return found;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"welcome", "spring-sale"}));
    // Advance takes a distance, so the current time is subtracted from the target.
    Advance(1773532800000 - m_Now.load()); // to 2026-03-15
    EXPECT_EQ(names(), (std::vector<std::string>{"welcome", "maintenance-2026-03", "spring-sale"}));
}

TEST_F(MissionRulesTest, ABannerOfTheSampleIsLinkedAtThisServerAndServedFromItsFolderOnly) {
    // Stays empty if the notice is missing, and the comparison below then fails.
    std::string link;
    for (const JSONNode& notice : Call("notification/getList").Data()["notificationList"].Children())
        if (notice["name"].Value() == "spring-sale") link = notice["message"][0]["IMAGELINK"].Value();
    EXPECT_EQ(link, m_Server->Origin() + "/notice/spring_sale.png");
    const platform::HttpResponse banner = SendRaw("GET", "/notice/spring_sale.png", std::nullopt);
    EXPECT_EQ(banner.Status, 200);
    EXPECT_TRUE(banner.Body.starts_with("\x89PNG"));
    // A step up to the parent folder, plain or written as %2e%2e, is answered like a missing file,
    // while a wrong method on an existing banner gets 405.
    const struct {
        const char* Method;
        const char* Path;
        int Status;
    } refused[] = {
        {"GET", "/notice/missing.png", 404},
        {"GET", "/notice/..", 404},
        {"GET", "/notice/%2e%2e/notices.json", 404},
        {"GET", "/notice/../notices.json", 404},
        {"GET", "/notice/", 404},
        {"POST", "/notice/spring_sale.png", 405},
    };
    for (const auto& c : refused) EXPECT_EQ(SendRaw(c.Method, c.Path, std::nullopt).Status, c.Status) << c.Method << " " << c.Path;
}

} // namespace
