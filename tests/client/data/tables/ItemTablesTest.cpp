/*
 * Checks item limits, reward groups, charge times, descriptions, names and list order. The rows
 * from SetUp serve the limit and reward tests, while later tests load an item bundle of their own,
 * which replaces those rows. Held counts come from the player through SetItem, so a limit check
 * joins table data with player data. Where a warning matters, a LogCapture is created before the
 * call that should write it.
 */
#include <gtest/gtest.h>

#include "client/data/tables/GameDataFixture.h"
#include "client/stage/AutoModeItemExcessPopup.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

namespace {

class ItemTablesTest : public GameDataTest {
protected:
    // The tests rely on the irregular rows here: code 2 appears twice with different limits, item
    // 3 is locked, and reward group 100 names reward 7, which has no row.
    void SetUp() override {
        GameDataTest::SetUp();
        LoadBundles({{kITEM, R"([{"Index": 1, "MaxStack": 0}, {"Index": 2, "MaxStack": 100},
                                 {"Index": 3, "MaxStack": 5, "IsLock": true}, {"Index": 2, "MaxStack": 7}])"},
                     {kREWARD, R"([{"Index": 5, "Item": {"RewardType": 3, "ItemID": 1, "Qty": 10}},
                                   {"Index": 9, "Item": {"RewardType": 3, "ItemID": 2, "Qty": 3}}])"},
                     {kREWARD_GROUP, R"([{"Index": 100, "RewardID": [{"Reward": 5}, {"Reward": 7}, {"Reward": 9}]}])"}});
    }
};

TEST_F(ItemTablesTest, HoldingLimitTable) {
    struct Case {
        int Item;
        int Held;
        int Qty;
        bool Exceeds;
    };
    const Case cases[] = {
        {1, 0, 1000000, false}, // MaxStack 0: no limit
        {1, 2000000000, 2000000000, false},
        {2, 90, 10, false}, // reaching the limit exactly is allowed
        {2, 90, 11, true},
        {2, 0, 101, true},
        {2, 100, 0, false},
        {2, 2000000000, 2000000000, true}, // no wrap-around in the sum
    };
    // An item exceeds when held plus added is greater than MaxStack: 90 + 10 = 100 fits, 90 + 11 =
    // 101 does not. The last case adds up to 4,000,000,000, more than a 32-bit int can hold
    // (2,147,483,647), so the sum needs a wider type.
    for (const Case& c : cases) {
        // The count is replaced for each case, so the cases do not build on one another.
        SetItem(c.Item, c.Held);
        EXPECT_EQ(Tables().IsWillExceeding(c.Item, c.Qty), c.Exceeds)
            << "item " << c.Item << " held " << c.Held << " + " << c.Qty;
    }
    // The first row of a repeated code is the row.
    EXPECT_EQ(Tables().GetItem(2)->MaxStack, 100);
}

TEST_F(ItemTablesTest, HoldingLimitOfACodeWithoutARowIsNotHeldBackButReported) {
    engine::LogCapture log;
    // Item 3 is held at its limit of 5. One more would exceed it if the locked row were used, so
    // the false below shows that it is not.
    SetItem(3, 5);
    // A locked row counts as absent, like a code the table lacks.
    EXPECT_EQ(Tables().GetItem(3), nullptr);
    EXPECT_FALSE(Tables().IsWillExceeding(3, 1));
    EXPECT_FALSE(Tables().IsWillExceeding(404, 1));
    EXPECT_FALSE(Tables().IsWillExceeding(404, 2));
    // Code 404 was asked for twice but is reported once, and the two lookups of item 3 likewise
    // leave a single message.
    EXPECT_EQ(log.CountContaining("no item row for 404"), 1);
    EXPECT_EQ(log.CountContaining("no item row for 3"), 1);
}

TEST_F(ItemTablesTest, PopupListsOnlyTheExceedingCodes) {
    SetItem(2, 95);
    // 95 + 5 = 100 just fits, so no popup object exists afterwards. One more item of code 2 makes
    // 101 and brings it up. Item 1 has no limit, so its 500 stays off the popup's list.
    EXPECT_FALSE(Tables().IsWillExceedingWPopup({{1, 500}, {2, 5}}));
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<AutoModeItemExcessPopup>(), nullptr);

    ItemQuantities items{{1, 500}, {2, 6}};
    EXPECT_TRUE(Tables().IsWillExceeding(items));
    EXPECT_TRUE(Tables().IsWillExceedingWPopup(items));
    auto* popup = UIInstanceManager::Instance()->GetObject<AutoModeItemExcessPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ExcessItemIds(), std::vector<int>{2});
    EXPECT_FALSE(popup->IsScrollable());
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf());
}

TEST_F(ItemTablesTest, RewardGroupSkipsIdsWithoutARow) {
    std::vector<int> ids;
    for (const RewardData* row : Tables().GetRewardDatas(100)) ids.push_back(row->Index);
    EXPECT_EQ(ids, (std::vector<int>{5, 9}));
    EXPECT_TRUE(Tables().GetRewardDatas(101).empty());
    const RewardGroupData* group = Tables().GetRewardGroupData(100);
    ASSERT_NE(group, nullptr);
    // The group row keeps all three ids, and the second, reward 7, resolves to null.
    // GetRewardDatas leaves such ids out, but code that walks RewardID itself has to check for
    // null.
    EXPECT_EQ(group->RewardID[1].GetRewardData(), nullptr);
    ASSERT_NE(group->RewardID[2].GetRewardData(), nullptr);
    EXPECT_EQ(group->RewardID[2].GetRewardData()->Item.Qty, 3);
}

TEST_F(ItemTablesTest, ChargeTimeLongByUnit) {
    struct Case {
        int Type;
        int Value;
        int64_t Ms;
    };
    const Case cases[] = {{0, 5, 0},          {1, 30, 30000},     {2, 6, 360000},
                          {3, 2, 7200000},    {4, 1, 86400000},   {5, 3, 0},
                          {4, 30000, 2592000000000}}; // formed in 64 bits
    // Types 1 to 4 are seconds, minutes, hours and days, and types 0 and 5 give 0. Six minutes are
    // 6 * 60,000 = 360,000 ms. The last case, 30,000 days of 86,400,000 ms each, does not fit in
    // 32 bits.
    for (const Case& c : cases) {
        ChargingPeriodData row;
        row.PeriodType = static_cast<ChargingPeriodData::kPERIOD_TYPE>(c.Type);
        row.PeriodValue = c.Value;
        EXPECT_EQ(row.ChargeTimeLong(), c.Ms) << "type " << c.Type;
    }
}

TEST_F(ItemTablesTest, TicketDescriptionsTakeTheChargingPeriod) {
    LoadBundles({{kITEM, R"([{"Index": 1011001, "ItemType": 1011, "IndexInfo_DESC": 700},
                             {"Index": 1013001, "ItemType": 1013, "IndexInfo_DESC": 701}])"},
                 {kCHARGING_PERIOD, R"([{"Index": 1, "ItemID": 1011001, "PeriodType": 2, "PeriodValue": 6, "ChargeAmount": 1}])"}});
    LoadTexts({{700, "Recovers {2} every {0} {1}."}, {701, "Enter the challenge with {0}."}, {300049, "minutes"}});
    // {0} takes the period value, {1} the unit name from text 300049, and {2} the charge amount.
    // Item 1013001 has no charging period row, so its placeholder stays in the text.
    EXPECT_EQ(Tables().GetItem(1011001)->GetItemDesc(), "Recovers 1 every 6 minutes.");
    EXPECT_EQ(Tables().GetItem(1013001)->GetItemDesc(), "Enter the challenge with {0}.");
    // Without its charging period row the ticket keeps the plain text.
    Item orphan = *Tables().GetItem(1011001);
    orphan.Index = 1011002;
    EXPECT_EQ(orphan.GetItemDesc(), "Recovers {2} every {0} {1}.");
}

// A card's grade and name come from the character it stands for. Item 1111001 goes through guide
// 20101, whose grade 4 reads SR and whose Index_DESC 2101 leads to the character row with the
// name. Item 1301001 goes through actor 10101, whose grade 5 reads SSR and whose own index is the
// character row.
TEST_F(ItemTablesTest, CharacterAndMaterialDescriptions) {
    LoadBundles({{kITEM, R"([{"Index": 1111001, "ItemType": 1111, "GuideID": 20101, "IndexInfo_DESC": 710},
                             {"Index": 1301001, "ItemType": 1301, "ActorID": 10101, "IndexInfo_DESC": 710},
                             {"Index": 120103, "ItemType": 1201, "Grade": 3, "SortNumber": 9, "IndexInfo_DESC": 711},
                             {"Index": 120104, "ItemType": 1211, "Grade": 4, "IndexInfo_DESC": 711},
                             {"Index": 120105, "ItemType": 1221, "Grade": 3, "SortNumber": 2, "IndexInfo_DESC": 711},
                             {"Index": 120106, "ItemType": 1221, "SortNumber": 3, "IndexInfo_DESC": 711}])"},
                 {kGUIDE, R"([{"Index": 20101, "Grade": 4, "Index_DESC": 2101}])"},
                 {kACTOR, R"([{"Index": 10101, "Grade": 5}])"},
                 {kCHARACTER, R"([{"Index": 2101, "Name_DESC": 712}, {"Index": 10101, "Name_DESC": 713}])"},
                 {kCONFIG, R"([{"ConfigKey": "Item_Exp_Actor_3", "ConfigValue": [{"Value": 1}, {"Value": 150.9}]},
                               {"ConfigKey": "Item_Exp_Guide_4", "ConfigValue": [{"Value": 1}, {"Value": 80}]},
                               {"ConfigKey": "Item_Exp_Chipset_2", "ConfigValue": [{"Value": 1}, {"Value": 40}]},
                               {"ConfigKey": "Item_Exp_Chipset_3", "ConfigValue": [{"Value": 60}]}])"}});
    LoadTexts({{710, "A {0} card of {1}."}, {711, "Gives {0} exp."}, {712, "Seoha"}, {713, "Seorin Han"}});
    struct Case {
        int Item;
        const char* Desc;
    };
    const Case cases[] = {
        {1111001, "A SR card of Seoha."},
        {1301001, "A SSR card of Seorin Han."},
        {120103, "Gives 150 exp."}, // by grade, the experience truncated
        {120104, "Gives 80 exp."},
        {120105, "Gives 40 exp."}, // the chipset material goes by its sort number
    };
    // The experience is the second value of a configuration row whose key ends in a number. Item
    // 120103 uses its grade 3, not its sort number 9, and 150.9 becomes 150. Item 120105 uses its
    // sort number 2 although its grade is 3.
    for (const Case& c : cases) EXPECT_EQ(Tables().GetItem(c.Item)->GetItemDesc(), c.Desc) << c.Item;
    // A configuration row with a single value leaves the plain text, with a warning.
    engine::LogCapture log;
    // Sort number 3 leads to the row that holds only the value 60. That value stands first, where
    // the experience is not read, so it is not used in its place.
    EXPECT_EQ(Tables().GetItem(120106)->GetItemDesc(), "Gives {0} exp.");
    EXPECT_TRUE(log.Contains("Item_Exp_Chipset_3"));
}

TEST_F(ItemTablesTest, ItemNameComesFromTheUnlockedRow) {
    // Both names have a text, so the empty name of item 1003001 comes from the lock and not from a
    // missing text.
    LoadBundles({{kITEM, R"([{"Index": 1002001, "Index_Name": 600}, {"Index": 1003001, "Index_Name": 601, "IsLock": true}])"}});
    LoadTexts({{600, "Gem"}, {601, "Crystal"}});
    EXPECT_EQ(TextManager::Instance()->GetItemName(1002001), "Gem");
    EXPECT_EQ(Tables().GetItem(1002001)->GetItemName(), "Gem");
    // A locked row and a code the table lacks have no name.
    EXPECT_EQ(TextManager::Instance()->GetItemName(1003001), "");
    EXPECT_EQ(TextManager::Instance()->GetItemName(404), "");
    // A row held elsewhere names the item by its code, not by its own text id.
    Item copy = *Tables().GetItem(1002001);
    copy.Index = 1003001;
    EXPECT_EQ(copy.GetItemName(), "");
}

TEST_F(ItemTablesTest, ListsKeepTableOrderAndLeaveOutLockedRows) {
    LoadBundles({{kITEM, R"([{"Index": 30, "ItemType": 1201}, {"Index": 10, "ItemType": 1001},
                             {"Index": 20, "ItemType": 1201, "IsLock": true}, {"Index": 40, "ItemType": 1201}])"},
                 {"Scripts/Table/MakeItem", R"([{"Index": 1, "MainCategoryGroup": 1, "SubCategoryGroup": 2},
                                                {"Index": 2, "MainCategoryGroup": 2, "SubCategoryGroup": 2},
                                                {"Index": 3, "MainCategoryGroup": 1, "SubCategoryGroup": 1}])"}});
    // The parameter is generic because the lists hold two different row types, items and make-item
    // rows.
    const auto ids = [](const auto& rows) {
        std::vector<int> list;
        for (const auto* row : rows) list.push_back(row->Index);
        return list;
    };
    EXPECT_EQ(ids(Tables().GetItems()), (std::vector<int>{30, 10, 40}));
    // Row 20 has the same type but is locked, so both this list and the full one leave it out.
    EXPECT_EQ(ids(Tables().GetItems(Item::kITEM_TYPE::EsperExpMaterial)), (std::vector<int>{30, 40}));
    EXPECT_TRUE(Tables().GetItems(Item::kITEM_TYPE::Gem).empty());
    EXPECT_EQ(ids(Tables().GetMakeItemDatasByMain(1)), (std::vector<int>{1, 3}));
    // Main and sub group must both match. Row 2 shares sub group 2 but lies in main group 2, so it
    // is left out.
    EXPECT_EQ(ids(Tables().GetMakeItemDatasBySub(1, 2)), (std::vector<int>{1}));
}

TEST_F(ItemTablesTest, BannerByItemIgnoresItemZero) {
    LoadBundles({{"Scripts/Table/Banner", R"([{"Index": 1, "ItemID": 0}, {"Index": 2, "ItemID": 1401001}, {"Index": 3, "ItemID": 1401001}])"}});
    // Banner row 1 has ItemID 0, which a plain comparison would find. Zero means that a banner has
    // no item, so the lookup gives null for it. Of the two rows for 1401001, the first in the
    // table answers.
    EXPECT_EQ(Tables().GetBannerDataByItemId(0), nullptr);
    ASSERT_NE(Tables().GetBannerDataByItemId(1401001), nullptr);
    EXPECT_EQ(Tables().GetBannerDataByItemId(1401001)->Index, 2);
}

} // namespace
