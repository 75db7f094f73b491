/*
 * Draws from the banners and checks what is paid, what arrives, how the count toward a pity draw
 * rises and is spent, and whether the results follow the odds. Most tests set tickets, stored
 * lists or the clock first, send a draw, then compare the answer with the player's state, since
 * the two must agree. Draws are random, so the tests check totals and relations, and one takes a
 * large sample and allows for chance.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kSTANDARD_TICKET = 1006001;

class GachaRulesTest : public RuleFixture {
protected:
    Answer DrawStandard(int count, bool isPity = false) {
        // The boolean is written out as a word because the body is JSON text.
        return Call("gacha/draw", R"({"gachaId":1,"isPity":)" + std::string(isPity ? "true" : "false") +
                                      R"(,"gachaCount":)" + std::to_string(count) + "}");
    }
    // What the player owns that a draw can bring: espers with their repeat
    // count, guides, and the limit-break materials repeats turn into.
    int64_t Owned() {
        // A repeated esper raises its "getCount" and a guide adds an entry, so each draw adds one
        // whatever it brings. Materials are not counted here, or a repeat would count twice.
        int64_t total = static_cast<int64_t>(Member("guideList").Count());
        for (const JSONNode& esper : Member("esperList").Children()) total += esper["getCount"].AsLong();
        return total;
    }
};

TEST_F(GachaRulesTest, TenDrawsPayTheTenDrawCostAndAddTen) {
    // The new player's tickets pay for exactly one draw of ten, which leaves nothing for the
    // single draw refused below.
    ASSERT_EQ(Held(kSTANDARD_TICKET), 10);
    const int64_t owned = Owned();
    Answer ten = DrawStandard(10);
    ASSERT_TRUE(ten.Success()) << ten.Response.Body;
    EXPECT_EQ(Held(kSTANDARD_TICKET), 0);
    EXPECT_EQ(ten.Data()["viewRewardList"].Count(), 10);
    EXPECT_EQ(Owned(), owned + 10);
    EXPECT_EQ(ten.Data()["gachaInfo"]["drawCount"].AsInt(), 10);
    // A repeated esper brings its duplicate reward instead of a record: in the
    // sample, ten of the esper's own limit-break material (10104 gives 130104).
    for (const JSONNode& reward : ten.Data()["viewRewardList"].Children()) {
        if (reward["rewardType"].AsInt() == 1 && !reward["isCreate"].AsBool()) {
            // The last two digits of the esper's id go on 130100: 10104 % 100 is 4, which gives
            // 130104.
            EXPECT_EQ(reward["getItem"][0]["tid"].AsLong(), 130100 + reward["tid"].AsLong() % 100) << reward.ToString();
            EXPECT_EQ(reward["getItem"][0]["count"].AsLong(), 10) << reward.ToString();
        }
    }

    Answer history = Call("gacha/drawRecord", R"({"gachaId":1})");
    ASSERT_TRUE(history.Success());
    // The log has one entry for a request, not one for a draw; the ten results are inside it.
    ASSERT_EQ(history.Data()["drawLog"].Count(), 1);
    EXPECT_EQ(history.Data()["drawLog"][0]["drawCount"].AsInt(), 10);
    EXPECT_EQ(history.Data()["drawLog"][0]["gachaList"].Count(), 10);

    const std::string guides = Member("guideList").ToString();
    EXPECT_EQ(DrawStandard(1).Code(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Member("guideList").ToString(), guides) << "a refused draw changes nothing";
    // No tickets are left, yet the answer is a validation error: the count is checked before the
    // cost.
    EXPECT_EQ(DrawStandard(3).Code(), server::kERROR_VALIDATION);
}

// A duplicate gives the esper's "MaxUpReward" row: in the sample, Reward 7000n, ten of item 13010n.
TEST_F(GachaRulesTest, AnEsperThePlayerHoldsGivesItsMaxUpRewardWhereverItArrives) {
    auto material = [](int64_t esper) { return 130100 + esper % 100; };
    std::map<int64_t, int64_t> before;
    // Taken before the draws, as the expected amount is this plus ten for each repeat.
    for (int64_t esper = 10101; esper <= 10108; ++esper) before[esper] = Held(material(esper));
    Answer ten = DrawStandard(10);
    ASSERT_TRUE(ten.Success()) << ten.Response.Body;
    std::map<int64_t, int64_t> repeats;
    for (const JSONNode& reward : ten.Data()["viewRewardList"].Children()) {
        if (reward["rewardType"].AsInt() != 1 || reward["isCreate"].AsBool()) continue;
        const int64_t esper = reward["tid"].AsLong();
        // An esper may repeat several times in one draw of ten; three repeats must bring 30
        // materials.
        ++repeats[esper];
        EXPECT_EQ(reward["getItem"].ToString(), R"([{"tid":)" + std::to_string(material(esper)) + R"(,"count":10}])") << esper;
    }
    ASSERT_FALSE(repeats.empty()) << "the new player's four espers are drawn again";
    for (const auto& [esper, count] : repeats) EXPECT_EQ(Held(material(esper)), before[esper] + 10 * count) << esper;

    // The new-player board's seventh day gives esper 10104, which the new player holds.
    SetMember("attendanceList", R"([{"groupId": 4, "rewardCount": 6, "nowCount": 6, "endDate": 0, "lastAttendanceDate": 1, "createDate": 1}])");
    // Read again at this point, because the draws above may already have added to it.
    const int64_t held = Held(130104);
    Answer board = Call("event/updateAttendance");
    ASSERT_TRUE(board.Success()) << board.Response.Body;
    // Without this flag the test would pass when the esper is missing from the list, since the
    // checks in the loop would not run.
    bool listed = false;
    for (const JSONNode& reward : board.Data()["viewRewardList"].Children())
        if (reward["rewardType"].AsInt() == 1 && reward["tid"].AsLong() == 10104) {
            listed = true;
            EXPECT_FALSE(reward["isCreate"].AsBool());
            EXPECT_EQ(reward["getItem"].ToString(), R"([{"tid":130104,"count":10}])");
        }
    EXPECT_TRUE(listed);
    EXPECT_EQ(Held(130104), held + 10);
}

TEST_F(GachaRulesTest, ABannerDrawsOnlyInsideItsKoreanWindow) {
    // The pick-up banner opens at 2026-01-01 00:00 Korean time, 2025-12-31 15:00 UTC.
    constexpr int64_t kOPEN = kSTART_TIME - int64_t(9) * 3600 * 1000;
    struct Case {
        int64_t Now;
        int Code;
    };
    // One millisecond early the banner is closed. At the opening itself the refusal is about
    // tickets, which shows that the window was passed.
    const Case cases[] = {{kOPEN - 1, server::kERROR_NOT_AVAILABLE}, {kOPEN, server::kERROR_NOT_ENOUGH}};
    for (const Case& c : cases) {
        m_Now = c.Now;
        EXPECT_EQ(Call("gacha/draw", R"({"gachaId":2,"isPity":false,"gachaCount":1})").Code(), c.Code) << c.Now;
    }
    // The clock still stands at the opening after the loop, so with one ticket the same request
    // succeeds.
    Give({{1004001, 1}});
    ASSERT_TRUE(Call("gacha/draw", R"({"gachaId":2,"isPity":false,"gachaCount":1})").Success());
    EXPECT_EQ(Held(1004001), 0);
}

TEST_F(GachaRulesTest, APityDrawNeedsThePityCountAndSpendsIt) {
    // The regular banners' pity is 10 draws, at most one pity held ("Gacha_Pity_Regular" [10, 1]).
    struct Case {
        int DrawCount;
        bool Granted;
        int DrawCountAfter;
    };
    // Nine draws are one short and stay nine; ten are spent down to 0. The last row shows that a
    // spent count gives no further pity.
    const Case cases[] = {{9, false, 9}, {10, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        // Replaces the stored entry for each case, so the pity count starts at 2 every time and is
        // 3 after a granted draw.
        SetMember("gachaList", R"([{"tid":1,"drawCount":)" + std::to_string(c.DrawCount) +
                                   R"(,"pityCount":2,"createDate":0,"updateDate":0}])");
        const int64_t tickets = Held(kSTANDARD_TICKET);
        Answer pity = DrawStandard(1, true);
        EXPECT_EQ(Member("gachaList")[0]["drawCount"].AsInt(), c.DrawCountAfter) << c.DrawCount;
        EXPECT_EQ(Held(kSTANDARD_TICKET), tickets) << "a pity draw costs nothing";
        if (!c.Granted) {
            EXPECT_EQ(pity.Code(), server::kERROR_PITY_NOT_READY) << c.DrawCount;
            EXPECT_EQ(Member("gachaList")[0]["pityCount"].AsInt(), 2);
            continue;
        }
        ASSERT_TRUE(pity.Success()) << pity.Response.Body;
        EXPECT_EQ(pity.Data()["gachaInfo"]["pityCount"].AsInt(), 3);
        EXPECT_EQ(pity.Data()["gachaInfo"]["drawCount"].AsInt(), c.DrawCountAfter);
        // Only the top pool has a pity chance, and only its pity entries are drawn.
        const int64_t entry = Call("gacha/drawRecord", R"({"gachaId":1})").Data()["drawLog"][0]["gachaList"][0].AsLong();
        // Whole-number division drops the last two digits of the entry: 110103 would give 1101,
        // the top pool.
        EXPECT_EQ(entry / 100, 1101) << entry;
    }
}

TEST_F(GachaRulesTest, TheCountTowardPityStopsAtTheHeldMaximum) {
    Give({{kSTANDARD_TICKET, 30}});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(DrawStandard(10).Success());
    // Thirty draws were made, but 10 x 1 is the limit, so 20 of them count for nothing.
    EXPECT_EQ(Member("gachaList")[0]["drawCount"].AsInt(), 10) << "pity x pityMax is the most the count holds";
    // All 30 tickets are spent, and a pity draw needs none.
    ASSERT_TRUE(DrawStandard(1, true).Success());
    EXPECT_EQ(DrawStandard(1, true).Code(), server::kERROR_PITY_NOT_READY) << "a second pity needs ten new draws";
}

TEST_F(GachaRulesTest, ManyDrawsFollowThePoolsAndPickUpRates) {
    // Banner 2's single-draw odds in basis points, by the character drawn (each
    // is in one entry of the banner): pool 2101 (200) gives its pick-up 10105
    // its rate 100 and shares the other 100 between 10101 and 20101; pool 1102
    // (1800) is shared by its six entries; pool 1103 (8000) by its four unlocked
    // entries (10108 is locked).
    struct Odds {
        int64_t Tid;
        double BasisPoints;
        bool TenthCanGive;
    };
    // The chances add up to 10000: 200 for the first three, 6 x 300 and 4 x 2000. The locked entry
    // stays in the table with 0.
    const Odds odds[] = {
        {10105, 100, true},   {10101, 50, true},    {20101, 50, true},    {10102, 300, true},   {10103, 300, true},
        {10107, 300, true},   {20102, 300, true},   {20103, 300, true},   {20106, 300, true},   {10104, 2000, false},
        {10106, 2000, false}, {20104, 2000, false}, {20105, 2000, false}, {10108, 0, false},
    };
    constexpr int kTEN_DRAWS = 500;
    // One ticket a draw, 5000 in all.
    Give({{1004001, 10 * kTEN_DRAWS}});
    std::map<int64_t, int> seen, seenTenth;
    int samples = 0;
    for (int i = 0; i < kTEN_DRAWS; ++i) {
        // Empties the guide list every 40 rounds, so it never holds more than 400 draws' worth.
        if (i % 40 == 0) SetMember("guideList", "[]");
        Answer ten = Call("gacha/draw", R"({"gachaId":2,"isPity":false,"gachaCount":10})");
        ASSERT_TRUE(ten.Success()) << i << ten.Response.Body;
        const JSONNode rewards = ten.Data()["viewRewardList"];
        ASSERT_EQ(rewards.Count(), 10);
        // The tenth draw of ten has odds of its own.
        for (int k = 0; k < 9; ++k) ++seen[rewards[k]["tid"].AsLong()];
        ++seenTenth[rewards[9]["tid"].AsLong()];
        samples += 9;
    }
    int counted = 0;
    for (const Odds& o : odds) {
        const double p = o.BasisPoints / 10000.0;
        const double observed = static_cast<double>(seen[o.Tid]) / samples;
        // Four standard deviations of a share in that many samples. For p = 0.03 and 4500 samples
        // one is about 0.0025, so the share may be off by about 0.01. The lower bound of 0.001
        // keeps the width above zero for the locked entry.
        const double tolerance = 4 * std::sqrt(std::max(p, 0.001) * (1 - p) / samples);
        EXPECT_NEAR(observed, p, tolerance) << o.Tid;
        if (!o.TenthCanGive) {
            EXPECT_EQ(seenTenth[o.Tid], 0) << o.Tid << " has no tenth-draw chance";
        }
        counted += seen[o.Tid];
    }
    // An id missing from the table would be in the samples but not in this sum.
    EXPECT_EQ(counted, samples) << "nothing outside the banner's pools";
}

TEST_F(GachaRulesTest, ARepeatedRequestIdGetsTheFirstAnswerBack) {
    const std::string body = R"({"gachaId":1,"isPity":false,"gachaCount":1,"requestId":"draw-1"})";
    Answer first = Call("gacha/draw", body);
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    // Taken after the first draw, so anything the repeated request pays or adds would show as a
    // difference.
    const int64_t tickets = Held(kSTANDARD_TICKET);
    const std::string guides = Member("guideList").ToString();
    const std::string espers = Member("esperList").ToString();

    Answer again = Call("gacha/draw", body);
    ASSERT_TRUE(again.Success()) << again.Response.Body;
    EXPECT_EQ(again.Data().ToString(), first.Data().ToString());
    EXPECT_EQ(Held(kSTANDARD_TICKET), tickets) << "nothing is paid twice";
    EXPECT_EQ(Member("guideList").ToString(), guides);
    EXPECT_EQ(Member("esperList").ToString(), espers);
    EXPECT_EQ(Member("gachaList")[0]["drawCount"].AsInt(), 1);
    EXPECT_EQ(Call("gacha/drawRecord", R"({"gachaId":1})").Data()["drawLog"].Count(), 1) << "nothing is logged twice";

    // The same id with another count is refused instead of answered with the first result. Nine
    // tickets are left, too few for ten draws, yet the error is about the request and not the
    // cost.
    EXPECT_EQ(Call("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":10,"requestId":"draw-1"})").Code(),
              server::kERROR_VALIDATION)
        << "the id of another request";
    // A new id with the same content is a new draw: it costs a ticket and takes the count to 2.
    ASSERT_TRUE(Call("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1,"requestId":"draw-2"})").Success());
    EXPECT_EQ(Held(kSTANDARD_TICKET), tickets - 1);
    EXPECT_EQ(Member("gachaList")[0]["drawCount"].AsInt(), 2);
}

} // namespace
