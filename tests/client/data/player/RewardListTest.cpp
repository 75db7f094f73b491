/*
 * Checks how a server answer's reward list is parsed, merged and filtered, and how single rewards
 * are turned into player records. ParseToRewardData takes the list out of the answer, and
 * ProcessDuplicateEsperReward then edits the parsed rewards in place. That second step depends on
 * the merged esper list, the actor table and the reward item lookup, so tests set those up before
 * calling it.
 */
#include <optional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/content/BundleKind.h"
#include "support/TestPacks.h"

namespace {

using platform::JSONNode;
using Item = ViewRewardItem::SimpleItem;

// Holds just the fields that the list tests compare; the defaulted equality lets whole vectors be
// checked at once. Items nested in getItem are checked separately.
struct Reward {
    kREWARD_TYPE type;
    int tid;
    int count;
    bool operator==(const Reward&) const = default;
};

// Keeps the order of the list, so comparisons also catch a reward that ends up in the wrong place.
std::vector<Reward> Flat(const std::vector<ViewRewardItem>& list) {
    std::vector<Reward> out;
    for (const auto& r : list) out.push_back({r.rewardType, r.tid, r.count});
    return out;
}

class RewardListTest : public PlayerTest {
protected:
    // Actor rows live in a singleton and would outlast the test.
    // DuplicateRewardWithoutItsRowsIsLeftAlone relies on their being gone.
    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        TableManager::Instance()->ReleaseActorDatas();
        PlayerTest::TearDown();
    }

    // Esper 11's duplicate reward is reward row 900: item 5, quantity 10.
    static void InstallDuplicateRewardTables() {
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        testpacks::Install(kBUNDLE::Scripts, "scripts",
                           testpacks::JsonAssets({{"Scripts/Table/ActorData.json",
                                                   R"([{"Index":11,"Type":1,"MaxUpReward":900},{"Index":12,"Type":1,"MaxUpReward":901}])"}}));
        // Released before loading so that the rows come from the pack just installed.
        TableManager::Instance()->ReleaseActorDatas();
        TableManager::Instance()->LoadActorDatas();
        ASSERT_NE(TableManager::Instance()->GetActorData(11), nullptr);
        // Takes the place of a reward table with a single row. Any other index, such as esper 12's
        // 901, finds nothing.
        PlayerTableLookup::SetRewardItemLookup([](int index) -> std::optional<PlayerTableLookup::RewardItem> {
            if (index == 900) return PlayerTableLookup::RewardItem{5, 10};
            return std::nullopt;
        });
    }
};

TEST_F(RewardListTest, Options) {
    const char* list = R"({"viewRewardList":[
        {"rewardType":3,"tid":5,"count":100,"getItem":[{"tid":1,"count":1}]},
        {"rewardType":2,"tid":7,"count":1,"isCreate":true},
        {"rewardType":1,"tid":11,"count":1,"isCreate":false},
        {"rewardType":3,"tid":5,"count":50,"getItem":[{"tid":2,"count":2}]},
        {"rewardType":2,"tid":7,"count":1,"isCreate":true},
        {"rewardType":2,"tid":8,"count":1,"isCreate":false},
        {"rewardType":4,"tid":5,"count":2},
        {"rewardType":1,"tid":11,"count":1,"isCreate":true}]})";
    using T = kREWARD_TYPE;
    // isDistinct adds up entries of equal type and tid at the first one's place, 100 + 50 = 150
    // for item 5. Guides are never merged here, and chipset 5 stays apart from item 5 by its type.
    // isRemove drops espers and guides whose isCreate is false; items and chipsets without that
    // field stay. With both set, removal comes first: esper 11's first entry is gone before
    // merging, so the later one remains with count 1 at the end.
    struct Case {
        bool isDistinct;
        bool isRemove;
        std::vector<Reward> expected;
    } cases[] = {
        {false, false, {{T::Item, 5, 100}, {T::Guide, 7, 1}, {T::Actor, 11, 1}, {T::Item, 5, 50}, {T::Guide, 7, 1}, {T::Guide, 8, 1}, {T::Chipset, 5, 2}, {T::Actor, 11, 1}}},
        {true, false, {{T::Item, 5, 150}, {T::Guide, 7, 1}, {T::Actor, 11, 2}, {T::Guide, 7, 1}, {T::Guide, 8, 1}, {T::Chipset, 5, 2}}},
        {true, true, {{T::Item, 5, 150}, {T::Guide, 7, 1}, {T::Guide, 7, 1}, {T::Chipset, 5, 2}, {T::Actor, 11, 1}}},
        {false, true, {{T::Item, 5, 100}, {T::Guide, 7, 1}, {T::Item, 5, 50}, {T::Guide, 7, 1}, {T::Chipset, 5, 2}, {T::Actor, 11, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isDistinct) + std::to_string(c.isRemove));
        // Parsed afresh for each case, because ParseToRewardData removes viewRewardList from the
        // answer it is given.
        JSONNode answer = J(list);
        auto rewards = Store().ParseToRewardData(answer, c.isDistinct, c.isRemove);
        ASSERT_TRUE(rewards.has_value());
        EXPECT_EQ(Flat(*rewards), c.expected);
        EXPECT_FALSE(answer.HasKey("viewRewardList"));
        if (c.isDistinct) {
            // The merged duplicate's own items are dropped with it.
            EXPECT_EQ((*rewards)[0].getItem, (std::vector<Item>{{1, 1, false}}));
        }
    }
}

TEST_F(RewardListTest, AbsentEmptyAndBadLists) {
    // No list and an empty list are different results: a missing key gives nullopt, while [] gives
    // a list without entries. A value that is not a list counts as missing.
    EXPECT_EQ(Store().ParseToRewardData(J(R"({"other":1})"), true, true), std::nullopt);
    auto empty = Store().ParseToRewardData(J(R"({"viewRewardList":[]})"), false, false);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(Store().ParseToRewardData(J(R"({"viewRewardList":5})"), false, false), std::nullopt);
    // One bad entry does not spoil the list: the bare 7 is skipped, and the unreadable count "x"
    // becomes 0 while its reward is kept.
    auto partial = Store().ParseToRewardData(J(R"({"viewRewardList":[7,{"rewardType":3,"tid":1,"count":"x"}]})"), false, false);
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(Flat(*partial), (std::vector<Reward>{{kREWARD_TYPE::Item, 1, 0}}));
}

TEST_F(RewardListTest, DuplicateEsperRewardIsSplitOff) {
    InstallDuplicateRewardTables();
    Merge(R"({"esperList":[{"tid":11,"getCount":7},{"tid":12,"getCount":8}]})");
    // Esper 11's duplicate reward is 10 of item 5. From 30 it leaves an unmarked 20 followed by a
    // marked 10; exactly 10 is marked in place, with no empty remainder; 9 is too few and stays
    // whole. Among several entries the first with the right tid and enough count is used, so 6x50
    // and 5x3 are passed over and 5x40 is not reached.
    struct Case {
        const char* name;
        const char* reward;
        std::vector<Item> expected;
    } cases[] = {
        {"30 of 10 splits", R"({"rewardType":1,"tid":11,"getItem":[{"tid":5,"count":30}]})", {{5, 20, false}, {5, 10, true}}},
        {"10 of 10 is marked", R"({"rewardType":1,"tid":11,"getItem":[{"tid":5,"count":10}]})", {{5, 10, true}}},
        {"9 of 10 stays", R"({"rewardType":1,"tid":11,"getItem":[{"tid":5,"count":9}]})", {{5, 9, false}}},
        {"the first fitting entry is taken", R"({"rewardType":1,"tid":11,"getItem":[{"tid":6,"count":50},{"tid":5,"count":3},{"tid":5,"count":10},{"tid":5,"count":40}]})",
         {{6, 50, false}, {5, 3, false}, {5, 10, true}, {5, 40, false}}},
        {"getCount 8 stays", R"({"rewardType":1,"tid":12,"getItem":[{"tid":5,"count":30}]})", {{5, 30, false}}},
        {"a first acquisition stays", R"({"rewardType":1,"tid":11,"isFirst":true,"getItem":[{"tid":5,"count":30}]})", {{5, 30, false}}},
        {"an esper not owned stays", R"({"rewardType":1,"tid":13,"getItem":[{"tid":5,"count":30}]})", {{5, 30, false}}},
        {"a guide reward stays", R"({"rewardType":2,"tid":11,"getItem":[{"tid":5,"count":30}]})", {{5, 30, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rewards = *Store().ParseToRewardData(J(std::string(R"({"viewRewardList":[)") + c.reward + "]}"), true, false);
        // Changes getItem inside the rewards and leaves the number of rewards alone, as the size
        // check below confirms.
        Store().ProcessDuplicateEsperReward(rewards);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].getItem, c.expected);
    }
}

TEST_F(RewardListTest, DuplicateRewardWithoutItsRowsIsLeftAlone) {
    // The esper is owned and the reward holds enough of item 5, as in the case that splits. Only
    // the actor row is absent, so this test must not call InstallDuplicateRewardTables.
    Merge(R"({"esperList":[{"tid":11,"getCount":1}]})");
    auto rewards = *Store().ParseToRewardData(J(R"({"viewRewardList":[{"rewardType":1,"tid":11,"getItem":[{"tid":5,"count":30}]}]})"), false, false);
    Store().ProcessDuplicateEsperReward(rewards);
    EXPECT_EQ(rewards[0].getItem, (std::vector<Item>{{5, 30, false}}));
}

TEST_F(RewardListTest, ConversionsAndItemLists) {
    // This parser takes the bare array and ignores rewardType: the entry of type 1 still comes out
    // as an Item. A missing count reads as 0.
    auto rewards = Store().ParseToViewRewardData(J(R"([{"rewardType":1,"tid":4,"count":2},{"tid":5}])"));
    EXPECT_EQ(Flat(rewards), (std::vector<Reward>{{kREWARD_TYPE::Item, 4, 2}, {kREWARD_TYPE::Item, 5, 0}}));

    ViewRewardItem item;
    // Entries of the same tid are added up, 1 + 3 = 4 for item 7, and the mark on the first of
    // them is not carried over.
    item.getItem = {{7, 1, true}, {8, 2, false}, {7, 3, false}};
    EXPECT_EQ(item.OrganizedItemList(), (std::vector<Item>{{7, 4, false}, {8, 2, false}}));

    item.rewardType = kREWARD_TYPE::Actor;
    item.count = 0;
    // ToElementData picks the record type by rewardType, and the cast gives null if it picked
    // another. An esper starts with count_C 1 and level 1 even though the reward's count is 0.
    auto esper = std::dynamic_pointer_cast<UserEsperData>(item.ToElementData());
    ASSERT_NE(esper, nullptr);
    EXPECT_EQ(esper->count_C, 1);
    EXPECT_EQ(esper->level, 1);
    item.rewardType = kREWARD_TYPE::Chipset;
    auto chipset = std::dynamic_pointer_cast<UserChipsetData>(item.ToElementData());
    ASSERT_NE(chipset, nullptr);
    // Unlike the esper, a chipset made from the same zero count keeps count_C at 0.
    EXPECT_EQ(chipset->count_C, 0);
    item.rewardType = kREWARD_TYPE::Item;
    // For an item the reward's count becomes the size of the stack.
    item.count = 6;
    auto stack = std::dynamic_pointer_cast<UserItemData>(item.ToElementData());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->count, 6);
}

} // namespace
