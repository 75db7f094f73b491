/*
 * Checks shortcuts from the bare registry up to the filled table. Small tests register their own
 * actions on a local ShortcutManager and watch which ones run. The stage tests load a tiny set of
 * tables and follow how an item id leads to stages, and from there to the chapter group a shortcut
 * opens. The remaining tests use the shared manager after Initialization(), so an item id
 * remembered there would carry over unless following a shortcut cleared it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/tables/GameDataFixture.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/lobby/shortcuts/ShortcutActions.h"
#include "client/lobby/shortcuts/ShortcutStageItems.h"
#include "engine/core/Log.h"

namespace {

using Args = std::vector<int>;

TEST(ShortcutRegistryTest, TheFirstRegistrationOfAnIdStays) {
    ShortcutManager manager;
    std::vector<std::string> ran;
    manager.AddShortcutAction(7, [&](const Args&) { ran.push_back("first"); });
    // The second registration differs in both action and check. Had it replaced either one, the
    // shortcut would be invalid or "second" would run.
    manager.AddShortcutAction(7, [&](const Args&) { ran.push_back("second"); }, [](const Args&) { return false; });
    EXPECT_TRUE(manager.IsValidShortcut(7, {})) << "the first one's default check";
    manager.MoveToAcquireLocation(7, {});
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST(ShortcutRegistryTest, ChecksGetTheCallersArgumentsAndAFailedOrUnknownOneDoesNothing) {
    ShortcutManager manager;
    std::vector<Args> ran;
    // The size is tested before a[1] is read, as the caller's list may be shorter; && stops at the
    // first false.
    manager.AddShortcutAction(5, [&](const Args& a) { ran.push_back(a); }, [](const Args& a) { return a.size() == 2 && a[1] == 4; });
    EXPECT_FALSE(manager.IsValidShortcut(999, {}));
    manager.MoveToAcquireLocation(999, {1, 2});
    EXPECT_FALSE(manager.IsValidShortcut(5, {3, 5}));
    manager.MoveToAcquireLocation(5, {3, 5});
    EXPECT_TRUE(ran.empty());
    manager.MoveToAcquireLocation(5, {3, 4});
    EXPECT_EQ(ran, (std::vector<Args>{{3, 4}}));
}

TEST(ShortcutRegistryTest, EveryFollowClearsTheRememberedItem) {
    ShortcutManager manager;
    // Starts at a value the manager would not hold here, so an action that did not run is told
    // apart from one that read 0.
    int seen = -1;
    manager.AddShortcutAction(1, [&](const Args&) { seen = manager.ItemId(); });
    manager.AddShortcutAction(2, [](const Args&) {}, [](const Args&) { return false; });
    // An action that runs, one whose check refuses, and an id that is not registered: the item is
    // cleared on all three paths.
    for (int id : {1, 2, 999}) {
        SCOPED_TRACE(id);
        manager.SetItemId(1001001);
        manager.MoveToAcquireLocation(id, {});
        EXPECT_EQ(manager.ItemId(), 0);
    }
    EXPECT_EQ(seen, 1001001) << "the action reads it before the reset";
}

// Chapter 1 holds spots 1 to 3 (normal 101 to 103, hard 111 to 113); the hard
// stages open from level 50. Item 7 drops from every normal stage (101 also
// on its first clear), 8 only on 102's first clear, 9 from hard 111 and from
// 112's all-goals clear.
class ShortcutStagesTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Items are reached through three tables: stage, reward group, reward. For stage 102 the
        // first clear names group 11, which holds rewards 1 and 2, and so items 7 and 8.
        LoadBundles({{kREWARD, R"([{"Index": 1, "Item": {"RewardType": 3, "ItemID": 7, "Qty": 1}},
                                   {"Index": 2, "Item": {"RewardType": 3, "ItemID": 8, "Qty": 1}},
                                   {"Index": 3, "Item": {"RewardType": 3, "ItemID": 9, "Qty": 1}}])"},
                     {kREWARD_GROUP, R"([{"Index": 10, "RewardID": [{"Reward": 1}]},
                                         {"Index": 11, "RewardID": [{"Reward": 1}, {"Reward": 2}]},
                                         {"Index": 12, "RewardID": [{"Reward": 3}]}])"},
                     {kSTAGE, R"([{"Index": 101, "RewardGroup": {"FirstClear": 10, "NormalClear": 10}},
                                  {"Index": 102, "RewardGroup": {"FirstClear": 11, "NormalClear": 10}},
                                  {"Index": 103, "RewardGroup": {"NormalClear": 10}},
                                  {"Index": 111, "BattleType": 2, "RewardGroup": {"NormalClear": 12}},
                                  {"Index": 112, "BattleType": 2, "RewardGroup": {"PurposeAllclear": 12}},
                                  {"Index": 113, "BattleType": 2}])"},
                     {kCHAPTER, R"([{"Index": 1, "StageMainGroup": 1}])"},
                     {kSTAGE_GROUP, R"([{"Index": 1, "StageMainGroup": 1, "StageSubGroup": 1, "StageNormal": 101, "StageHard": 111},
                                        {"Index": 2, "StageMainGroup": 1, "StageSubGroup": 2, "StageNormal": 102, "StageHard": 112},
                                        {"Index": 3, "StageMainGroup": 1, "StageSubGroup": 3, "StageNormal": 103, "StageHard": 113}])"},
                     {kCONTENTS, R"([{"Index": 111, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 50}]},
                                     {"Index": 112, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 50}]},
                                     {"Index": 113, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 50}]}])"}});
        // Below level 50, so the unlock condition of the hard stages is not met by level.
        SetLevel(1);
    }
};

TEST_F(ShortcutStagesTest, EachItemListsItsStagesOnceInTableOrder) {
    ShortcutStageItems cache;
    cache.LoadStageItemDatas();
    // Loading again must not append to the lists; otherwise item 7 would show 101 to 103 twice.
    // Stage 101 names item 7 under two clears and still counts once.
    cache.LoadStageItemDatas();
    ASSERT_NE(cache.StagesOf(7), nullptr);
    EXPECT_EQ(*cache.StagesOf(7), (Args{101, 102, 103}));
    EXPECT_EQ(*cache.StagesOf(8), (Args{102}));
    EXPECT_EQ(*cache.StagesOf(9), (Args{111, 112}));
    // An item that no stage gives has no list at all, so callers must check for null before using
    // the result.
    EXPECT_EQ(cache.StagesOf(5), nullptr);
}

TEST_F(ShortcutStagesTest, TheClosestClearedStageIsTheLastNotBeyondTheLimitThatGivesTheItemOnANormalClear) {
    ShortcutStageItems cache;
    cache.LoadStageItemDatas();
    SetClear(101, 3);
    SetClear(102, 3);
    SetClear(111, 3);
    SetClear(112, 3);
    struct Case {
        bool normal;
        int item;
        int stage;
    };
    // 103 lies beyond the last cleared spot; 8 is only a first-clear reward;
    // 9's normal stages are none; 112 gives 9 only for all goals.
    for (Case c : {Case{true, 7, 102}, Case{true, 8, 0}, Case{true, 9, 0}, Case{true, 5, 0}, Case{false, 9, 111},
                   Case{false, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << c.normal << " " << c.item);
        EXPECT_EQ(cache.GetClosestClearStageByItemIndex(c.normal, c.item), c.stage);
    }
}

TEST_F(ShortcutStagesTest, TheLastHardStageIsInvalidWithoutAHardGroupYetFollowingItOpensTheFirstHardGroup) {
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    shortcuts->Initialization();
    EXPECT_FALSE(shortcuts->IsValidShortcut(ShortcutManager::SCENE_LAST_HARD_STAGE_INFO, {}));
    ASSERT_NE(ShortcutActions::HardStageTarget(), nullptr);
    // With nothing cleared there is still a target, so following the shortcut can open a screen
    // even though the check calls it invalid.
    EXPECT_EQ(ShortcutActions::HardStageTarget()->Index, 1) << "the first group with a hard stage";
    engine::LogCapture log;
    shortcuts->MoveToAcquireLocation(ShortcutManager::SCENE_LAST_HARD_STAGE_INFO, {});
    EXPECT_TRUE(log.Contains("StageChapterListFullPopup")) << "the chapter list is asked for (this fixture has no screens)";

    SetClear(101, 3);
    SetClear(102, 3);
    SetClear(111, 3);
    SetClear(112, 3);
    EXPECT_TRUE(shortcuts->IsValidShortcut(ShortcutManager::SCENE_LAST_HARD_STAGE_INFO, {}));
    EXPECT_EQ(ShortcutActions::HardStageTarget()->Index, 2) << "the last cleared hard group";
    // The targets read the shared cache, not a local one as in the tests above, so it has to be
    // filled before items can steer them.
    ShortcutStageItems::Instance()->LoadStageItemDatas();
    struct Case {
        int item;
        int normal, hard;
    };
    // 9 drops from hard 111 only on a normal clear; 7 from every normal stage; 5 from none.
    for (Case c : {Case{9, 2, 1}, Case{7, 2, 2}, Case{5, 2, 2}}) {
        SCOPED_TRACE(c.item);
        shortcuts->SetItemId(c.item);
        EXPECT_EQ(ShortcutActions::NormalStageTarget()->Index, c.normal);
        EXPECT_EQ(ShortcutActions::HardStageTarget()->Index, c.hard);
    }
    // Following the shortcut also clears item 5 from the shared manager, which the next test would
    // otherwise inherit.
    shortcuts->MoveToAcquireLocation(ShortcutManager::SCENE_LAST_HARD_STAGE_INFO, {});
    EXPECT_EQ(shortcuts->ItemId(), 0);
}

class ShortcutTableTest : public GameDataTest {
protected:
    // Fills the shared manager after the base set-up; the tests below only query it and follow
    // ids.
    void SetUp() override {
        GameDataTest::SetUp();
        ShortcutManager::Instance()->Initialization();
    }
};

TEST_F(ShortcutTableTest, EveryIdIsRegisteredInTheTable) {
    for (int id : {100000, 200000, 230100, 330000, 510310, 620211, 910000, 1110000, 1342000, 1820000, 2010200, 2200000})
        EXPECT_TRUE(ShortcutManager::Instance()->IsRegistered(id)) << id;
    // Guards against a lookup that says yes to any id.
    EXPECT_FALSE(ShortcutManager::Instance()->IsRegistered(999));
}

TEST_F(ShortcutTableTest, AnArrayShorterThanItsRowReadsIsInvalidAndFollowingItDoesNothing) {
    // 510310 gets one argument and the others none, so a list that is present but too short is
    // covered as well as an empty one.
    for (auto [id, args] : {std::pair<int, Args>{210000, {}}, {510310, {10101}}, {1110000, {}}, {1342000, {}}}) {
        SCOPED_TRACE(id);
        engine::LogCapture log;
        EXPECT_FALSE(ShortcutManager::Instance()->IsValidShortcut(id, args));
        ShortcutManager::Instance()->MoveToAcquireLocation(id, args);
        // The refusal also leaves no log entry naming the id.
        EXPECT_FALSE(log.Contains("shortcut " + std::to_string(id)));
    }
}

} // namespace
