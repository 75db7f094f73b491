/*
 * Checks the archive's character list and the menu that leads to it. A test sets what the user
 * owns, opens the list for a class, then works the bottom bar, the filter and sort popups, the
 * cells or the back button as a player would. Results are read twice where it matters: from the
 * popup's rows and from the live cells of its grid, which have to agree. The menu tests follow the
 * staggered show of the buttons, the reuse of open screens and the closing by Home. Ownership must
 * be set before the list is opened, since the order and the locks are drawn from it.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionCharacterList.h"
#include "client/features/collection/CollectionMenuFullPopup.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventorySortingPopup.h"

namespace {

using kCLASS = UserCharacterData::kCLASS;
using F = FilteringHelper::kFILTER_TYPE;

// The sample's espers in service: 10101 SSR Enforce Commando, 10102 SR Nature
// Commando, 10103 SR Mutation Taeul, 10104 R Damaged Daybreak, 10105 SSR
// Control NewTiger, 10106 R Distortion Wanderer, 10107 SR Handling Research.
// Guide groups 2101 (cards 20101 and 20106, Commando) to 2105 (Research).
class CollectionListTest : public PopupTest {
protected:
    // Both user containers are replaced by empty ones, so a test owns nothing until it calls Own
    // or OwnGuideCards. Those helpers dereference the containers without a check and rely on this.
    void SetUp() override {
        PopupTest::SetUp();
        InventorySortingPopup::RegisterTemplate();
        InventoryFilteringPopup::RegisterTemplate();
        RegisterCollectionScreenTemplates();
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().userState = std::make_shared<UserStateData>();
    }
    // The types are destroyed whether or not the test opened them, which also covers a test that
    // stopped at a failed ASSERT. The frame runs before the base fixture goes down.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<InventoryFilteringPopup>();
        UIInstanceManager::Instance()->Destroy<InventorySortingPopup>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
        UIInstanceManager::Instance()->Destroy<CollectionIllust>();
        UIInstanceManager::Instance()->Destroy<CollectionStory>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacterListPopup>();
        UIInstanceManager::Instance()->Destroy<CollectionMenuFullPopup>();
        Frame();
        PopupTest::TearDown();
    }

    // Adds to what is owned, keyed by tid; a repeated tid replaces the earlier entry. Only tid and
    // esperId are filled in, the other fields keep their defaults.
    static void Own(std::initializer_list<int> espers) {
        for (int tid : espers) {
            auto esper = std::make_shared<UserEsperData>();
            esper->tid = tid;
            esper->esperId = "e" + std::to_string(tid);
            (*User().esperList)[tid] = esper;
        }
    }
    // Replaces the whole card list, where Own adds to its map. It takes card ids such as 20106,
    // not group ids such as 2101.
    static void OwnGuideCards(std::vector<int> cards) { User().userState->getGuideTidList = std::move(cards); }

    // An open popup is reused and redrawn for the given class. A frame runs before the pointer is
    // returned, so callers can read the grid's cells at once.
    static CollectionCharacterListPopup* Open(kCLASS type) {
        PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterListPopup>(
            [type](CollectionCharacterListPopup* list) { list->UpdateUI(type); });
        Frame();
        return Get<CollectionCharacterListPopup>();
    }
    // The menu as the lobby's archive button opens it.
    static void OpenMenu() {
        // No frame runs here. The callers step it themselves, which lets the menu test expect
        // exactly one update.
        PrefabCreator::CreateOrGetBundleSUI<CollectionMenuFullPopup>([](CollectionMenuFullPopup* menu) { menu->UpdateUI(); });
    }
    // Reads the popup's rows in their current order, independent of which cells the grid has made.
    // Comparing it with CellIds shows that the grid follows the rows.
    static std::vector<int> Ids(const CollectionCharacterListPopup& list) {
        std::vector<int> ids;
        for (const CharacterData* row : list.Rows()) ids.push_back(row->Index);
        return ids;
    }
    // The rows the grid's live cells show, in order.
    static std::vector<int> CellIds(const CollectionCharacterListPopup& list) {
        // A live cell without the slot component, or whose slot has no data, is passed over.
        std::vector<int> ids;
        for (engine::SceneObject* cell : list.m_ScrollRect->LiveCells())
            if (auto* slot = cell->GetComponent<CollectionCharacterListSlot>(); slot && slot->Data()) ids.push_back(slot->Data()->Index);
        return ids;
    }
    // Index is an esper id or a guide group id, depending on the open tab. The result is null when
    // no live cell shows that row, so callers check it.
    static CollectionCharacterListSlot* Cell(const CollectionCharacterListPopup& list, int index) {
        for (engine::SceneObject* cell : list.m_ScrollRect->LiveCells())
            if (auto* slot = cell->GetComponent<CollectionCharacterListSlot>(); slot && slot->Data() && slot->Data()->Index == index)
                return slot;
        return nullptr;
    }
    // Chooses exactly these filters in the popup the bar opens and confirms them.
    static void ConfirmFilters(CollectionCharacterListPopup& list, const std::vector<F>& types) {
        // Clearing the popup first makes the given types the whole choice and not an addition to
        // the last one; an empty list confirms with nothing chosen. A failed ASSERT in here leaves
        // only this helper, and the calling test runs on.
        list.m_BottomTab->OnTouchFilter();
        Frame();
        InventoryFilteringPopup* popup = Get<InventoryFilteringPopup>();
        ASSERT_NE(popup, nullptr);
        popup->OnTouchDeSelectAll();
        for (F type : types) {
            // The popup is given a pointer to the entry in the rule's own data, so the loops bind
            // by reference. A type the tab does not offer leaves this null and fails the check
            // below.
            const FilteringData* choice = nullptr;
            for (const auto& [title, group] : *list.FilteringRule()->GetAllFilteringData())
                for (const FilteringData& data : group)
                    if (data.type == type) choice = &data;
            ASSERT_NE(choice, nullptr);
            popup->OnSlotSelectEvent(choice);
        }
        popup->OnTouchConfirm();
        Frame();
    }
    // The option is passed by number. For espers, option 1 gives the order by name.
    static void ConfirmSortOption(CollectionCharacterListPopup& list, int option) {
        list.m_BottomTab->OnTouchSort();
        Frame();
        InventorySortingPopup* popup = Get<InventorySortingPopup>();
        ASSERT_NE(popup, nullptr);
        popup->OnSlotSelectEvent(option);
        popup->OnTouchConfirm();
        Frame();
    }
    static std::string Label(const CollectionCharacterListPopup& list) { return list.m_BottomTab->m_TextOfSortingType->GetText(); }
};

// An esper has one grade, so SSR together with SR leaves nobody. SSR with Commando leaves 10101
// alone: 10102 is Commando but SR, and 10105 is SSR but NewTiger. For guides, Commando or Taeul is
// enough, which gives 2101 and 2102.
TEST_F(CollectionListTest, FiltersNarrowTheListAsTheirTabSays) {
    struct Case {
        kCLASS tab;
        std::vector<F> filters;
        std::vector<int> expected;
    };
    // Espers must pass every choice, even two of one group; guides any team chosen.
    const std::vector<Case> cases{
        {kCLASS::Esper, {F::GRADE_SSR, F::GRADE_SR}, {}},
        {kCLASS::Esper, {F::GRADE_SSR, F::TEAM_COMMANDO}, {10101}},
        {kCLASS::Esper, {F::TEAM_TAEUL}, {10103}},
        {kCLASS::Esper, {F::ELEMENTAL_NATURE, F::GRADE_SR}, {10102}},
        {kCLASS::Guide, {F::TEAM_COMMANDO, F::TEAM_TAEUL}, {2101, 2102}},
        {kCLASS::Guide, {F::TEAM_RESEARCH}, {2105}},
    };
    for (const Case& c : cases) {
        CollectionCharacterListPopup* list = Open(c.tab);
        ASSERT_NE(list, nullptr);
        // Kept in its displayed order, so the check after clearing the filters covers the order as
        // well as the members.
        const std::vector<int> all = Ids(*list);
        ConfirmFilters(*list, c.filters);
        std::vector<int> ids = Ids(*list);
        // Order is not the point here, so the ids are sorted to match the ascending expected
        // lists.
        std::sort(ids.begin(), ids.end());
        // The loop variable is a reference into the vector, so the address difference is the case
        // number.
        EXPECT_EQ(ids, c.expected) << "case " << (&c - cases.data());
        EXPECT_EQ(CellIds(*list).size(), c.expected.size());
        // Confirming no choice shows the whole list again.
        ConfirmFilters(*list, {});
        EXPECT_EQ(Ids(*list), all);
        // Without this, the next Open would reuse the popup along with any state left in it.
        UIInstanceManager::Instance()->Destroy<CollectionCharacterListPopup>();
        Frame();
    }
}

TEST_F(CollectionListTest, EsperOptionsOrderOwnedFirstThenTheirKeys) {
    // 10104 is grade R and leads only because it is owned. The others follow as SSR 10101, 10105,
    // then SR 10103, 10102, 10107, then R 10106, with the element settling equal grades.
    Own({10104});
    CollectionCharacterListPopup* list = Open(kCLASS::Esper);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Label(*list), TextManager::Instance()->GetBundleText(51202));
    // Owned, then grade (highest first), then element.
    EXPECT_EQ(Ids(*list), (std::vector<int>{10104, 10101, 10105, 10103, 10102, 10107, 10106}));
    EXPECT_EQ(CellIds(*list), Ids(*list));

    ConfirmSortOption(*list, 1);
    EXPECT_EQ(Label(*list), TextManager::Instance()->GetBundleText(51204));
    std::vector<std::string> names;
    for (const CharacterData* row : list->Rows()) names.push_back(TextManager::Instance()->GetBundleText(row->Name_DESC));
    EXPECT_EQ(list->Rows().front()->Index, 10104);
    // The owned esper stays first whatever its name, so the check starts at the second entry.
    // Names are compared by the locale's collation, not byte by byte.
    EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end(), [](const std::string& a, const std::string& b) {
        return SortValue::Compare(SortValue::Text(a), SortValue::Text(b), SortingHelper::CollationLocale()) < 0;
    }));
    // All seven espers must still be there after the new sort.
    EXPECT_EQ(names.size(), 7u);
}

TEST_F(CollectionListTest, TheGuideOrderIsFixedAndAGroupIsOwnedByAnyOfItsCards) {
    // 20106 is the second card of group 2101.
    OwnGuideCards({20106, 20104});
    CollectionCharacterListPopup* list = Open(kCLASS::Guide);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Label(*list), TextManager::Instance()->GetBundleText(51204));
    const std::vector<int> ids = Ids(*list);
    // This has to stop the test on failure, because the checks below index the list and step two
    // places into it.
    ASSERT_EQ(ids.size(), 5u);
    auto nameOf = [](int group) { return TextManager::Instance()->GetBundleText(TableManager::Instance()->GetCharacterData(group)->Name_DESC); };
    auto before = [](const std::string& a, const std::string& b) {
        return SortValue::Compare(SortValue::Text(a), SortValue::Text(b), SortingHelper::CollationLocale()) < 0;
    };
    // The two owned groups lead, each block by name.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.begin() + 2), (std::set<int>{2101, 2104}));
    EXPECT_TRUE(before(nameOf(ids[0]), nameOf(ids[1])));
    // Starting at 3 compares entries 2 with 3 and 3 with 4. The pair 1 and 2 is left out because
    // it crosses from the owned block to the rest, where the names may start over.
    for (size_t i = 3; i < ids.size(); ++i) EXPECT_TRUE(before(nameOf(ids[i - 1]), nameOf(ids[i])));

    // 2101 counts as owned through card 20106 alone, although its first card 20101 is lacking.
    CollectionCharacterListSlot* owned = Cell(*list, 2101);
    CollectionCharacterListSlot* lacked = Cell(*list, 2102);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(lacked, nullptr);
    EXPECT_FALSE(owned->IsLocked());
    EXPECT_TRUE(lacked->IsLocked());
    // Guides show no grade and no element.
    EXPECT_FALSE(owned->m_ObjectOfGrade->ActiveSelf());
    EXPECT_FALSE(owned->m_ObjectOfElemental->ActiveSelf());
}

TEST_F(CollectionListTest, ReversingKeepsOwnedFirstAndTurnsTheArrow) {
    // With two espers owned, both blocks can be seen to turn: 10102, 10104 becomes 10104, 10102,
    // and the five others run backwards among themselves. Reversing the list as a whole would put
    // the owned ones last.
    Own({10104, 10102});
    CollectionCharacterListPopup* list = Open(kCLASS::Esper);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Ids(*list), (std::vector<int>{10102, 10104, 10101, 10105, 10103, 10107, 10106}));
    EXPECT_NEAR(list->m_BottomTab->OrderAngle(), CollectionCharacterListBottomTab::kORDER_NORMAL, 0.01f);

    list->m_BottomTab->OnTouchOrder();
    EXPECT_TRUE(list->IsOrderReverse());
    // The arrow stands at kORDER_NORMAL in the default order and at zero when reversed.
    EXPECT_EQ(list->m_BottomTab->OrderAngle(), 0.0f);
    EXPECT_EQ(Ids(*list), (std::vector<int>{10104, 10102, 10106, 10107, 10103, 10105, 10101}));
    EXPECT_EQ(CellIds(*list), Ids(*list));

    // A second touch must bring back the exact first order, not just clear the flag.
    list->m_BottomTab->OnTouchOrder();
    EXPECT_FALSE(list->IsOrderReverse());
    EXPECT_EQ(Ids(*list), (std::vector<int>{10102, 10104, 10101, 10105, 10103, 10107, 10106}));
}

TEST_F(CollectionListTest, CellsShowGradeColoursAndOwnership) {
    // Owning one esper gives the loop below one open cell and one locked cell.
    Own({10101});
    CollectionCharacterListPopup* list = Open(kCLASS::Esper);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_TextOfTitle->GetText(), TextManager::Instance()->GetBundleText(CollectionCharacterListPopup::kESPER_STRING));
    struct Case {
        int index;
        bool locked;
    };
    for (const Case& c : {Case{10101, false}, Case{10104, true}}) {
        CollectionCharacterListSlot* slot = Cell(*list, c.index);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->IsLocked(), c.locked);
        EXPECT_TRUE(slot->m_ObjectOfGrade->ActiveSelf());
        EXPECT_TRUE(slot->m_ObjectOfElemental->ActiveSelf());
        // The grade yields two colours: the first goes into the slot's gradient, the second tints
        // the decoration images.
        const auto [first, second] = ColorHelper::GradeToSlotColor(TableManager::Instance()->GetActorData(c.index)->Grade);
        EXPECT_EQ(slot->m_GradientOfSlot->ColorA, first.ToColor());
        // With no images the loop below would pass without checking anything.
        ASSERT_FALSE(slot->m_ListOfDecoImage.empty());
        for (const auto& deco : slot->m_ListOfDecoImage) {
            // The images keep an alpha of 76 / 255, about 0.298, and take the red value of the
            // second colour.
            EXPECT_FLOAT_EQ(deco->GetColor().a, 76.0f / 255.0f);
            EXPECT_FLOAT_EQ(deco->GetColor().r, second.ToColor().r);
        }
    }
    // A tap opens the viewer on that row.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(Cell(*list, 10104)->GetSceneObject())));
    Frame();
    CollectionCharacter* viewer = Get<CollectionCharacter>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->Data(), nullptr);
    // 10104 is not owned here, so this also shows that a locked row can be opened.
    EXPECT_EQ(viewer->Data()->Index, 10104);
}

TEST_F(CollectionListTest, AnotherClassShowsTheGuideTitleAndNoCells) {
    // None is neither tab: the title falls back to the guide text, while the rows stay empty.
    CollectionCharacterListPopup* list = Open(kCLASS::None);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_TextOfTitle->GetText(), TextManager::Instance()->GetBundleText(CollectionCharacterListPopup::kGUIDE_STRING));
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_TRUE(list->m_ScrollRect->LiveCells().empty());
}

TEST_F(CollectionListTest, ClosingPlaysTheHideClipThenDestroys) {
    CollectionCharacterListPopup* list = Open(kCLASS::Esper);
    ASSERT_NE(list, nullptr);
    // Back only starts the closing. The popup still exists but stops blocking raycasts while its
    // hide clip plays.
    ASSERT_TRUE(engine::InputDriver::PressBack());
    ASSERT_NE(Get<CollectionCharacterListPopup>(), nullptr);
    EXPECT_FALSE(list->m_RootCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(list->m_RootAnimation->IsPlaying(list->m_AnimationNameHide));
    // This time has to cover the whole hide clip; a longer clip would need a longer run for the
    // last check to hold.
    Run(0.5f);
    EXPECT_EQ(Get<CollectionCharacterListPopup>(), nullptr);
}

// ---- Menu ----------------------------------------------------------------------

TEST_F(CollectionListTest, MenuButtonsAppearOneByOneAndReuseOpenScreens) {
    OpenMenu();
    Frame();
    CollectionMenuFullPopup* menu = Get<CollectionMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->m_ListOfButton.size(), 4u);
    EXPECT_EQ(menu->Updates(), 1);
    // Before the show clip's event no button plays; then they start one interval apart.
    auto playing = [menu] {
        int count = 0;
        for (const auto& b : menu->m_ListOfButton)
            if (b->m_RootAnimation->IsPlaying(b->m_AnimationNameShow)) ++count;
        return count;
    };
    EXPECT_EQ(playing(), 0);
    // The wait must reach the show clip's event yet end before the second button starts, so the
    // count of one depends on the clip and on m_SlotBySlotInterval.
    Run(0.12f);
    EXPECT_EQ(playing(), 1);
    Run(menu->m_SlotBySlotInterval * 2);
    // A lower bound is used because the number still playing depends on how long a button's clip
    // runs.
    EXPECT_GE(playing(), 2);

    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(menu->m_ListOfButton[0]->GetSceneObject())));
    Frame();
    CollectionCharacterListPopup* list = Get<CollectionCharacterListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TabType(), kCLASS::Esper);
    // The list is already open on the esper tab. The same instance must switch to guides, so the
    // pointer is compared as well as the tab.
    menu->SlotTouchEvent(CollectionMenuFullPopup::kTAB_TYPE::Guide);
    Frame();
    EXPECT_EQ(Get<CollectionCharacterListPopup>(), list);
    EXPECT_EQ(list->TabType(), kCLASS::Guide);

    // The second call comes before a frame has run, and the screen must still end up on its
    // Chapter tab with rows in it.
    menu->SlotTouchEvent(CollectionMenuFullPopup::kTAB_TYPE::Illust);
    menu->SlotTouchEvent(CollectionMenuFullPopup::kTAB_TYPE::Illust);
    Frame();
    CollectionIllust* illust = Get<CollectionIllust>();
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(illust->TabType(), CollectionIllust::kTAB_TYPE::Chapter);
    EXPECT_FALSE(illust->IsLobby());
    EXPECT_FALSE(illust->Rows().empty());
    menu->SlotTouchEvent(CollectionMenuFullPopup::kTAB_TYPE::Story);
    Frame();
    ASSERT_NE(Get<CollectionStory>(), nullptr);
    EXPECT_EQ(Get<CollectionStory>()->TabType(), CollectionStory::kTAB_TYPE::MainStory);
}

TEST_F(CollectionListTest, MenuHomeClosesEveryArchiveScreen) {
    OpenMenu();
    Frame();
    CollectionMenuFullPopup* menu = Get<CollectionMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    // A list is opened from the menu first, so that Home has another archive screen to close.
    menu->SlotTouchEvent(CollectionMenuFullPopup::kTAB_TYPE::Esper);
    Frame();
    ASSERT_NE(Get<CollectionCharacterListPopup>(), nullptr);
    // The menu is in its closing state at once, with raycasts off and the hide clip playing. That
    // both screens are gone is checked only after time has run.
    menu->OnTouchHome();
    EXPECT_TRUE(menu->IsClosing());
    EXPECT_FALSE(menu->m_RootCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(menu->m_RootAnimation->IsPlaying(menu->m_AnimationNameHide));
    Run(0.5f);
    EXPECT_EQ(Get<CollectionMenuFullPopup>(), nullptr);
    EXPECT_EQ(Get<CollectionCharacterListPopup>(), nullptr);
}

} // namespace
