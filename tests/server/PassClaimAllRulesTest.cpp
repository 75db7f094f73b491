#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
// Holds at most 9999; every level's paid track gives one.
constexpr int64_t kTICKET = 1006001;
constexpr int64_t kTICKET_LIMIT = 9999;

// Pass 1 at its last level (five levels: 100 + 150 + 200 + 250 + 300 experience), nothing claimed.
class PassClaimAllRulesTest : public RuleFixture {
protected:
    void SetPass(bool premium, const std::string& rewardList = "[]") {
        SetMember("_passInfo", R"({"1": {"tid": 1, "exp": 1000, "expWeekly": 0, "weekStart": 0, "paidDate": )" +
                                   std::string(premium ? "1" : "0") + R"(, "rewardList": )" + rewardList + "}}");
    }
    Answer ClaimAll() { return Call("pass/getRewardAll", R"({"passId":1})"); }
};

TEST_F(PassClaimAllRulesTest, ClaimAllStopsBeforeTheFirstLevelThatWouldPassAHoldingLimit) {
    struct Case {
        const char* Name;
        bool Premium;
        int64_t TicketsHeld;
        std::string Claimed;
        std::string RewardList;
        int64_t Gold;
        int64_t Tickets;
    };
    const std::vector<Case> cases = {
        // 9997 + 1 + 1 fills the limit: the third level's ticket would pass it.
        {"two levels fit", true, kTICKET_LIMIT - 2, "[]", "[[1,1],[1,1]]", 500 + 1000, 2},
        {"every level fits", true, 0, "[]", "[[1,1],[1,1],[1,1],[1,1],[1,1]]", 7500, 5},
        // Claimed levels take no room: the limit stops the fourth level, the first unclaimed after one.
        {"claimed levels are skipped", true, kTICKET_LIMIT - 1, "[[1,1],[1,1]]", "[[1,1],[1,1],[1,1]]", 1500, 1},
        // Without the premium pass only free tracks are claimed, and tickets never count.
        {"free tracks only", false, kTICKET_LIMIT, "[]", "[[1,0],[1,0],[1,0],[1,0],[1,0]]", 7500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetPass(c.Premium, c.Claimed);
        Give({{kGOLD, 0}, {kGEM, 0}, {kTICKET, c.TicketsHeld}});
        Answer all = ClaimAll();
        ASSERT_TRUE(all.Success()) << all.Response.Body;
        EXPECT_EQ(all.Data()["passInfo"]["rewardList"].ToString(), c.RewardList);
        EXPECT_EQ(Rewarded(all, kGOLD), c.Gold);
        EXPECT_EQ(Held(kGOLD), c.Gold);
        EXPECT_EQ(Held(kTICKET), c.TicketsHeld + c.Tickets);
        EXPECT_LE(Held(kTICKET), kTICKET_LIMIT);
    }
}

TEST_F(PassClaimAllRulesTest, AFirstLevelThatDoesNotFitRefusesTheClaimAndKeepsEverything) {
    SetPass(true);
    Give({{kGOLD, 0}, {kTICKET, kTICKET_LIMIT}});
    EXPECT_EQ(ClaimAll().Code(), server::kERROR_LIMIT_REACHED);
    EXPECT_EQ(Held(kGOLD), 0) << "the level's free part is kept back with its paid part";
    EXPECT_EQ(Member("_passInfo")["1"]["rewardList"].ToString(), "[]");
    EXPECT_TRUE(Call("pass/getReward", R"({"passId":1,"level":1,"payType":0})").Success()) << "the free track alone still fits";
}

} // namespace
