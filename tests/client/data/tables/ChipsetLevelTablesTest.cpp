/*
 * These tests load small JSON tables into the table store and check what the lookups for chipsets,
 * levels, level limits and shop steps hand back. The rows come first and the reads through
 * Tables() follow, so an expected value can be traced to the JSON text above it. Misses are pinned
 * as closely as hits: depending on the method, a miss is a null pointer, an empty optional, an
 * empty string or a plain number. Where two lookups must reach the same stored row, the pointers
 * are compared rather than the fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/TableFixture.h"

namespace {

constexpr const char* kCHIPSET = "Scripts/Table/Chipset";
constexpr const char* kCHIPSET_OPTION = "Scripts/Table/ChipsetOptionGroup";
constexpr const char* kCHIPSET_PICKUP = "Scripts/Table/ChipsetPickupOption";
constexpr const char* kACTOR_LEVEL = "Scripts/Table/ActorLevel";
constexpr const char* kGUIDE_LEVEL = "Scripts/Table/GuideLevel";
constexpr const char* kCHIPSET_LEVEL = "Scripts/Table/ChipsetLevel";
constexpr const char* kACCOUNT_LEVEL = "Scripts/Table/AccountLevel";
constexpr const char* kCHAT_LEVEL = "Scripts/Table/ChatLevel";
constexpr const char* kACTOR_LEVEL_LIMIT = "Scripts/Table/ActorLevelLimit";

using ChipsetLevelTablesTest = TablesTest;

// The numbered fields may leave gaps, and values and ratios are filtered apart from each other.
// The option row sets values at places 1, 3 and 10 but ratios at places 1 and 2, so the second
// list entry is place 3 for values and place 2 for ratios. The two lists must not be paired by
// position.
TEST_F(ChipsetLevelTablesTest, OptionRowsFilterPlacesIndependentlyAndScansTakeTheFirstMatch) {
    LoadBundles({{kCHIPSET, R"([{"Index": 1, "ChipsetTypeGroup": 2, "SubOpenLv_3": "9", "SubGroup_3": 301},
                                {"Index": 2, "ChipsetTypeGroup": 2}])"},
                 {kCHIPSET_OPTION, R"([
                     {"Index": 5, "SubGroup": 101, "SubStatType": 100, "SubValueType": 2,
                      "SubValue_1": 10, "SubValue_3": 30, "SubValue_10": 99,
                      "SubValueRatio_1": 5, "SubValueRatio_2": 5},
                     {"Index": 6, "SubGroup": 101, "SubStatType": 100, "SubValueType": 2}])"},
                 {kCHIPSET_PICKUP, R"([{"Index": 3, "SubStatType": 600, "SubValueType": 1},
                                       {"Index": 4, "SubStatType": 600, "SubValueType": 1}])"}});
    const ChipsetOptionGroupData* option = Tables().GetChipsetOptionGroupData(5);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetAllSubValue(), (std::vector<int>{10, 30, 99}));
    EXPECT_EQ(option->GetAllSubValueRatio(), (std::vector<int>{5, 5}));
    // A place is asked for by the number in its field name, not by its position in the filtered
    // list: 10 gives 99 although that list has three entries. The numbers 0 and 11 lie outside the
    // places and answer 0.
    EXPECT_EQ(option->GetSubValue(10), 99);
    EXPECT_EQ(option->GetSubValue(11), 0);
    EXPECT_EQ(option->GetSubValueRatio(0), 0);

    // Rows 5 and 6 agree on group, stat and value type, so row 5 coming back shows that the first
    // row in the table wins. Asking for Add matches neither row.
    EXPECT_EQ(Tables().GetChipsetOptionGroupData(101, kSTAT::ATK, kVALUE_TYPE::Rage), option);
    EXPECT_EQ(Tables().GetChipsetOptionGroupData(101, kSTAT::ATK, kVALUE_TYPE::Add), nullptr);
    EXPECT_EQ(Tables().GetChipsetPickupOptionData(kSTAT::CRI, kVALUE_TYPE::Add), Tables().GetChipsetPickupOptionData(3));
    // Both chipset rows are of type group 2, and the scan stops at the first.
    EXPECT_EQ(Tables().GetChipsetDataByTypeGroup(ChipsetData::kTYPE_GROUP::Def), Tables().GetChipsetData(1));
    EXPECT_EQ(Tables().GetChipsetDataByTypeGroup(ChipsetData::kTYPE_GROUP::Hp), nullptr);

    const ChipsetData* chipset = Tables().GetChipsetData(1);
    ASSERT_NE(chipset, nullptr);
    // The open level is text and the group is a number, so an unset place reads as an empty string
    // in one and as 0 in the other.
    EXPECT_EQ(chipset->GetSubOpenLevel(3), "9");
    EXPECT_EQ(chipset->GetSubGroup(3), 301);
    EXPECT_EQ(chipset->GetSubOpenLevel(4), "");
    EXPECT_EQ(chipset->GetSubGroup(0), 0);
}

TEST_F(ChipsetLevelTablesTest, LevelLookupsGiveNothingPastTheCapAndAFullLoadReplacesTheRows) {
    LoadBundles({{kACTOR_LEVEL, R"([{"Index": 1, "GradeGroup": 5, "Level": 1, "NeedExp": 100},
                                    {"Index": 2, "GradeGroup": 5, "Level": 2, "NeedExp": 0},
                                    {"Index": 3, "GradeGroup": 5, "Level": 1, "NeedExp": 999}])"},
                 {kGUIDE_LEVEL, R"([{"Index": 1, "GradeGroup": 5, "Level": 1, "NeedExp": 40}])"},
                 {kCHIPSET_LEVEL, R"([{"Index": 1, "ChipsetTypeGroup": 1, "Level": 1, "MainStatType": 100, "MainValue": 20}])"},
                 {kACCOUNT_LEVEL, R"([{"Index": 1, "Level": 1, "NeedExp": 300}, {"Index": 3, "Level": 3, "NeedExp": 0},
                                      {"Index": 2, "Level": 2, "NeedExp": 500}])"}});
    // Rows 1 and 3 share grade 5 and level 1. The answer 100 rather than 999 shows that the
    // earlier row is kept.
    EXPECT_EQ(Tables().GetActorNeedExp(kGRADE::SSR, 1), 100);
    // An empty optional marks a level without a row, which keeps it apart from a stored need of 0
    // such as level 2 has.
    EXPECT_EQ(Tables().GetActorNeedExp(kGRADE::SSR, 3), std::nullopt);
    EXPECT_EQ(Tables().GetActorNeedExp(kGRADE::SR, 1), std::nullopt);
    EXPECT_EQ(Tables().GetGuideNeedExp(kGRADE::SSR, 1), 40);
    EXPECT_EQ(Tables().GetGuideLevelData(kGRADE::SSR, 2), nullptr);
    EXPECT_EQ(Tables().GetAccountNeedExp(2), 500);
    // Account levels differ from actor levels here: past the last row the answer is 1, not an
    // empty optional, so a caller can't detect the cap from this result.
    EXPECT_EQ(Tables().GetAccountNeedExp(4), 1);
    // The rows are listed as levels 1, 3, 2, so taking the last listed row would wrongly give 2.
    EXPECT_EQ(Tables().AccountMaxLevel(), 3);

    // The row of the character's own class and grade.
    GuideData guide;
    guide.Grade = kGRADE::SSR;
    ActorData esper;
    esper.Grade = kGRADE::SSR;
    ASSERT_NE(Tables().GetLevelData(guide, 1), nullptr);
    // Grade and level are the same for both calls, so the type of the first argument picks the
    // table: 40 from the guide rows, 100 from the actor rows.
    EXPECT_EQ(Tables().GetLevelData(guide, 1)->NeedExp, 40);
    ASSERT_NE(Tables().GetLevelData(esper, 1), nullptr);
    EXPECT_EQ(Tables().GetLevelData(esper, 1)->NeedExp, 100);

    // This load names the chipset levels alone, yet the actor and account rows are gone afterwards
    // as well. A test must therefore pass the tables it still needs together in one call.
    LoadBundles({{kCHIPSET_LEVEL, R"([{"Index": 1, "ChipsetTypeGroup": 1, "Level": 2, "MainValue": 26}])"}});
    EXPECT_EQ(Tables().GetChipsetLevelData(ChipsetData::kTYPE_GROUP::Atk, 1), nullptr);
    ASSERT_NE(Tables().GetChipsetLevelData(ChipsetData::kTYPE_GROUP::Atk, 2), nullptr);
    EXPECT_EQ(Tables().GetChipsetLevelData(ChipsetData::kTYPE_GROUP::Atk, 2)->MainValue, 26);
    EXPECT_EQ(Tables().GetActorLevelData(kGRADE::SSR, 1), nullptr);
    EXPECT_EQ(Tables().AccountMaxLevel(), 0);
}

TEST_F(ChipsetLevelTablesTest, ChatLevelsComeSortedWithTheirTextNumbersAndRewards) {
    // Experience is stored as text in these rows, and the levels are listed as 3, 1, 2 to show
    // that the list is sorted on load or on reading. Group 8 must stay out of group 7's list.
    LoadBundles({{kCHAT_LEVEL, R"([
        {"Index": 1, "ChatGroup": 7, "Level": 3, "TotalExp": "300", "NeedExp": "0",
         "Reward": {"RewardType": [3], "ItemID": [100002], "Qty": [10]}},
        {"Index": 2, "ChatGroup": 7, "Level": 1, "TotalExp": "0", "NeedExp": "1 00"},
        {"Index": 3, "ChatGroup": 7, "Level": 2, "TotalExp": "100", "NeedExp": "200"},
        {"Index": 4, "ChatGroup": 8, "Level": 1}])"}});
    const std::vector<ChatLevelData>* levels = Tables().GetChatLevels(7);
    ASSERT_NE(levels, nullptr);
    std::vector<int> order;
    for (const ChatLevelData& row : *levels) order.push_back(row.Level);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Tables().GetChatMaxLevel(7), 3);
    EXPECT_EQ(Tables().GetChatMaxLevel(9), 0);
    EXPECT_EQ(Tables().GetChatLevels(9), nullptr);

    const ChatLevelData* first = Tables().GetChatLevelRow(7, 1);
    ASSERT_NE(first, nullptr);
    // The text "1 00" is not a whole number, so it reads as 0, not as 1 or 100.
    EXPECT_EQ(first->NeedExpInt(), 0);
    EXPECT_FALSE(first->HasReward());
    const ChatLevelData* third = Tables().GetChatLevelRow(7, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->TotalExpInt(), 300);
    EXPECT_TRUE(third->HasReward());
    // A level past the maximum gives null and is not held to level 3.
    EXPECT_EQ(Tables().GetChatLevelRow(7, 4), nullptr);
}

// LimitLevel is read from step 0, while costs and added stats start at promotion 1:
// GetAscendCount(1) is the second entry, 30, but GetCostGroup(1) is the first entry, 1001. The
// second argument of the stat getters is the number at the end of the field name, so (1, 2) reads
// the first entry of AddStatType2.
TEST_F(ChipsetLevelTablesTest, LevelLimitStepsCountFromPromotionOne) {
    LoadBundles({{kACTOR_LEVEL_LIMIT, R"([{"Index": 1,
        "LimitLevel": [{"AscendCount": 20}, {"AscendCount": 30}],
        "AscendCostGroup": [{"Value": 1001}],
        "AddStatType2": [{"StatType": 300}], "AddValueType2": [{"ValueType": 2}], "AddStatValue2": [{"StatValue": 250}]}])"}});
    const LevelLimit* limit = Tables().GetActorLevelLimit(1);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->GetAscendCount(0), 20);
    EXPECT_EQ(limit->GetAscendCount(1), 30);
    EXPECT_EQ(limit->GetAscendCount(2), 0);
    EXPECT_EQ(limit->GetCostGroup(0), 0);
    EXPECT_EQ(limit->GetCostGroup(1), 1001);
    EXPECT_EQ(limit->GetStatType(1, 2), kSTAT::HP);
    EXPECT_EQ(limit->GetValueType(1, 2), kVALUE_TYPE::Rage);
    EXPECT_EQ(limit->GetStatValue(1, 2), 250);
    EXPECT_EQ(limit->GetStatValue(0, 2), 0);
    EXPECT_EQ(limit->GetStatValue(1, 4), 0);
    EXPECT_EQ(limit->GetStatType(1, 1), kSTAT::None);

    UserEsperData owned;
    owned.tid = 10;
    // No actor row 10 is loaded yet, so the way from the owned esper to its limit breaks off and
    // gives null.
    EXPECT_EQ(Tables().GetActorLevelLimit(owned), nullptr);
    // The lookup goes from tid 10 to the actor row, then by its ActorLevelLimitID to limit row 1.
    // The limit table is passed again because a load replaces what was there.
    LoadBundles({{kACTOR, R"([{"Index": 10, "ActorLevelLimitID": 1}])"}, {kACTOR_LEVEL_LIMIT, R"([{"Index": 1}])"}});
    EXPECT_EQ(Tables().GetActorLevelLimit(owned), Tables().GetActorLevelLimit(1));
}

TEST_F(ChipsetLevelTablesTest, StepLevelIsThePositionInTheStepChain) {
    // Steps 1 <- 2 <- 3 <- 4 of one chain; 5 shares the chain's key but is no step.
    LoadBundles({{"Scripts/Table/Shop", R"([
        {"Index": 1, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1, "CategoryNo": 2,
         "IsStepProduct": true, "StepGroup": 3},
        {"Index": 2, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1, "CategoryNo": 2,
         "IsStepProduct": true, "StepGroup": 3, "ConditionPrePurchasedProduct": 1},
        {"Index": 3, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1, "CategoryNo": 2,
         "IsStepProduct": true, "StepGroup": 3, "ConditionPrePurchasedProduct": 2},
        {"Index": 4, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1, "CategoryNo": 2,
         "IsStepProduct": true, "StepGroup": 3, "ConditionPrePurchasedProduct": 3},
        {"Index": 5, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1, "CategoryNo": 2,
         "StepGroup": 3}])"}});
    const ShopData* third = Tables().GetShopData(3);
    const ShopData* outside = Tables().GetShopData(5);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(outside, nullptr);
    ASSERT_EQ(Tables().GetShopStepDatas(*third).size(), 4u);
    EXPECT_EQ(Tables().GetShopStepLevel(*third), 3);
    EXPECT_EQ(Tables().GetShopStepLevel(*Tables().GetShopData(1)), 1);
    // A product outside the chain still gets a level, here 4, the same as the chain's last step.
    // The level alone therefore doesn't show that a product is a step.
    EXPECT_EQ(Tables().GetShopStepLevel(*outside), 4);
}

} // namespace
