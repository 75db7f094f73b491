/*
 * Checks gacha banners: their open window, pity settings, adverts hidden for the day, and the
 * pools behind them. Time reaches the code in two ways: IsInvalidData takes it as an argument,
 * while the lists of open banners and adverts read the server clock that SetNowKst moves. The
 * advert test also shares a list with the code under test, since IsValid edits the local player's
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/CommerceTablesFixture.h"
#include "client/data/tables/GachaTables.h"

namespace {

using json = nlohmann::json;

class GachaTablesTest : public CommerceTablesTest {};

TEST_F(GachaTablesTest, BannerWindowIncludesBothEnds) {
    LoadBundles({{kGACHA, Rows({{{"Index", 1}, {"OpenDate", "202601011200"}, {"CloseDate", "202601021200"}},
                                {{"Index", 2}}})}});
    const GachaData& limited = *Tables().GetGachaData(1);
    const GachaData& regular = *Tables().GetGachaData(2);
    const int64_t open = Kst(2026, 1, 1, 12);
    const int64_t close = Kst(2026, 1, 2, 12);
    struct Case {
        int64_t Now;
        bool Invalid;
    };
    // The opening and closing instants both count as open, and one millisecond outside either
    // makes the banner invalid. Banner 2 has no dates, so it is valid at all four times and does
    // not count as limited.
    for (const Case& test : {Case{open - 1, true}, Case{open, false}, Case{close, false}, Case{close + 1, true}}) {
        EXPECT_EQ(limited.IsInvalidData(test.Now), test.Invalid) << test.Now - open;
        EXPECT_FALSE(regular.IsInvalidData(test.Now)) << "no bounds";
    }
    EXPECT_TRUE(limited.IsLimited());
    EXPECT_FALSE(regular.IsLimited());

    // The open list reads the server's Korean clock.
    SetNowKst(close + 1);
    EXPECT_EQ(Indexes(Tables().GetValidGachaDatas()), std::vector<int>{2});
}

TEST_F(GachaTablesTest, PityKeyFollowsTheBannerKind) {
    LoadBundles({{kCONFIG, Rows({{{"Index", 1}, {"ConfigKey", "Gacha_Pity_Regular"}, {"ConfigValue", {{{"Value", 70}}, {{"Value", 90}}}}},
                                 {{"Index", 2}, {"ConfigKey", "Gacha_Pity_Event"}, {"ConfigValue", {{{"Value", 50}}, {{"Value", 80}}}}}})},
                 {kGACHA, Rows({{{"Index", 1}}, {{"Index", 2}, {"CloseDate", "203012312359"}}})}});
    struct Case {
        int Banner;
        const char* Key;
        int Pity;
        int PityMax;
    };
    // Banner 2 has a close date and so takes the event key, while banner 1 has no dates and takes
    // the regular one. The first value of the configuration row becomes the pity and the second
    // its maximum.
    for (const Case& test : {Case{1, "Gacha_Pity_Regular", 70, 90}, Case{2, "Gacha_Pity_Event", 50, 80}}) {
        // Reset for each banner, so an output left unfilled shows up as 0 instead of the previous
        // banner's number.
        int pity = 0, pityMax = 0;
        const ConfigData* row = Tables().GetGachaData(test.Banner)->GetPityData(pity, pityMax);
        ASSERT_NE(row, nullptr) << test.Banner;
        EXPECT_EQ(row->ConfigKey, test.Key);
        EXPECT_EQ(pity, test.Pity);
        EXPECT_EQ(pityMax, test.PityMax);
    }
}

// ResetTime 500 means 05:00, when a new game day starts. An advert hidden at 10:00 on 10 March
// stays hidden at 20:00 and at 04:59 the next morning, and is back at 05:01.
TEST_F(GachaTablesTest, AdvertHiddenTodayReturnsAfterTheDailyReset) {
    LoadBundles({{kCONFIG, Rows({{{"Index", 1}, {"ConfigKey", "ResetTime"}, {"ConfigValue", {{{"Value", 500}}}}}})},
                 {kGACHA, Rows({{{"Index", 1}}})},
                 {kGACHA_POPUP, Rows({{{"Index", 1}, {"GACHAID", 1}}, {{"Index", 2}, {"GACHAID", 99}}})}});
    Player();
    // Entries store the hiding time in UTC, while SetNowKst takes Korean time, so the value is
    // converted before it is written.
    const int64_t hiddenAt = platform::KoreanToUtcTime(Kst(2026, 3, 10, 10));
    // A reference to the live list, so whatever IsValid removes is visible here.
    auto& entries = DataManager::Instance()->LocalUserData()->BLOCK_GACHA_POPUPS_TODAY;
    const std::string entry = "1|" + std::to_string(hiddenAt);
    // An entry without a separator and one for another id sit beside the real one, to show that
    // neither hides this advert nor gets removed.
    entries = {"broken", "3|" + std::to_string(hiddenAt), entry};
    const GachaPopupData& advert = *Tables().GetGachaPopupData(1);

    for (int64_t now : {Kst(2026, 3, 10, 20), Kst(2026, 3, 11, 4, 59)}) {
        SetNowKst(now);
        EXPECT_FALSE(advert.IsValid()) << "same game day";
        EXPECT_EQ(entries.size(), 3u);
    }
    SetNowKst(Kst(2026, 3, 11, 5, 1));
    // This query has a side effect: the call that finds the entry out of date also deletes it.
    EXPECT_TRUE(advert.IsValid());
    // Only this advert's entry is dropped; the others stay as they were.
    EXPECT_EQ(entries, (std::vector<std::string>{"broken", "3|" + std::to_string(hiddenAt)}));
    // An advert whose banner is absent never shows.
    EXPECT_EQ(Indexes(Tables().GetValidGachaPopups()), std::vector<int>{1});
}

TEST_F(GachaTablesTest, PoolWithoutLockedEntriesMayBeEmptyButPresent) {
    LoadBundles({{kGACHA_LIST, Rows({{{"Index", 1}, {"ListID", 5}, {"IsLock", true}, {"Get", {{"Type", 1}, {"TypeIndex", 10101}}}},
                                     {{"Index", 2}, {"ListID", 5}, {"IsLock", true}, {"Get", {{"Type", 2}, {"TypeIndex", 20101}}}},
                                     {{"Index", 3}, {"ListID", 6}, {"Get", {{"Type", 1}, {"TypeIndex", 10101}}}}})},
                 {kGACHA, Rows({{{"Index", 1}, {"Gacha", {{{"List", 6}, {"Prob", 300}}}}}})}});
    // The flag true leaves out locked rows. Pool 5 has only locked rows, so it is present but
    // empty, while pool 7 has no rows and gives no value. Callers can tell the two apart.
    auto unlocked = Tables().GetGachaListDatas(5, true);
    ASSERT_TRUE(unlocked.has_value());
    EXPECT_TRUE(unlocked->empty());
    ASSERT_TRUE(Tables().GetGachaListDatas(5, false).has_value());
    EXPECT_EQ(Tables().GetGachaListDatas(5, false)->size(), 2u);
    EXPECT_FALSE(Tables().GetGachaListDatas(7, true).has_value());

    const GachaData& banner = *Tables().GetGachaData(1);
    EXPECT_EQ(Tables().GetGachaProbData(banner, 6).Prob, 300);
    // The banner lists only pool 6. Asking it for pool 5 gives a set of zeros, not an error.
    const GachaData::ProbSet none = Tables().GetGachaProbData(banner, 5);
    EXPECT_EQ(none.List + none.Prob + none.Prob10th + none.ProbPity, 0);
}

} // namespace
