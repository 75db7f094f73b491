/*
 * Drives the inventory screen by its tabs, slots, filter, order button and page buttons, and
 * checks the list, the selected cell and the page on the right. A tab touch rebuilds the list and
 * selects its first record, and that record's kind decides the page. Several tests change a stored
 * record directly and then check which event makes the screen read it again: a server answer, a
 * closed popup or a notice. Requests are held where the state before the answer matters.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "InventoryFixture.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/features/inventory/InventoryPages.h"
#include "client/lobby/LobbyUI.h"

namespace {

using kTAB = Inventory::kTAB_TYPE;

class InventoryScreenTest : public InventoryTest {
protected:
    // Returns a set, for checks where order does not matter. It hides the fixture's Listed, which
    // looks up one record, so the tests below write InventoryTest::Listed for that one.
    static std::set<std::string> Listed(const Inventory* screen) {
        const std::vector<std::string> ids = Ids(screen->ListedItems());
        return {ids.begin(), ids.end()};
    }
    static bool BarShown(const Inventory* screen) { return screen->m_BottomTab->GetSceneObject()->ActiveSelf(); }
    static bool NoneShown(const Inventory* screen) { return Active(screen->m_ObjectOfNone); }
    static bool PageShown(const Inventory* screen) { return Active(screen->m_ObjectOfPage.front()); }
    // Builds a selection from the screen's own filter options by collecting those of one type. It
    // stores pointers into the rule's data and no copies, so it must be used while that data is in
    // place. A type the current tab does not offer gives an empty selection.
    static std::shared_ptr<const FilteringSelection> Choose(const Inventory* screen, FilteringHelper::kFILTER_TYPE type) {
        auto selection = std::make_shared<FilteringSelection>();
        for (const auto& [title, group] : *screen->FilteringRule()->GetAllFilteringData())
            for (const FilteringData& option : group)
                if (option.type == type) selection->push_back(&option);
        return selection;
    }
};

TEST_F(InventoryScreenTest, EachTabListsItsRecordsAndPicksThePageByKind) {
    // The counts of 0 show the difference between the tabs: a material stays listed with none
    // left, a consumable does not. The currency is listed among the consumables.
    Item(120104, 0);     // material, none left
    Item(120113, 5);     // material
    Item(1402001, 2);    // consumable
    Item(8001001, 0);    // consumable, none left
    Item(1001001, 100);  // currency
    Guide("g1", 20101);
    Chipset("c1", 40101, 1);
    Inventory* screen = OpenInventory();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->GetSceneObject()->ActiveSelf());

    const struct {
        kTAB Tab;
        std::set<std::string> Ids;
    } tabs[] = {
        {kTAB::Material, {"120104", "120113"}},
        {kTAB::Consumable, {"1402001", "1001001"}},
        {kTAB::Guide, {"g1"}},
        {kTAB::Chipset, {"c1"}},
    };
    for (const auto& c : tabs) {
        SCOPED_TRACE(static_cast<int>(c.Tab));
        // The tab is changed by touching its slot, so the slot's own state, the list and the bars
        // are checked as one chain.
        screen->m_LeftTab->Slot(c.Tab)->OnTouch();
        EXPECT_EQ(screen->CurrentTab(), c.Tab);
        EXPECT_TRUE(screen->m_LeftTab->Slot(c.Tab)->IsOn());
        EXPECT_EQ(Listed(screen), c.Ids);
        // The first record is the selection, framed in its cell.
        ASSERT_NE(screen->CurrentSelectData(), nullptr);
        EXPECT_EQ(Id(*screen->CurrentSelectData()), Ids(screen->ListedItems()).front());
        InventoryItemSlot* first = Cell(screen, Id(*screen->CurrentSelectData()));
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(Active(first->m_ObjectOfSelect));
        EXPECT_EQ(Active(screen->m_ObjectOfRuneToggle), c.Tab == kTAB::Chipset);
        // Guides and chipsets are the tabs with a decomposition button and an amount text; the
        // other two show the assets bar in the same place.
        const bool counted = c.Tab == kTAB::Guide || c.Tab == kTAB::Chipset;
        EXPECT_EQ(screen->m_BottomTab->IsShown(InventoryBottomTab::kBUTTON_TYPE::Decomposition), counted);
        EXPECT_EQ(Active(screen->m_TopTab->m_ObjectOfTopAmounText), counted);
        EXPECT_EQ(Active(screen->m_TopTab->m_ObjectOfTopAssetsBar), !counted);
    }
    const ConfigData* config = nullptr;
    // The loop ended on the chipset tab, so the bar now shows the chipset amount: one held,
    // against the limit from the config.
    EXPECT_EQ(screen->m_TopTab->m_TextOfAmountType->GetText(), Text(300019));
    EXPECT_EQ(screen->m_TopTab->m_TextOfAmountValue->GetText(), Formatted(51100, {1, TableManager::Instance()->ChipsetMaxStack(config)}));

    // Pages: a currency shows the consumable page without its use button, a consumable with it.
    screen->m_LeftTab->Slot(kTAB::Consumable)->OnTouch();
    InventoryRightTab* right = screen->m_RightTab.Get();
    // Both records share one page object, so the button has to be switched on and off for each
    // record. The currency comes first and the consumable second, which shows that the button
    // returns after being hidden.
    for (const auto& [id, button] : std::vector<std::pair<std::string, bool>>{{"1001001", false}, {"1402001", true}}) {
        screen->OnSlotTouchEvent(InventoryTest::Listed(screen, id));
        EXPECT_EQ(right->CurrentPage(), right->m_ConsumablePage.Get()) << id;
        EXPECT_EQ(Active(right->m_ConsumablePage->m_ItemButton.m_ObjectOfButton), button) << id;
        EXPECT_TRUE(Active(Cell(screen, id)->m_ObjectOfSelect));
    }
    screen->m_LeftTab->Slot(kTAB::Material)->OnTouch();
    EXPECT_EQ(right->CurrentPage(), right->m_MaterialPage.Get());
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    EXPECT_EQ(right->CurrentPage(), right->m_GuidePage.Get());
}

TEST_F(InventoryScreenTest, AnEmptyTabHidesTheBarButAFilterThatEmptiesTheListKeepsIt) {
    Inventory* screen = OpenInventory();
    ASSERT_NE(screen, nullptr);
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    EXPECT_TRUE(screen->ListedItems().empty());
    EXPECT_TRUE(NoneShown(screen));
    EXPECT_FALSE(PageShown(screen));
    EXPECT_FALSE(BarShown(screen));

    // The guide is added while its tab is open. The list is read again at the next filter event,
    // which finds one guide before filtering and none of grade R after it.
    Guide("g1", 20101);  // SSR only
    screen->OnFilterEvent(Choose(screen, FilteringHelper::kFILTER_TYPE::GRADE_R));
    EXPECT_TRUE(screen->ListedItems().empty());
    EXPECT_TRUE(NoneShown(screen));
    EXPECT_FALSE(PageShown(screen));
    EXPECT_TRUE(BarShown(screen)) << "the tab has a record before filtering";

    // Filtering the same tab by the guide's own grade brings back the list and the page, so the
    // empty result above came from the filter and not from a stale list.
    screen->OnFilterEvent(Choose(screen, FilteringHelper::kFILTER_TYPE::GRADE_SSR));
    EXPECT_EQ(Ids(screen->ListedItems()), std::vector<std::string>{"g1"});
    EXPECT_FALSE(NoneShown(screen));
    EXPECT_TRUE(PageShown(screen));

    // Another tab starts without filters; coming back too.
    screen->m_LeftTab->Slot(kTAB::Material)->OnTouch();
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    // A tab change drops the filter itself and not just its effect on the list, so there is no
    // current filter data left.
    EXPECT_EQ(screen->FilteringRule()->GetCurrentFilteringData(), nullptr);
}

TEST_F(InventoryScreenTest, ReversingTurnsTheWholeSortedListAndATabChangeUndoesIt) {
    // Same tid, different levels, added in an order that is not sorted by level. The test does not
    // say which order is right; it takes the screen's own order as the base to compare with.
    for (const auto& [id, level] : std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 30}, {"c", 12}, {"d", 1}}) Guide(id, 20102, level);
    Inventory* screen = OpenInventory();
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    const std::vector<std::string> sorted = Ids(screen->ListedItems());
    ASSERT_EQ(sorted.size(), 4u);
    screen->m_BottomTab->OnTouchOrder();
    std::vector<std::string> reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Ids(screen->ListedItems()), reversed);
    // The order icon turns with the list: 0 degrees when reversed, 180 in the normal order that a
    // tab change restores.
    EXPECT_FLOAT_EQ(screen->m_BottomTab->m_ImageOfOrder->GetTransform()->LocalEulerAngles().z, 0);
    screen->m_LeftTab->Slot(kTAB::Chipset)->OnTouch();
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    EXPECT_EQ(Ids(screen->ListedItems()), sorted);
    EXPECT_FLOAT_EQ(screen->m_BottomTab->m_ImageOfOrder->GetTransform()->LocalEulerAngles().z, 180);
}

TEST_F(InventoryScreenTest, ALockOnThePageRedrawsOnlyItsOwnCell) {
    m_Network.HoldRequests();
    std::shared_ptr<UserGuideData> first = Guide("a", 20101);
    std::shared_ptr<UserGuideData> second = Guide("b", 20102);
    Inventory* screen = OpenInventory();
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    screen->OnSlotTouchEvent(InventoryTest::Listed(screen, "a"));
    InventoryItemSlot* own = Cell(screen, "a");
    InventoryItemSlot* other = Cell(screen, "b");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(Active(own->m_ObjectOfLock));
    // Changed behind the screen's back: only a redraw of that cell would show it.
    second->isLock = true;

    // The lock goes to the guide "a", which the page is showing. The stored record changes at
    // once, while its cell changes with the answer.
    screen->m_RightTab->m_GuidePage->OnTouchItemLock();
    EXPECT_TRUE(first->isLock);
    EXPECT_FALSE(Active(own->m_ObjectOfLock)) << "the cell waits for the server";
    ASSERT_EQ(Pending().size(), 1u);
    Answer("{}");
    EXPECT_TRUE(Active(own->m_ObjectOfLock));
    // "b" has been locked in the data since before the request, so a redraw of the whole list
    // would show its lock here.
    EXPECT_FALSE(Active(other->m_ObjectOfLock));
}

TEST_F(InventoryScreenTest, ThePagesUpgradeButtonsOpenTheScreenTheirRecordsNeedAndRedrawOnClose) {
    GuideInformation::RegisterTemplate();
    // Promotion 0 caps the level at 20. A guide at 20 can go no further without promotion, while
    // one at 12 still has levels to gain.
    Guide("cap", 20101, 20, 0);    // at the first step's cap: promotion
    Guide("below", 20101, 12, 0);  // below it: level-up
    // The highest level comes from the config, so the second chipset sits exactly at the cap
    // whatever the table says.
    const int top = TableManager::Instance()->GetConfigData("Item_Chipset_MaxLevel")->ConfigValue[0].ToInt();
    Chipset("low", 40101, 3);
    Chipset("top", 40101, top);
    Inventory* screen = OpenInventory();
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    InventoryGuidePage* guidePage = screen->m_RightTab->m_GuidePage.Get();

    screen->OnSlotTouchEvent(InventoryTest::Listed(screen, "cap"));
    EXPECT_EQ(guidePage->m_GuideUpgradeButton.m_TextOfUpgradeButton->GetText(), Text(320007));
    guidePage->OnTouchUpgrade();
    Frame();
    ASSERT_NE(Get<GuideInformationPromotion>(), nullptr);
    EXPECT_EQ(Get<GuideInformation>(), nullptr);
    // The promotion happened elsewhere; closing the popup redraws the page from the stored guide.
    DataManager::Instance()->GetGuideData("cap")->promotion = 1;
    // The popup is destroyed from outside and not through its own buttons, so the redraw has to
    // follow from the closing itself.
    UIInstanceManager::Instance()->Destroy<GuideInformationPromotion>();
    Frame();
    EXPECT_EQ(guidePage->Data()->promotion, 1);
    // Promotion 1 raises the cap from 20 to 30, so the guide at level 20 can level up again and
    // the button text changes with it.
    EXPECT_EQ(guidePage->m_GuideUpgradeButton.m_TextOfUpgradeButton->GetText(), Text(311004));

    screen->OnSlotTouchEvent(InventoryTest::Listed(screen, "below"));
    guidePage->OnTouchUpgrade();
    Frame();
    ASSERT_NE(Get<GuideInformation>(), nullptr);
    EXPECT_EQ(Get<GuideInformation>()->TabType(), GuideInformation::kTAB_TYPE::Levelup);
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
    Frame();

    screen->m_LeftTab->Slot(kTAB::Chipset)->OnTouch();
    InventoryChipsetPage* chipsetPage = screen->m_RightTab->m_ChipsetPage.Get();
    // Below the highest level the button leads to the level-up tab, at the highest to the option
    // tab. The upgrade screen is destroyed after each pass, so the second one is opened anew and
    // must choose its own tab.
    for (const auto& [id, text, tab] : std::vector<std::tuple<std::string, int, ChipsetUpgrade::kTAB_TYPE>>{
             {"low", 359002, ChipsetUpgrade::kTAB_TYPE::Levelup}, {"top", 315021, ChipsetUpgrade::kTAB_TYPE::Option}}) {
        SCOPED_TRACE(id);
        screen->OnSlotTouchEvent(InventoryTest::Listed(screen, id));
        EXPECT_EQ(screen->m_RightTab->CurrentPage(), chipsetPage);
        EXPECT_EQ(chipsetPage->m_ButtonText->GetText(), Text(text));
        chipsetPage->OnTouchUpgrade();
        Frame();
        ChipsetUpgrade* upgrade = Get<ChipsetUpgrade>();
        ASSERT_NE(upgrade, nullptr);
        EXPECT_EQ(upgrade->TabType(), tab);
        EXPECT_EQ(upgrade->Data()->chipsetId, id);
        UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
        Frame();
    }
}

TEST_F(InventoryScreenTest, ShowKeepsATabChosenWhileHiddenAndElseOpensOnMaterials) {
    Guide("g1", 20101);
    Item(120104, 3);
    Inventory* screen = OpenInventory();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentTab(), kTAB::Material);
    screen->OnEscapeEvent();
    // Gives the closing time to finish; the screen has to be inactive before the next step, as the
    // test is about a tab chosen while it is hidden.
    Run(0.5f);
    ASSERT_FALSE(screen->GetSceneObject()->ActiveSelf());

    screen->UpdateUI(kTAB::Guide);  // as a shortcut does
    screen->Show();
    EXPECT_EQ(screen->CurrentTab(), kTAB::Guide);
    EXPECT_TRUE(screen->m_LeftTab->Slot(kTAB::Guide)->IsOn());
    EXPECT_TRUE(screen->m_BottomTab->IsShown(InventoryBottomTab::kBUTTON_TYPE::Decomposition));

    // This time no tab is chosen while the screen is hidden. It was last on guides, yet Show goes
    // back to materials, so a tab chosen while hidden counts for one opening.
    screen->OnEscapeEvent();
    Run(0.5f);
    screen->Show();
    EXPECT_EQ(screen->CurrentTab(), kTAB::Material);
    EXPECT_EQ(Ids(screen->ListedItems()), std::vector<std::string>{"120104"});
}

TEST_F(InventoryScreenTest, TheLobbysButtonShowsTheBagAlsoWhenItMustMakeIt) {
    Item(120104, 3);
    // The lobby is built by hand and OpenInventory is not used, so the bag does not exist when the
    // button is touched. The button must then both create it and show it, since a created bag
    // starts hidden.
    auto* lobby = engine::SceneObject::CreateUI("Lobby", engine::SceneObject::Find("UICanvas")->GetTransform())->AddComponent<LobbyUI>();
    ASSERT_EQ(Get<Inventory>(), nullptr);
    lobby->OnTouchInventory();
    Frame();
    ASSERT_NE(Get<Inventory>(), nullptr);
    EXPECT_TRUE(Get<Inventory>()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Ids(Get<Inventory>()->ListedItems()), std::vector<std::string>{"120104"});
}

TEST_F(InventoryScreenTest, TheGuideDetailReadsTheStoredGuideAndItsBackRedrawsThePage) {
    Guide("g", 20101, 12);
    Inventory* screen = OpenInventory();
    screen->m_LeftTab->Slot(kTAB::Guide)->OnTouch();
    InventoryGuidePage* page = screen->m_RightTab->m_GuidePage.Get();
    page->OnTouchDetail();
    Frame();
    InventoryGuideDetail* detail = Get<InventoryGuideDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->m_Center->Data(), nullptr);
    EXPECT_EQ(detail->m_Center->Data()->guideId, "g");
    // 12 is the guide's level and 20 its cap at promotion 0.
    EXPECT_EQ(detail->m_GuideLevel.m_TextOfLevel->GetText(), Formatted(359004, {12, 20}));
    // A level-up elsewhere: the detail reads it on notice, the page once the detail closes.
    DataManager::Instance()->GetGuideData("g")->level = 15;
    // The level changed in the stored guide without an event, so the notice is what makes the
    // detail read it again.
    UIInstanceManager::Instance()->Notify<InventoryGuideDetail>(InventoryGuideDetail::kNOTIFY::Refresh);
    EXPECT_EQ(detail->m_GuideLevel.m_TextOfLevel->GetText(), Formatted(359004, {15, 20}));
    detail->OnTouchBack();
    Frame();
    EXPECT_EQ(Get<InventoryGuideDetail>(), nullptr);
    // The page was drawn at level 12 and got no notice of its own; going back from the detail is
    // what brings it to 15.
    EXPECT_EQ(page->m_GuideLevelInfo.m_TextOfLevel->GetText(), Formatted(359004, {15, 20}));
}

} // namespace
