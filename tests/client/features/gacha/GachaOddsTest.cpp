/*
 * Small JSON tables are built row by row, loaded through the fixture and fed to the banner code,
 * whose answers are compared with figures worked out by hand. The row helpers give LoadBundles its
 * text, GetGachaData then finds the banner, and that row goes to ComputeRates or PityCandidates.
 * Loading therefore has to come before any lookup, and the banner list also needs the clock set.
 * The illustration scale is plain arithmetic and uses no table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/CommerceTablesFixture.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/features/gacha/GachaInfoPopup.h"
#include "client/features/gacha/GachaProgressBar.h"

namespace {

using json = nlohmann::json;

// The banner rules read from small tables: the tab order, the odds the
// information popup shows and the pity bar's candidates.
class GachaOddsTest : public CommerceTablesTest {
protected:
    // Grade 5 is SSR and 4 is SR in these tests.
    static json Actor(int index, int grade) { return {{"Index", index}, {"Type", 1}, {"Grade", grade}}; }
    // The group matters more than the index here: a guide shows up among the pity candidates under
    // its GuideGroupID.
    static json Guide(int index, int grade, int group) { return {{"Index", index}, {"Grade", grade}, {"GuideGroupID", group}}; }
    // Type 1 points typeIndex at an actor row, type 2 at a guide row. The defaults give an
    // ordinary, unlocked entry without pity. Pity comes before locked in the arguments, so a
    // locked entry has to spell out both.
    static json Entry(int index, int list, int type, int typeIndex, bool pickup = false, int rate = 0, bool pity = false,
                      bool locked = false) {
        return {{"Index", index},   {"ListID", list},      {"Get", {{"Type", type}, {"TypeIndex", typeIndex}}},
                {"IsPickUp", pickup}, {"PickUpRate", rate}, {"IsLock", locked},
                {"IsPity", pity}};
    }
    static json Banner(int index, json pools, int type = 3, int mainId = 0) {
        return {{"Index", index}, {"GachaType", type}, {"MainCharacterType", 1}, {"MainCharacterID", mainId}, {"Gacha", pools}};
    }
    // Chances are in hundredths of a percent: 300 is 3% and 10000 is certain. The tenth draw gets
    // the same chance as the others.
    static json Pool(int list, int prob, int pity = 0) {
        return {{"List", list}, {"Prob", prob}, {"Prob10th", prob}, {"ProbPity", pity}};
    }
    // Keeps the order of the rows, so one comparison checks both which entries are present and how
    // they are sorted.
    static std::vector<int> EntryIndexes(const std::vector<GachaInfoPopup::DetailRate>& rows) {
        std::vector<int> out;
        for (const auto& row : rows) out.push_back(row.Entry->Index);
        return out;
    }
};

// A close date makes a banner limited. Banners 3 and 12 have one and lead by index, while 5 has no
// dates and follows. Banner 7 opens in 2027 and 8 closed at the end of 2025, so neither is open on
// the test's day.
TEST_F(GachaOddsTest, OpenBannersListLimitedFirstThenByIndex) {
    LoadBundles({{kGACHA, Rows({{{"Index", 5}},
                                {{"Index", 12}, {"CloseDate", "203012312359"}},
                                {{"Index", 3}, {"CloseDate", "203012312359"}},
                                {{"Index", 7}, {"OpenDate", "202701010000"}},
                                {{"Index", 8}, {"CloseDate", "202512312359"}}})}});
    SetNowKst(Kst(2026, 6, 1));
    EXPECT_EQ(Indexes(GachaBannerList::OrderedBanners()), (std::vector<int>{3, 12, 5}))
        << "a banner opening later or closed already is not listed";
}

TEST_F(GachaOddsTest, PickUpsTakeTheirRateAndTheOthersShareTheRest) {
    // List 1 (300): ten entries, two pick-ups at 50. List 2 (200): every entry a pick-up.
    std::vector<json> entries;
    std::vector<json> actors;
    // Entries 100 to 109 stand for characters 10 to 19. The first two take 100 of the list's 300,
    // which leaves 200 for eight others, or 25 each.
    for (int i = 0; i < 10; ++i) {
        entries.push_back(Entry(100 + i, 1, 1, 10 + i, i < 2, i < 2 ? 50 : 0));
        actors.push_back(Actor(10 + i, 4));
    }
    entries.push_back(Entry(200, 2, 1, 30, true, 120));
    entries.push_back(Entry(201, 2, 1, 31, true, 80));
    // Locked, so it must neither add a thirteenth row nor take part in the rates.
    entries.push_back(Entry(202, 2, 1, 32, false, 0, false, true));
    for (int i : {30, 31, 32}) actors.push_back(Actor(i, 5));
    LoadBundles({{kGACHA, json({Banner(1, {Pool(1, 300), Pool(2, 200)})}).dump()},
                 {kGACHA_LIST, json(entries).dump()},
                 {kACTOR, json(actors).dump()}});
    const GachaInfoPopup::Rates rates = GachaInfoPopup::ComputeRates(*Tables().GetGachaData(1));
    ASSERT_EQ(rates.Details.size(), 12u) << "locked entries are left out";
    for (const auto& row : rates.Details) {
        float expected = 0.25f;  // (300 - 2 x 50) / 8 / 100
        // A pick-up rate is in the same unit as the list's chance: 120 shows as 1.2 percent.
        if (row.Entry->IsPickUp) expected = row.Entry->PickUpRate / 100.0f;
        EXPECT_FLOAT_EQ(row.Percentage, expected) << row.Entry->Index;
    }
    // SSR first, then the pick-ups first, then the character index.
    EXPECT_EQ(EntryIndexes(rates.Details), (std::vector<int>{200, 201, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    // One group per rate and list; the SSR groups on top, the higher rate first.
    ASSERT_EQ(rates.Groups.size(), 3u);
    // List 2 has two different rates and so gives two groups of one entry each. The two 50s of
    // list 1 fall together into one group, and its eight ordinary entries get none.
    EXPECT_EQ(rates.Groups[0].Probability, 120);
    EXPECT_EQ(rates.Groups[1].Probability, 80);
    EXPECT_EQ(rates.Groups[2].Probability, 100) << "two pick-ups of 50";
    // GroupRate is the chance of the whole list, while Probability is the sum of the group's own
    // pick-ups.
    EXPECT_EQ(rates.Groups[2].GroupRate, 300);
    EXPECT_EQ(rates.Groups[2].Entries.size(), 2u);
}

// The pick-up asks for 150 from a list that has 100. Taking it at its word would leave -50 for the
// others, so it counts as 0 and the two others split 100 into 50 each, 0.5 percent.
TEST_F(GachaOddsTest, PickUpRatesPastTheirListsChanceCountAsNothing) {
    LoadBundles({{kGACHA, json({Banner(1, {Pool(1, 100)})}).dump()},
                 {kGACHA_LIST, json({Entry(1, 1, 1, 10, true, 150), Entry(2, 1, 1, 11), Entry(3, 1, 1, 12)}).dump()},
                 {kACTOR, json({Actor(10, 5), Actor(11, 4), Actor(12, 4)}).dump()}});
    const GachaInfoPopup::Rates rates = GachaInfoPopup::ComputeRates(*Tables().GetGachaData(1));
    ASSERT_EQ(rates.Details.size(), 3u);
    // Still the first row despite its zero, because grade sorts before the rate has any say.
    EXPECT_FLOAT_EQ(rates.Details[0].Percentage, 0) << "the pick-up";
    EXPECT_FLOAT_EQ(rates.Details[1].Percentage, 0.5f) << "the list's chance shared by the others";
    EXPECT_FLOAT_EQ(rates.Details[2].Percentage, 0.5f);
}

// List 1 is the one with a pity chance. Entry 5 has neither the pity flag nor a list with such a
// chance, so its absence does not tell which of the two kept it out. List 3 has no entries at all
// and must do no harm.
TEST_F(GachaOddsTest, PityCandidatesPutTheFeaturedCharacterLast) {
    // Featured 10 (SSR); 11 SR esper, 12 SSR esper, 20 SSR guide of group 7, 13 SSR esper without pity.
    LoadBundles({{kGACHA, json({Banner(1, {Pool(1, 200, 10000), Pool(2, 9800), Pool(3, 0, 0)}, 3, 10)}).dump()},
                 {kGACHA_LIST, json({Entry(1, 1, 1, 10, true, 100, true), Entry(2, 1, 1, 11, false, 0, true),
                                     Entry(3, 1, 2, 20, false, 0, true), Entry(4, 1, 1, 12, false, 0, true),
                                     Entry(5, 2, 1, 13), Entry(6, 1, 1, 14, false, 0, true, true)})
                                   .dump()},
                 {kACTOR, json({Actor(10, 5), Actor(11, 4), Actor(12, 5), Actor(13, 5), Actor(14, 5)}).dump()},
                 {kGUIDE, json({Guide(20, 5, 7)}).dump()}});
    const auto candidates = GachaProgressBar::PityCandidates(*Tables().GetGachaData(1));
    std::vector<int> order;
    for (const auto& c : candidates) order.push_back(c.Index);
    // The 7 is guide 20 under its group. Character 10 would share the top grade with 12, but being
    // the banner's main character moves it behind even the SR.
    EXPECT_EQ(order, (std::vector<int>{12, 7, 11, 10})) << "grade falling, espers first, the featured one last; locked left out";
    EXPECT_EQ(candidates.back().Grade, kGRADE::SSR);
}

// Half of the deviation from the reference is applied. A canvas 1716 wide gives 1560 / 1716 =
// 0.909 and so a scale of about 0.955; one 900 high gives 1.25 and so 1.125.
TEST_F(GachaOddsTest, TheIllustrationScaleFollowsTheCanvasAgainstItsReference) {
    struct Case {
        engine::Vector2 Canvas;
        float Match;
        float Scale;
    };
    // Match 1 compares widths, reference over canvas, and match 0 compares heights, canvas over
    // reference. A match of 3 gives the same result as 1.
    const Case cases[] = {
        {{1560, 720}, 1, 1},
        {{1716, 720}, 1, (1560.0f / 1716 - 1) * 0.5f + 1},
        {{1560, 900}, 0, (900.0f / 720 - 1) * 0.5f + 1},
        {{1716, 720}, 3, (1560.0f / 1716 - 1) * 0.5f + 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GachaBackIllust::ResolutionScaling({1560, 720}, c.Canvas, c.Match), c.Scale, 1e-5) << c.Canvas.x << " " << c.Match;
}

} // namespace
