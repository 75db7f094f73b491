/*
 * Checks the challenge boss seasons and the dungeon group lookups of the table manager against one
 * small set of rows. The fixture loads four bundles before each test, so the row numbers in the
 * test bodies refer to the JSON in SetUp. Server time is shared state in DataManager, and the
 * season test moves it between lookups. The group test mixes static conversions, which work on the
 * enum values alone, with lookups that need loaded rows.
 */
#include <gtest/gtest.h>

#include "client/data/tables/GameDataFixture.h"
#include "engine/core/Log.h"
#include "platform/DateTime.h"

namespace {

using kSUB = DungeonSubGroupData::kSUB_GROUP;
using kMAIN = DungeonMainGroupData::kMAIN_GROUP;
using kUPPER = DungeonGroupData::KDUNGEON_GROUP;

// The text has to match the twelve-digit format exactly, because the parse result is dereferenced
// at once.
int64_t Date(const char* text) { return platform::DateTime::ParseExact(text, "yyyyMMddHHmm")->ToEpochMilliseconds(); }

// Season row 1 is complete, row 2 has an end date in another format, and row 3 has no thresholds,
// no rewards and a stage that is not loaded. Rows 2 and 3 share season 2 and its start date, so
// the tests can tell which of them answers.
class DungeonTablesTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadBundles({{kCHALLENGE_BOSS, R"([
            {"Index": 1, "Season": 1, "StageSeqID": 401, "ChallengeStartDay": "202501010000", "ChallengeEndDay": "202501312359",
             "HpGroup": [{"Group": 80}, {"Group": 60}, {"Group": 40}, {"Group": 20}],
             "RewardItemGroup1": [{"ItemID": 1001001, "Qty": 900}, {"ItemID": 1002001, "Qty": 40}],
             "RewardItemGroup2": [{"ItemID": 1002001, "Qty": 30}],
             "RewardItemGroup3": [{"ItemID": 1001001, "Qty": 500}],
             "RewardItemGroup4": [{"ItemID": 1002001, "Qty": 10}]},
            {"Index": 2, "Season": 2, "StageSeqID": 402, "ChallengeStartDay": "202502010000", "ChallengeEndDay": "2025-02-28"},
            {"Index": 3, "Season": 2, "StageSeqID": 403, "ChallengeStartDay": "202502010000", "ChallengeEndDay": "202502282359", "BossDesc": 77}])"},
                     {kDUNGEON_SUB_GROUP, R"([{"Index": 1, "MainGroup": 1, "SubGroup": 1}, {"Index": 2, "MainGroup": 12, "SubGroup": 13},
                                              {"Index": 3, "MainGroup": 12, "SubGroup": 13, "PrefabBanner": "second"}])"},
                     {kSTAGE, R"([{"Index": 401, "ContentUnlock": 1003}])"},
                     {kCONTENTS, R"([{"Index": 1003, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 10}]}])"}});
    }
};

// The quantity adds up over the grades whose threshold is reached, and equality counts as reached.
// With 30 left, 80, 60 and 40 are passed, which gives 40 + 30 + 0 = 70. At 20 the last grade adds
// 10 for 80, and nothing is left to gain at 0.
TEST_F(DungeonTablesTest, RewardQuantityByHitPointsLeft) {
    const ChallengeBossData* season = Tables().GetChallengeBossData(1);
    ASSERT_NE(season, nullptr);
    struct Case {
        double Left;
        int Qty;
    };
    // Grade 3 pays only gold, which does not count.
    for (const Case& c : {Case{90, 0}, Case{80, 40}, Case{30, 70}, Case{20, 80}, Case{0, 80}})
        EXPECT_EQ(season->RewardItemQty(c.Left), c.Qty) << c.Left;
    EXPECT_EQ(season->RewardItemID(), 1002001);
    // Grades count from 1, and grade 0 stands for full health. So 0 gives 100, and 2 gives the
    // second threshold, 60. Grade 5 lies past the four reward lists and gives null.
    EXPECT_EQ(season->GetHpGroup(0), 100);
    EXPECT_EQ(season->GetHpGroup(2), 60);
    EXPECT_EQ(season->GetGradeString(0), "None");
    EXPECT_EQ(season->GetReward(5), nullptr);
    EXPECT_EQ(season->GetRewards().size(), 4u);
    // A season without thresholds or non-gold rewards gives 0 rather than failing.
    const ChallengeBossData* bare = Tables().GetChallengeBossData(3);
    EXPECT_EQ(bare->RewardItemQty(10), 0);
    EXPECT_EQ(bare->RewardItemID(), 0);
}

TEST_F(DungeonTablesTest, CurrentSeasonIncludesItsLastMinute) {
    // Nine hours in milliseconds (9 * 3600 * 1000). The table dates are Korean time and the server
    // time is set in UTC, so a Korean time is moved back before it is stored.
    const int64_t kst = 32400000;
    DataManager::Instance()->SetServerDT(Date("202501312359") - kst);
    ASSERT_NE(Tables().GetCurrentChallengeBossData(), nullptr);
    EXPECT_EQ(Tables().GetCurrentChallengeBossData()->Index, 1);
    // One millisecond before February is already past season 1's end at 23:59:00.000 and still
    // ahead of season 2's start, so no season is current.
    DataManager::Instance()->SetServerDT(Date("202502010000") - kst - 1);
    EXPECT_EQ(Tables().GetCurrentChallengeBossData(), nullptr);
    // A season whose end date does not read is skipped; the next one of the window serves.
    engine::LogCapture log;
    DataManager::Instance()->SetServerDT(Date("202502101200") - kst);
    ASSERT_NE(Tables().GetCurrentChallengeBossData(), nullptr);
    EXPECT_EQ(Tables().GetCurrentChallengeBossData()->Index, 3);
    // Season 2 answers from row 2, its first row, which has no BossDesc; the 77 of row 3 is not
    // used. Season 9 has no row at all and also gives 0.
    EXPECT_EQ(Tables().GetChallengeBossDataDescBySeason(2), 0);
    EXPECT_EQ(Tables().GetChallengeBossDataDescBySeason(9), 0);
    EXPECT_EQ(Tables().GetChallengeBossDataBySeqIndex(403)->Index, 3);
}

TEST_F(DungeonTablesTest, ChallengeAvailability) {
    engine::LogCapture log;
    EXPECT_FALSE(Tables().IsAvailableChallengeDungeon(nullptr, false));
    // Season 1 points to stage 401, which names contents row 1003 with the value 10. It stays
    // closed until the player's level is set to 10 below.
    EXPECT_FALSE(Tables().IsAvailableChallengeDungeon(Tables().GetChallengeBossData(1), false));
    SetLevel(10);
    EXPECT_TRUE(Tables().IsAvailableChallengeDungeon(Tables().GetChallengeBossData(1), true));
    // A season whose stage is missing is not available.
    EXPECT_FALSE(Tables().IsAvailableChallengeDungeon(Tables().GetChallengeBossData(3), false));
    EXPECT_EQ(log.CountContaining("no stage row 403"), 1);
}

TEST_F(DungeonTablesTest, GroupMappings) {
    struct Case {
        kSUB Sub;
        kMAIN Main;
        kUPPER Upper;
    };
    const Case cases[] = {
        {kSUB::Gold, kMAIN::Gold, kUPPER::Gold},
        {kSUB::EsperExp, kMAIN::EsperExp, kUPPER::Esper},
        {kSUB::GuideExp, kMAIN::GuideExp, kUPPER::Guide},
        {kSUB::EsperPromotionTeam1, kMAIN::EsperPromotion, kUPPER::Esper},
        {kSUB::EsperSkillTeam3, kMAIN::EsperSkill, kUPPER::Esper},
        {kSUB::GuidePromotionTeam6, kMAIN::GuidePromotion, kUPPER::Guide},
        {static_cast<kSUB>(4), kMAIN::None, kUPPER::None},
        {static_cast<kSUB>(17), kMAIN::None, kUPPER::None},
        {static_cast<kSUB>(37), kMAIN::None, kUPPER::None},
        {kSUB::None, kMAIN::None, kUPPER::None},
    };
    // Both conversions start from the sub group. Promotion team 1 and skill team 3 have different
    // main groups but share the upper group Esper. The integers 4, 17 and 37 belong to no group
    // and give None in both, as kSUB::None does.
    for (const Case& c : cases) {
        EXPECT_EQ(TableManager::SubToUpperMainGroup(c.Sub), c.Main) << static_cast<int>(c.Sub);
        EXPECT_EQ(TableManager::SubToUpperDungeonGroup(c.Sub), c.Upper) << static_cast<int>(c.Sub);
    }
    // First match in table order; nothing (not a failure) when no row has the group.
    ASSERT_NE(Tables().GetDungeonSubGroupData(kSUB::EsperPromotionTeam3), nullptr);
    EXPECT_EQ(Tables().GetDungeonSubGroupData(kSUB::EsperPromotionTeam3)->Index, 2);
    EXPECT_EQ(Tables().GetDungeonSubGroupData(kSUB::GuideExp), nullptr);
    // The fixture loads no main group rows, so this lookup gives null as well.
    EXPECT_EQ(Tables().GetDungeonMainGroupData(kMAIN::Gold), nullptr);
    EXPECT_EQ(Tables().GetDungeonSubGroupDatas(kMAIN::EsperPromotion).size(), 2u);
}

} // namespace
