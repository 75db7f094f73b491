/*
 * Drives the category screen and the crafting screen through their touch handlers, with the
 * player's items set by hand and the server's replies supplied by the test. A test sets the
 * holdings first, then opens a screen and runs a frame, since the panel works out its limits from
 * what is held. Touches then change the quantity or queue a request, which stays in Pending until
 * Answer completes it. The cases cover tabs and cards, quantity limits and locks, slider rounding,
 * accepted and refused makes, app events, reselection and shortcuts.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "InventoryFixture.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/inventory/Combination.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/common/AppEventManager.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"

namespace {

// The sample recipes: main 1 holds subs 1 (120108), 2 (120109) and 3 (120106),
// main 2 subs 1 (120111) and 2 (120107), main 3 sub 1 (120114: 3 x 120105 and
// 1 x 120201 for 800 gold).
constexpr int kCHIPSET_MATERIAL = 120114;
constexpr int kA = 120105;
constexpr int kB = 120201;
constexpr int kGOLD = 1001001;
constexpr int kCOST = 800;

class CombinationTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        CombinationSelect::RegisterTemplate();
        CommonRewardPopup::RegisterTemplate();
    }
    // The recording switch is static and outlives the fixture, so it is turned off here even when
    // a test stops early on a failed assertion.
    void TearDown() override {
        AppEventManager::SetRecording(false);
        InventoryTest::TearDown();
    }

    static CombinationSelect* OpenSelect(int main) {
        PrefabCreator::CreateOrGetBundleSUI<CombinationSelect>([main](CombinationSelect* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(main);
        });
        Frame();
        return Get<CombinationSelect>();
    }
    // The crafting screen of the chipset materials, with its first row bound.
    static Combination* OpenCrafting(int main = 3, int sub = 1) {
        PrefabCreator::CreateOrGetBundleSUI<Combination>([main, sub](Combination* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(main, sub);
        });
        Frame();
        return Get<Combination>();
    }
    static void Hold(int a, int b, int gold) {
        Item(kA, a);
        Item(kB, b);
        Item(kGOLD, gold);
    }
    // Passes a null screen on as a null panel, so a test can check both with one assertion.
    static CombinationRightTab* Panel(Combination* screen) { return screen ? screen->m_RightTab.Get() : nullptr; }
    // Slots that are empty or carry no data are skipped; null means that no slot of the panel
    // shows this item.
    static InventoryItemSlot* Material(CombinationRightTab* tab, int tid) {
        for (const auto& slot : tab->m_ListOfItemSlot)
            if (slot && slot->Data() && slot->Data()->INDEX() == tid) return slot.Get();
        return nullptr;
    }
    // Returns -1 when there is no slot or its data is not a UserItemData, which keeps that case
    // apart from a real record with a count of 0.
    static int Count(const InventoryItemSlot* slot) {
        const auto* item = slot ? dynamic_cast<const UserItemData*>(slot->Data().get()) : nullptr;
        return item ? item->count : -1;
    }
};

TEST_F(CombinationTest, TheCategoryScreenGroupsTheRecipesAndSlidesItsCardsInOnlyOnTheFirstBuild) {
    CombinationSelect* screen = OpenSelect(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MainCategory(), 1) << "0 is the first main category";
    std::vector<int> tabs;
    for (const auto& tab : screen->m_ListOfLeftTabSlot) tabs.push_back(tab->m_Index);
    EXPECT_EQ(tabs, (std::vector<int>{1, 2, 3})) << "in the order their first row appears";
    EXPECT_TRUE(screen->m_ListOfLeftTabSlot[0]->IsOn());
    EXPECT_FALSE(screen->m_ListOfLeftTabSlot[1]->IsOn());
    EXPECT_EQ(screen->m_ListOfLeftTabSlot[0]->m_TextOfNameOn->GetText(), Text(60012));
    ASSERT_EQ(screen->m_ListOfSelectSlot.size(), 3u);
    EXPECT_EQ(screen->m_ListOfSelectSlot[0]->m_SubIndex, 1);
    EXPECT_EQ(screen->m_ListOfSelectSlot[1]->m_SubIndex, 2);
    EXPECT_EQ(screen->m_ListOfSelectSlot[2]->m_SubIndex, 3);
    EXPECT_EQ(screen->m_ListOfSelectSlot[1]->m_TextOfCategory->GetText(), Text(60029));
    EXPECT_EQ(screen->m_ListOfSelectSlot[0]->m_ListOfSelectIconSlot.size(), 1u);

    // The first build slides the cards in from 30 to the left; a tab's rebuild does not.
    const auto slide = [](engine::Transform* card) {
        float lowest = card->AnchoredPosition().x;
        for (int frame = 0; frame < 60; ++frame) {
            Frame(1.0f / 60);
            lowest = std::min(lowest, card->AnchoredPosition().x);
        }
        return card->AnchoredPosition().x - lowest;
    };
    // OpenSelect has already run a frame, so part of the slide may be over; the distance is
    // therefore only bounded by kMOVE_POS, not compared with it exactly.
    const float slid = slide(screen->m_ListOfSelectSlot[1]->CacheTransform());
    EXPECT_GT(slid, 0);
    EXPECT_LE(slid, CombinationSelect::kMOVE_POS);

    screen->m_ListOfLeftTabSlot[2]->OnTouch();
    EXPECT_EQ(screen->MainCategory(), 3);
    EXPECT_TRUE(screen->m_ListOfLeftTabSlot[2]->IsOn());
    ASSERT_EQ(screen->m_ListOfSelectSlot.size(), 1u);
    Frame();
    EXPECT_FLOAT_EQ(slide(screen->m_ListOfSelectSlot[0]->CacheTransform()), 0);

    // A card opens the crafting screen on its sub-category, the first row selected.
    screen->m_ListOfSelectSlot[0]->OnTouch();
    Frame();
    Combination* crafting = Get<Combination>();
    ASSERT_NE(crafting, nullptr);
    EXPECT_EQ(crafting->MainGroup(), 3);
    EXPECT_EQ(crafting->SubGroup(), 1);
    ASSERT_NE(crafting->CurrentSelectData(), nullptr);
    EXPECT_EQ(crafting->CurrentSelectData()->tid, kCHIPSET_MATERIAL);
    EXPECT_EQ(crafting->m_TextOfSubCategory->GetText(), Text(60034));
}

TEST_F(CombinationTest, ThePanelAllowsWhatTheMaterialsAllowAndLocksWhatTheyDoNot) {
    // Most is the smaller of A / 3 and B / 1 and leaves gold out. MakeLocked is set by missing
    // materials or missing gold, CostShort by gold alone, judged at a quantity of 1.
    struct Case {
        const char* Name;
        int A, B, Gold;
        int Most;
        float SliderMax;
        bool MakeLocked;
        bool CostShort;
    };
    // Row by row: min(6/3, 2) = 2, min(2/3, 5) = 0, min(3/3, 9) = 1, and again 2 for the last,
    // where 700 gold is below the 800 for one make. With a maximum below 2 the slider ends at
    // 1.01, so its range from 1 is not empty.
    const Case cases[] = {
        {"both suffice twice", 6, 2, 5000, 2, 2, false, false},
        {"one material short", 2, 5, 5000, 0, 1.01f, true, false},
        {"once only", 3, 9, 5000, 1, 1.01f, false, false},
        {"materials suffice, gold short", 6, 2, 700, 2, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Hold(c.A, c.B, c.Gold);
        Combination* screen = OpenCrafting();
        CombinationRightTab* tab = Panel(screen);
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(tab->Data(), nullptr);
        EXPECT_EQ(tab->Data()->Index, kCHIPSET_MATERIAL);
        EXPECT_EQ(tab->GetMaxMakeQty(), c.Most);
        EXPECT_EQ(tab->MakeQty(), 1);
        EXPECT_FLOAT_EQ(tab->m_SliderOfMake->MinValue(), 1);
        EXPECT_FLOAT_EQ(tab->m_SliderOfMake->MaxValue(), c.SliderMax);
        // The label shows 1 even when nothing can be made, matching the quantity, which does not
        // drop below 1.
        EXPECT_EQ(tab->m_TextOfMaximumQty->GetText(), std::to_string(std::max(c.Most, 1)));
        EXPECT_EQ(Active(tab->m_ObjectOfMakeLock), c.MakeLocked);
        EXPECT_TRUE(SameColor(tab->m_TextOfCost->GetColor(), c.CostShort ? "D93131" : "FFFFFF"));
        EXPECT_EQ(tab->m_TextOfCost->GetText(), std::to_string(kCOST));
        EXPECT_EQ(tab->m_TextOfItemQty->GetText(), Formatted(350023, {0}));
        InventoryItemSlot* a = Material(tab, kA);
        ASSERT_NE(a, nullptr);
        // The text template depends on whether the stock covers the need: 2 held against 3 needed
        // takes 311007, while 6 against 3 takes 51100.
        EXPECT_EQ(a->Text(), Formatted(c.A < 3 ? 311007 : 51100, {c.A, 3}));

        // Up to the maximum: plus and maximum lock there, minimum and minus below 2.
        tab->OnTouchMaximum();
        // The quantity reached after touching maximum. With Most at 0 it remains 1, so minus is
        // locked as well.
        const int top = std::max(1, c.Most);
        EXPECT_EQ(tab->MakeQty(), c.Most >= 1 ? c.Most : 1) << "the maximum is locked with nothing to make";
        EXPECT_TRUE(Active(tab->m_ObjectOfPlusLock));
        EXPECT_TRUE(Active(tab->m_ObjectOfMaximumLock));
        EXPECT_EQ(Active(tab->m_ObjectOfMinusLock), top < 2);
        tab->OnTouchPlus();
        EXPECT_EQ(tab->MakeQty(), top) << "plus is locked at the maximum";
        // At a quantity of 2 the needs double to 6 and 2, and the cost to 1600. The last row
        // passes here too, since short gold locks making but not choosing a quantity.
        if (c.Most == 2) {
            EXPECT_EQ(Material(tab, kA)->Text(), Formatted(51100, {c.A, 6}));
            EXPECT_EQ(Count(Material(tab, kA)), 6);
            EXPECT_EQ(Material(tab, kB)->Text(), Formatted(51100, {c.B, 2}));
            EXPECT_EQ(tab->m_TextOfMakeQty->GetText(), Formatted(325031, {2}));
            EXPECT_EQ(tab->m_TextOfCost->GetText(), std::to_string(2 * kCOST));
            tab->OnTouchMinus();
            EXPECT_EQ(tab->MakeQty(), 1);
            EXPECT_TRUE(Active(tab->m_ObjectOfMinusLock));
            EXPECT_TRUE(Active(tab->m_ObjectOfMinimumLock));
        }
        // The opener reuses an existing screen, so this one is destroyed to let the next row start
        // on a new panel with its own holdings.
        UIInstanceManager::Instance()->Destroy<Combination>();
        Frame();
    }
}

TEST_F(CombinationTest, TheSliderRoundsHalvesToTheEvenNeighbour) {
    // 30 / 3 and 10 / 1 both give 10, and 100000 gold covers the 8000 for all ten, so every
    // dragged value below lies within the range.
    Hold(30, 10, 100000);
    CombinationRightTab* tab = Panel(OpenCrafting());
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->GetMaxMakeQty(), 10);
    // 2.5 going to 2 is the telling case, as rounding halves up would give 3; 3.5 goes to 4 either
    // way. 4.4 and 4.6 show ordinary rounding to the nearest.
    for (const auto& [dragged, qty] : std::vector<std::pair<float, int>>{{2.5f, 2}, {3.5f, 4}, {4.4f, 4}, {4.6f, 5}}) {
        tab->m_SliderOfMake->SetValue(dragged);
        EXPECT_EQ(tab->MakeQty(), qty) << dragged;
        // The panel writes the rounded quantity back, so the handle snaps to a whole number
        // instead of resting where it was dragged.
        EXPECT_FLOAT_EQ(tab->m_SliderOfMake->Value(), static_cast<float>(qty));
    }
}

TEST_F(CombinationTest, MakingShowsTheRewardAndKeepsTheMadeItemSelectedWithItsNewCount) {
    // Exactly enough materials for two, with 2000 gold to pay 1600, so the reply below leaves 400.
    Hold(6, 2, 2000);
    Combination* screen = OpenCrafting();
    CombinationRightTab* tab = Panel(screen);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Count(Cell(screen, std::to_string(kCHIPSET_MATERIAL))), 0) << "not held: a zero-count record";
    tab->OnTouchMaximum();
    tab->OnTouchMake();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending().front()), "/api/v1/item/make");
    EXPECT_EQ(Body(Pending().front())["makeItemId"].AsInt(), kCHIPSET_MATERIAL);
    EXPECT_EQ(Body(Pending().front())["count"].AsInt(), 2);
    // The itemList counts are new totals, not differences: 6 - 2 x 3 = 0, 2 - 2 x 1 = 0 and 2000 -
    // 2 x 800 = 400. The getItem part names what was gained.
    Answer(R"({"itemList":[{"tid":120114,"count":2},{"tid":120105,"count":0},{"tid":120201,"count":0},{"tid":1001001,"count":400}],
               "getItem":{"rewardType":3,"tid":120114,"count":2}})");
    Frame();
    CommonRewardPopup* reward = Get<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetItemName(kCHIPSET_MATERIAL)));
    // The selection has to survive the refresh of the list, with the count taken from the merged
    // record and not from the old zero-count one.
    ASSERT_NE(screen->CurrentSelectData(), nullptr);
    EXPECT_EQ(screen->CurrentSelectData()->tid, kCHIPSET_MATERIAL);
    EXPECT_EQ(screen->CurrentSelectData()->count, 2);
    InventoryItemSlot* made = Cell(screen, std::to_string(kCHIPSET_MATERIAL));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Count(made), 2);
    EXPECT_TRUE(made->IsSelect());
    EXPECT_EQ(tab->MakeQty(), 1);
    EXPECT_EQ(tab->m_TextOfItemQty->GetText(), Formatted(350023, {2}));
    EXPECT_TRUE(Active(tab->m_ObjectOfMakeLock)) << "the materials are spent";

    // Locked: a refusal sound, no request.
    tab->OnTouchMake();
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(PlayingUISound(), CombinationRightTab::kSOUND_REFUSED);
}

TEST_F(CombinationTest, MakingRaisesTheAppEventOfTheMadeItemsType) {
    // Material is the item stocked so that the recipe of Main and Sub can be made at least once.
    struct Case {
        int Main, Sub;
        int Material;
        const char* Event;   // empty: none
    };
    const Case cases[] = {
        {1, 3, 120103, "MIX_LV_ESPER_CORE"},   // 120106, an esper promotion material
        {2, 2, 120104, "MIX_LV_GUIDE_CORE"},   // 120107, a guide promotion material
        {1, 1, 120103, ""},                    // 120108, esper experience
    };
    AppEventManager::SetRecording(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Main * 10 + c.Sub);
        Item(c.Material, 30);
        Item(kGOLD, 100000);
        // Cleared before the screen opens, so an event from an earlier row cannot count here, and
        // one raised merely by opening would fail the row that expects none.
        AppEventManager::ClearBuiltEvents();
        CombinationRightTab* tab = Panel(OpenCrafting(c.Main, c.Sub));
        ASSERT_NE(tab, nullptr);
        tab->OnTouchMake();
        ASSERT_EQ(Pending().size(), 1u);
        // Read while the request is still pending: the event is raised by the touch, without
        // waiting for the server's reply.
        const std::vector<std::string>& events = AppEventManager::BuiltEvents();
        if (*c.Event) {
            EXPECT_EQ(std::count(events.begin(), events.end(), c.Event), 1);
        } else {
            EXPECT_TRUE(events.empty());
        }
        // Refuses the make. This empties Pending, so the next row can again expect exactly one
        // request.
        Answer("", true);
        UIInstanceManager::Instance()->Destroy<Combination>();
        Frame();
    }
}

TEST_F(CombinationTest, ARefusedMakeLeavesThePanelAsItWas) {
    Hold(6, 2, 2000);
    Combination* screen = OpenCrafting();
    CombinationRightTab* tab = Panel(screen);
    // Raises the quantity to 2, so that a panel left alone can be told from one refilled with its
    // starting quantity of 1.
    tab->OnTouchPlus();
    tab->OnTouchMake();
    ASSERT_EQ(Pending().size(), 1u);
    Answer("", true);
    Frame();
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(tab->MakeQty(), 2);
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kA), 6);
}

TEST_F(CombinationTest, BindingTheSelectedRowAgainRefillsThePanelWithOne) {
    Hold(30, 10, 100000);
    // Four held, so the count checked below can only come from the player's record and not from a
    // zero-count placeholder.
    Item(120108, 4);
    Combination* screen = OpenCrafting(1, 1);
    ASSERT_NE(screen->CurrentSelectData(), nullptr);
    EXPECT_EQ(screen->CurrentSelectData()->tid, 120108);
    EXPECT_EQ(screen->CurrentSelectData()->count, 4) << "the player's own record";
    // A touch selects another row of the list, and the list binds it again when shown again.
    screen->UpdateUI(3, 1);
    CombinationRightTab* tab = Panel(screen);
    InventoryItemSlot* row = Cell(screen, std::to_string(kCHIPSET_MATERIAL));
    ASSERT_NE(row, nullptr);
    // Selects the row by touch, which leaves the quantity at 1; the two plus touches then reach 3,
    // well under the maximum of 10.
    row->OnTouchSlot();
    tab->OnTouchPlus();
    tab->OnTouchPlus();
    EXPECT_EQ(tab->MakeQty(), 3);
    // Binds the visible rows again. Binding the selected one refills the panel, so the chosen 3
    // falls back to 1 while the selection itself stays.
    screen->m_Scroll->RefreshCells();
    EXPECT_EQ(tab->MakeQty(), 1);
    EXPECT_EQ(screen->CurrentSelectData()->tid, kCHIPSET_MATERIAL);
}

TEST_F(CombinationTest, OpenedOnAnItemTheScreenSelectsItInItsSubCategory) {
    // With a single argument UpdateUI takes an item id and finds the groups itself: 120109 is the
    // recipe of main 1, sub 2.
    PrefabCreator::CreateOrGetBundleSUI<Combination>([](Combination* screen) { screen->UpdateUI(120109); });
    Frame();
    Combination* screen = Get<Combination>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MainGroup(), 1);
    EXPECT_EQ(screen->SubGroup(), 2);
    ASSERT_NE(Panel(screen)->Data(), nullptr);
    EXPECT_EQ(Panel(screen)->Data()->Index, 120109);
    // No recipe: the screen stays as it was.
    screen->UpdateUI(999999);
    EXPECT_EQ(screen->SubGroup(), 2);
}

} // namespace

namespace {

TEST_F(CombinationTest, ShortcutsOpenTheCategoryScreenOrTheCraftingOfAnItem) {
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    // The manager is a singleton that may already have been initialized by an earlier test in the
    // same process.
    if (!shortcuts->IsInitialized()) shortcuts->Initialization();
    shortcuts->MoveToAcquireLocation(810000, {3});
    Frame();
    ASSERT_NE(Get<CombinationSelect>(), nullptr);
    EXPECT_EQ(Get<CombinationSelect>()->MainCategory(), 3);
    // Without a parameter the category falls back to the first. The screen is already open and
    // changes from 3 to 1 at once, so no frame is run before the check.
    shortcuts->MoveToAcquireLocation(800000, {});
    EXPECT_EQ(Get<CombinationSelect>()->MainCategory(), 1);
    // This shortcut takes an item id, not a category, and opens the crafting screen with that item
    // selected.
    shortcuts->MoveToAcquireLocation(820000, {120109});
    Frame();
    Combination* screen = Get<Combination>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->SubGroup(), 2);
    ASSERT_NE(screen->CurrentSelectData(), nullptr);
    EXPECT_EQ(screen->CurrentSelectData()->tid, 120109);
}

} // namespace
