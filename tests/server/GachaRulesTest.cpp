#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kSTANDARD_TICKET = 1006001;

class GachaRulesTest : public RuleFixture {
protected:
    Answer DrawStandard(int count, bool isPity = false) {
        return Call("gacha/draw", R"({"gachaId":1,"isPity":)" + std::string(isPity ? "true" : "false") +
                                      R"(,"gachaCount":)" + std::to_string(count) + "}");
    }
    // What the player owns that a draw can bring: espers with their repeat
    // count, guides, and the limit-break materials repeats turn into.
    int64_t Owned() {
        int64_t total = static_cast<int64_t>(Member("guideList").Count());
        for (const JSONNode& esper : Member("esperList").Children()) total += esper["getCount"].AsLong();
        return total;
    }
};

TEST_F(GachaRulesTest, TenDrawsPayTheTenDrawCostAndAddTen) {
    ASSERT_EQ(Held(kSTANDARD_TICKET), 10);
    const int64_t owned = Owned();
    Answer ten = DrawStandard(10);
    ASSERT_TRUE(ten.Success()) << ten.Response.Body;
    EXPECT_EQ(Held(kSTANDARD_TICKET), 0);
    EXPECT_EQ(ten.Data()["viewRewardList"].Count(), 10);
    EXPECT_EQ(Owned(), owned + 10);
    EXPECT_EQ(ten.Data()["gachaInfo"]["drawCount"].AsInt(), 10);
    // A repeated esper brings its limit-break material instead of a record.
    for (const JSONNode& reward : ten.Data()["viewRewardList"].Children()) {
        if (reward["rewardType"].AsInt() == 1 && !reward["isCreate"].AsBool()) {
            EXPECT_TRUE(reward["getItem"][0]["isMaxUpReward"].AsBool()) << reward.ToString();
        }
    }

    Answer history = Call("gacha/drawRecord", R"({"gachaId":1})");
    ASSERT_TRUE(history.Success());
    ASSERT_EQ(history.Data()["drawLog"].Count(), 1);
    EXPECT_EQ(history.Data()["drawLog"][0]["drawCount"].AsInt(), 10);
    EXPECT_EQ(history.Data()["drawLog"][0]["gachaList"].Count(), 10);

    const std::string guides = Member("guideList").ToString();
    EXPECT_EQ(DrawStandard(1).Code(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Member("guideList").ToString(), guides) << "a refused draw changes nothing";
    EXPECT_EQ(DrawStandard(3).Code(), server::kERROR_VALIDATION);
}

TEST_F(GachaRulesTest, ABannerDrawsOnlyInsideItsKoreanWindow) {
    // The pick-up banner opens at 2026-01-01 00:00 Korean time, 2025-12-31 15:00 UTC.
    constexpr int64_t kOPEN = kSTART_TIME - int64_t(9) * 3600 * 1000;
    struct Case {
        int64_t Now;
        int Code;
    };
    const Case cases[] = {{kOPEN - 1, server::kERROR_NOT_AVAILABLE}, {kOPEN, server::kERROR_NOT_ENOUGH}};
    for (const Case& c : cases) {
        m_Now = c.Now;
        EXPECT_EQ(Call("gacha/draw", R"({"gachaId":2,"isPity":false,"gachaCount":1})").Code(), c.Code) << c.Now;
    }
    Give({{1004001, 1}});
    ASSERT_TRUE(Call("gacha/draw", R"({"gachaId":2,"isPity":false,"gachaCount":1})").Success());
    EXPECT_EQ(Held(1004001), 0);
}

TEST_F(GachaRulesTest, APityDrawWaitsForThePityValueAndCountsOnce) {
    // The regular banners' pity value is 70 draws ("Gacha_Pity_Regular").
    struct Case {
        int DrawCount, PityCount;
        bool Granted;
    };
    const Case cases[] = {{69, 0, false}, {70, 0, true}, {70, 1, false}, {139, 1, false}, {140, 1, true}};
    for (const Case& c : cases) {
        SetMember("gachaList", R"([{"tid":1,"drawCount":)" + std::to_string(c.DrawCount) + R"(,"pityCount":)" +
                                   std::to_string(c.PityCount) + R"(,"createDate":0,"updateDate":0}])");
        const int64_t tickets = Held(kSTANDARD_TICKET);
        Answer pity = DrawStandard(1, true);
        if (!c.Granted) {
            EXPECT_EQ(pity.Code(), server::kERROR_PITY_NOT_READY) << c.DrawCount << "/" << c.PityCount;
            EXPECT_EQ(Member("gachaList")[0]["pityCount"].AsInt(), c.PityCount);
            continue;
        }
        ASSERT_TRUE(pity.Success()) << pity.Response.Body;
        EXPECT_EQ(pity.Data()["gachaInfo"]["pityCount"].AsInt(), c.PityCount + 1);
        EXPECT_EQ(pity.Data()["gachaInfo"]["drawCount"].AsInt(), c.DrawCount) << "a pity draw is not an ordinary draw";
        EXPECT_EQ(Held(kSTANDARD_TICKET), tickets) << "a pity draw costs nothing";
        // Only the top pool has a pity chance.
        const int64_t entry = Call("gacha/drawRecord", R"({"gachaId":1})").Data()["drawLog"][0]["gachaList"][0].AsLong();
        EXPECT_EQ(entry / 100, 1101) << entry;
    }
}

} // namespace
