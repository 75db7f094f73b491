/*
 * Covers the loading screen, tip and chat tables, whose lookups add grouping, ordering or a
 * fallback on top of the raw rows. Each test loads a few JSON rows and then queries the shared
 * tables. Row order and repeated indexes in the JSON are chosen on purpose, because the results
 * depend on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/data/tables/ChatTables.h"
#include "client/data/tables/TableFixture.h"
#include "client/data/tables/LoadingTables.h"

namespace {

TEST_F(TablesTest, LoadingRowsMapToScenes) {
    struct Case {
        int Type;
        kSCENE Scene;
    };
    // The types 0 and 9 have no scene of their own and fall back to Title.
    for (const Case& c : {Case{1, kSCENE::Lobby}, Case{2, kSCENE::InGame}, Case{3, kSCENE::Story}, Case{4, kSCENE::Title},
                          Case{0, kSCENE::Title}, Case{9, kSCENE::Title}}) {
        LoadingData row;
        row.LoadingType = static_cast<LoadingData::kTYPE>(c.Type);
        EXPECT_EQ(row.GetSceneType(), c.Scene) << c.Type;
    }
}

TEST_F(TablesTest, RandomLoadingRowIsOfTheAskedScene) {
    LoadBundles({{kLOADING, R"([{"Index": 1, "LoadingType": 2}, {"Index": 2, "LoadingType": 3}, {"Index": 3, "LoadingType": 3},
                                {"Index": 4, "LoadingType": 7}])"}});
    std::set<int> story;
    // The pick is random, so one draw proves little. Over 64 even draws the chance of seeing just
    // one of the two story rows is 1 in 2 to the power 63.
    for (int i = 0; i < 64; ++i) {
        const LoadingData* row = Tables().GetRandomLoadingData(kSCENE::Story);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->LoadingType, LoadingData::kTYPE::Story);
        story.insert(row->Index);
    }
    EXPECT_EQ(story, (std::set<int>{2, 3}));
    // A type outside 1 to 4 counts as Title.
    ASSERT_NE(Tables().GetRandomLoadingData(kSCENE::Title), nullptr);
    EXPECT_EQ(Tables().GetRandomLoadingData(kSCENE::Title)->Index, 4);
    // No row has type 1, so a scene without rows gives null and callers must check for it.
    EXPECT_EQ(Tables().GetRandomLoadingData(kSCENE::Lobby), nullptr);
}

TEST_F(TablesTest, LocalLoadingListIsNothingWhenNoRowMatches) {
    WriteResource("Scripts/Table/LocalLoading.json", R"([{"Index": 1, "LoadingType": 4}, {"Index": 2, "LoadingType": 1},
                                                         {"Index": 3, "LoadingType": 4}])");
    // Local rows come from a resource file rather than a bundle, so the file has to be written
    // before this call.
    Tables().LoadDefaultLocal();
    auto title = Tables().GetLocalLoadingDataList(LoadingData::kTYPE::Title);
    ASSERT_TRUE(title.has_value());
    ASSERT_EQ(title->size(), 2u);
    EXPECT_EQ((*title)[0]->Index, 1);
    EXPECT_EQ((*title)[1]->Index, 3);
    // No match is an empty optional, not an empty list.
    EXPECT_FALSE(Tables().GetLocalLoadingDataList(LoadingData::kTYPE::Story).has_value());
}

TEST_F(TablesTest, TipsGroupInOrderOfFirstAppearanceAndKeepEveryRow) {
    LoadBundles({{kTIP_LIST, R"([{"Index": 1, "TipGroup": 2}, {"Index": 2, "TipGroup": 1}, {"Index": 3, "TipGroup": 2},
                                 {"Index": 3, "TipGroup": 2, "Tip_DESC": [{"Desc": 9}]}])"},
                 {kTIP_GROUP, R"([{"Index": 1, "TipGroup": 1, "TipGroup_DESC": 70}])"}});
    std::vector<int> all;
    for (const TipListData* row : Tables().GetAllTipListData()) all.push_back(row->Index);
    // Group 2 appears first in the rows, so its tips 1, 3, 3 come before tip 2 of group 1. The
    // repeated index 3 stays as two rows.
    EXPECT_EQ(all, (std::vector<int>{1, 3, 3, 2}));
    ASSERT_NE(Tables().GetTipListData(2), nullptr);
    // The last row of the group is the second one with index 3, the one that has a description.
    EXPECT_EQ(Tables().GetTipListData(2)->back().Tip_DESC.at(0).Desc, 9);
    EXPECT_EQ(Tables().GetTipListData(5), nullptr);
    std::vector<int> merged;
    for (const TipListData* row : Tables().GetMergedTipListData({1, 5, 2})) merged.push_back(row->Index);
    // The merge follows the order asked for, not the table's: group 1 gives 2, the unknown group 5
    // adds nothing, and group 2 gives 1, 3, 3.
    EXPECT_EQ(merged, (std::vector<int>{2, 1, 3, 3}));
    ASSERT_NE(Tables().GetTipGroupData(1), nullptr);
    EXPECT_EQ(Tables().GetTipGroupData(1)->TipGroup_DESC, 70);
}

TEST_F(TablesTest, ChatGroupsAreSortedByIndex) {
    // Before the table is loaded, a group lookup gives null and the id list is empty.
    EXPECT_EQ(Tables().GetChatGroupMembers(7), nullptr);
    EXPECT_TRUE(Tables().GetAllChatGroupIds().empty());
    LoadBundles({{kCHAT_GROUP, R"([{"Index": 3, "Group": 7}, {"Index": 1, "Group": 7}, {"Index": 9, "Group": 2},
                                   {"Index": 2, "Group": 7, "CharIndex": 10101}])"}});
    const std::vector<ChatGroupData>* group = Tables().GetChatGroupMembers(7);
    ASSERT_NE(group, nullptr);
    std::vector<int> order;
    for (const ChatGroupData& row : *group) order.push_back(row.Index);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Sorting moves whole rows, so the character stays with index 2, now in second place.
    EXPECT_EQ((*group)[1].CharIndex, 10101);
    // Group ids come out ascending, although group 7 is first in the rows.
    EXPECT_EQ(Tables().GetAllChatGroupIds(), (std::vector<int>{2, 7}));
}

} // namespace
