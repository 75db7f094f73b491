#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
constexpr int64_t kHOUR = 3600000;

class MissionRulesTest : public RuleFixture {
protected:
    JSONNode Find(const std::string& member, const char* key, int64_t value) {
        for (const JSONNode& record : Member(member).Children())
            if (record[key].AsLong() == value) return record;
        return {};
    }
    JSONNode Line(int64_t listGroup) { return Find("achievementList", "listGroup", listGroup); }
    JSONNode Board(int64_t group) { return Find("attendanceList", "groupId", group); }
    Answer Claim(int64_t listGroup) { return Call("achievement/getReward", R"({"listGroup":)" + std::to_string(listGroup) + "}"); }
};

TEST_F(MissionRulesTest, AnAchievementIsClaimedOnceAndALineStepByStep) {
    Give({{kGOLD, 0}, {kGEM, 0}});
    SetMember("achievementList", R"([
        {"listGroup": 33001, "resetType": 0, "step": 1, "value": 5, "isReward": false, "updateDate": 1, "createDate": 1},
        {"listGroup": 30001, "resetType": 0, "step": 1, "value": 25, "isReward": false, "updateDate": 1, "createDate": 1},
        {"listGroup": 31001, "resetType": 0, "step": 1, "value": 3, "isReward": false, "updateDate": 1, "createDate": 1}])");
    Answer first = Claim(33001);
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGOLD), 10000);
    EXPECT_EQ(Claim(33001).Code(), server::kERROR_ALREADY_RECEIVED);
    EXPECT_EQ(Held(kGOLD), 10000);
    EXPECT_EQ(Claim(31001).Code(), server::kERROR_NOT_AVAILABLE) << "3 of 20";
    EXPECT_EQ(Claim(32001).Code(), server::kERROR_NOT_AVAILABLE) << "no record";

    // A claim-all takes both steps of the two-step line in one request.
    Answer all = Call("achievement/getRewardAll", R"({"contentsType":10})");
    ASSERT_TRUE(all.Success()) << all.Response.Body;
    EXPECT_EQ(Rewarded(all, kGEM), 150);
    EXPECT_EQ(Line(30001)["step"].AsLong(), 2);
    EXPECT_TRUE(Line(30001)["isReward"].AsBool());
    ASSERT_TRUE(Call("achievement/getRewardAll", R"({"contentsType":10})").Success());
    EXPECT_EQ(Held(kGEM), 150);
}

TEST_F(MissionRulesTest, TheRulesRaiseTheCountersTheyMeet) {
    Give({{kGEM, 0}});
    ASSERT_TRUE(Call("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1})").Success());
    EXPECT_EQ(Line(10003)["value"].AsLong(), 1) << "one draw of any banner";
    EXPECT_EQ(Line(10003)["resetType"].AsLong(), 1) << "a daily mission";
    Answer claimed = Claim(10003);
    ASSERT_TRUE(claimed.Success()) << claimed.Response.Body;
    EXPECT_EQ(Rewarded(claimed, kGEM), 20);
    EXPECT_EQ(Line(10004)["value"].AsLong(), 1) << "one daily mission done";
}

TEST_F(MissionRulesTest, DailyMissionsStartAgainAtTheDailyReset) {
    const int64_t now = m_Now.load();
    SetMember("achievementList", R"([{"listGroup": 10002, "resetType": 1, "step": 1, "value": 3, "isReward": true, "updateDate": )" +
                                     std::to_string(now) + R"(, "createDate": 1}])");
    ASSERT_TRUE(Call("achievement/getList").Success());
    EXPECT_EQ(Line(10002)["value"].AsLong(), 3);
    Advance(20 * kHOUR);
    Answer next = Call("achievement/getList");
    ASSERT_TRUE(next.Success());
    EXPECT_EQ(Line(10002)["value"].AsLong(), 0);
    EXPECT_FALSE(Line(10002)["isReward"].AsBool());
    EXPECT_EQ(next.Data()["achievementList"].Count(), 1) << "the list is answered whole";
}

TEST_F(MissionRulesTest, AttendanceIsOncePerBoardPerGameDay) {
    Give({{kGOLD, 0}, {kGEM, 0}});
    Answer first = Call("event/updateAttendance");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 1);
    EXPECT_EQ(Board(3)["nowCount"].AsLong(), 1) << "the open event board";
    EXPECT_EQ(Board(4)["nowCount"].AsLong(), 1) << "the new-player board of a new account";
    EXPECT_TRUE(Board(2).IsNone()) << "the monthly board needs its package";
    EXPECT_TRUE(Board(5).IsNone()) << "the returning-player board needs a returning player";
    EXPECT_EQ(Rewarded(first, kGOLD), 3 * 2000) << "day 1 of each of the three boards";
    EXPECT_EQ(Held(kGOLD), 3 * 2000);

    Answer again = Call("event/updateAttendance");
    ASSERT_TRUE(again.Success());
    EXPECT_EQ(again.Data()["viewRewardList"].Count(), 0);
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
    EXPECT_EQ(Call("event/getAttendanceList").Data()["attendanceList"].Count(), 3);
}

TEST_F(MissionRulesTest, RepeatingAndExtendedBoardsStartOverAfterTheirLastDay) {
    SetMember("attendanceList", R"([
        {"groupId": 1, "rewardCount": 7, "nowCount": 7, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1},
        {"groupId": 2, "rewardCount": 30, "nowCount": 30, "endDate": 1800000000000, "lastAttendanceDate": 1, "createDate": 1},
        {"groupId": 3, "rewardCount": 7, "nowCount": 7, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1}])");
    ASSERT_TRUE(Call("event/updateAttendance").Success());
    EXPECT_EQ(Board(1)["nowCount"].AsLong(), 1);
    EXPECT_EQ(Board(1)["rewardCount"].AsLong(), 8);
    EXPECT_EQ(Board(2)["nowCount"].AsLong(), 1) << "the monthly package was bought again";
    EXPECT_EQ(Board(3)["nowCount"].AsLong(), 7) << "the event board has ended";
}

TEST_F(MissionRulesTest, NoticesAreThoseOfTheirWindow) {
    auto names = [&] {
        std::vector<std::string> found;
        for (const JSONNode& notice : Call("notification/getList").Data()["notificationList"].Children()) found.push_back(notice["name"].Value());
        return found;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"welcome", "spring-sale"}));
    Advance(1773532800000 - m_Now.load()); // to 2026-03-15
    EXPECT_EQ(names(), (std::vector<std::string>{"welcome", "maintenance-2026-03", "spring-sale"}));
}

TEST_F(MissionRulesTest, ABannerOfTheSampleIsLinkedAtThisServerAndServedFromItsFolderOnly) {
    std::string link;
    for (const JSONNode& notice : Call("notification/getList").Data()["notificationList"].Children())
        if (notice["name"].Value() == "spring-sale") link = notice["message"][0]["IMAGELINK"].Value();
    EXPECT_EQ(link, m_Server->Origin() + "/notice/spring_sale.png");
    const platform::HttpResponse banner = SendRaw("GET", "/notice/spring_sale.png", std::nullopt);
    EXPECT_EQ(banner.Status, 200);
    EXPECT_TRUE(banner.Body.starts_with("\x89PNG"));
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
