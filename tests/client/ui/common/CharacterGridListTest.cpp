/*
 * Drives the character picker popup through real taps and frames and checks the order, selection,
 * marks and covers of its cells. The fixture builds seven espers, stores them in the player's data
 * and hands the same records to UpdateList, which fills the grid. A test opens the popup under one
 * rule, gives it the list, shows it, then acts on it or on the sort popup it opens. Picks come
 * back through callbacks into m_Picked, and static events carry show, hide, back and selection to
 * subscribers. Frames must run between an action and the check of anything that is created,
 * destroyed or tweened.
 */
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "client/features/character/CharacterInformation.h"
#include "client/ui/common/TutorialButton.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/stage/StageScreens.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/InventorySortingPopup.h"

namespace {

using kRULE = CharacterInformation::kRULE;

// Sample espers (grade, element, team): 10101 (5, 1, 1), 10102 (4, 3, 1),
// 10103 (4, 2, 2), 10104 (3, 4, 3), 10105 (5, 5, 4), 10106 (3, 6, 5), 10107 (4, 7, 6).
class GridListTest : public PopupTest {
protected:
    // The base set-up runs first, since Esper below already writes into the player's data. The
    // templates are registered before a test creates a popup from them.
    void SetUp() override {
        PopupTest::SetUp();
        CharacterGridListPopup::RegisterTemplate();
        InventorySortingPopup::RegisterTemplate();
        RegisterStageScreenTemplates();
        // Listed out of order: the grid must put them in order itself.
        m_Espers = {Esper(10104, 50), Esper(10107, 40), Esper(10105, 5), Esper(10102, 40),
                    Esper(10101, 5),  Esper(10106, 30, true), Esper(10103, 10, true)};
    }
    // These events are static and outlive the popup, while the tests subscribe lambdas that hold
    // references to their own locals. Clearing them here keeps a later test from calling into a
    // finished one.
    void TearDown() override {
        CharacterGridListPopup::OnBack.Clear();
        CharacterGridListSlot::OnSelected.Clear();
        PopupTest::TearDown();
    }

    // Builds a record and also stores it in the player's esperList under its tid, so the list
    // given to the popup and the player's data share one object. A second call with the same tid
    // replaces the stored record, but a list that holds the earlier one keeps it.
    static std::shared_ptr<UserEsperData> Esper(int tid, int level, bool favorite = false) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = "e" + std::to_string(tid);
        esper->level = level;
        esper->isFavorite = favorite;
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*user.esperList)[tid] = esper;
        return esper;
    }
    // Initialises the popup inside the creation callback, then runs a frame before fetching it.
    // The slot action logs the picked index, or 0 for a null pick, so m_Picked shows both which
    // picks were raised and how many. The popup is returned without being shown or filled.
    CharacterGridListPopup* Open(kRULE rule) {
        PrefabCreator::CreateBundleSUI<CharacterGridListPopup>([this, rule](CharacterGridListPopup* popup) {
            popup->Initialze(rule);
            popup->m_SlotAction = [this](const ActorData* picked) { m_Picked.push_back(picked ? picked->Index : 0); };
        });
        Frame();
        return Get<CharacterGridListPopup>();
    }
    // Reads the esper indexes in displayed order, which lets a test compare the whole sort result
    // in one check.
    static std::vector<int> Order(const CharacterGridListPopup* popup) {
        std::vector<int> order;
        for (const CharacterGridListSlot* cell : popup->SlotsInOrder()) order.push_back(cell->EsperIndex());
        return order;
    }
    // Returns a list and not a single index, so two cells left on at once would show up as a
    // failure.
    static std::vector<int> OnCells(const CharacterGridListPopup* popup) {
        std::vector<int> on;
        for (const CharacterGridListSlot* cell : popup->SlotsInOrder())
            if (cell->IsOn()) on.push_back(cell->EsperIndex());
        return on;
    }
    // ASSERT macros need a void function, and a failure here leaves just this helper: the calling
    // test goes on and fails at its own checks.
    static void Tap(engine::SceneObject* target) { ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(target))); }
    static void TapChild(SUI* screen, const char* path) {
        engine::Transform* t = screen->CacheTransform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        Tap(t->GetSceneObject());
    }
    // The sort arrow's turn about z, in degrees: 0 for the normal order and 180 for the reversed
    // one.
    static float ReverseTurn(const CharacterGridListPopup* popup) {
        return popup->m_SortingReverseIcon->GetTransform()->LocalEulerAngles().z;
    }

    UserList<UserEsperData> m_Espers;
    std::vector<int> m_Picked;
};

// Favourites first; then grade (higher first), level (higher first), element ascending.
const std::vector<int> kBY_GRADE = {10103, 10106, 10101, 10105, 10102, 10107, 10104};
// Favourites first; then level, grade, element.
const std::vector<int> kBY_LEVEL = {10106, 10103, 10104, 10102, 10107, 10101, 10105};

// With equal grade and level the element decides: 10101 and 10105 are both grade 5 at level 5, so
// element 1 comes before element 5. Switching to level moves 10104 from last place to the first
// after the favourites, because its level 50 now outweighs its grade 3.
TEST_F(GridListTest, TheDefaultRuleSortsByItsFirstOptionAndTheSortPopupSwitchesToLevelFirst) {
    CharacterGridListPopup* popup = Open(kRULE::Default);
    ASSERT_NE(popup, nullptr);
    popup->UpdateList(m_Espers, std::nullopt);
    popup->Show();
    EXPECT_EQ(Order(popup), kBY_GRADE);
    EXPECT_EQ(popup->m_SortingButtonText->GetText(), "Grade");

    popup->OnTouchSortingPopup();
    Frame();
    InventorySortingPopup* sorting = Get<InventorySortingPopup>();
    ASSERT_NE(sorting, nullptr);
    ASSERT_EQ(sorting->Slots().size(), 2u);
    EXPECT_TRUE(sorting->Slots()[0]->IsOn()) << "the picker's option is marked";
    // A tap in the sort popup just marks the option there. The picker learns of it at confirm,
    // which is why the order is checked once between the two taps.
    Tap(sorting->Slots()[1]->GetSceneObject());
    EXPECT_EQ(Order(popup), kBY_GRADE) << "nothing changes before confirm";
    TapChild(sorting, "Window/ConfirmButton");
    Frame();
    EXPECT_EQ(Get<InventorySortingPopup>(), nullptr);
    EXPECT_EQ(popup->m_SortingButtonText->GetText(), "Level");
    EXPECT_EQ(popup->CurrentSortingType(), 1);
    EXPECT_EQ(Order(popup), kBY_LEVEL);
}

// The picker's options are built again while its sort popup is open (an opening
// that initialises it anew): the popup's choice still reaches the picker intact.
TEST_F(GridListTest, TheSortPopupsChoiceOutlivesAPickerWhoseOptionsWereRebuilt) {
    CharacterGridListPopup* popup = Open(kRULE::Default);
    ASSERT_NE(popup, nullptr);
    popup->UpdateList(m_Espers, std::nullopt);
    popup->Show();
    popup->OnTouchSortingPopup();
    Frame();
    InventorySortingPopup* sorting = Get<InventorySortingPopup>();
    ASSERT_NE(sorting, nullptr);
    Tap(sorting->Slots()[1]->GetSceneObject());
    // The choice is already marked but not yet confirmed. Going to another rule and back replaces
    // the Default options, so the confirm must not depend on the option objects the sort popup was
    // opened with.
    popup->Initialze(kRULE::Formation);
    popup->Initialze(kRULE::Default);
    TapChild(sorting, "Window/ConfirmButton");
    Frame();
    EXPECT_EQ(popup->m_SortingButtonText->GetText(), "Level");
    EXPECT_EQ(popup->CurrentSortingType(), 1);
    EXPECT_EQ(Order(popup), kBY_LEVEL);
}

TEST_F(GridListTest, WithoutTheirTextsTheOptionsAreToldApartByTheirKeys) {
    // This table has no texts for the two option titles, so both titles come out equal, as
    // asserted below. A match by title would find the first option each time and never reach level
    // order.
    LoadTexts({{1, "unrelated"}});
    CharacterGridListPopup* popup = Open(kRULE::Default);
    popup->UpdateList(m_Espers, std::nullopt);
    const auto& options = popup->SortingOptions(kRULE::Default);
    ASSERT_EQ(options.size(), 2u);
    ASSERT_EQ(options[0].title, options[1].title);
    popup->OnSortingSelect(options[1]);
    EXPECT_EQ(popup->CurrentSortingType(), 1);
    EXPECT_EQ(Order(popup), kBY_LEVEL);
    popup->OnSortingSelect(options[0]);
    EXPECT_EQ(popup->CurrentSortingType(), 0);
    EXPECT_EQ(Order(popup), kBY_GRADE);
}

// Reversing mirrors the whole list, favourites included: 10104 comes first and 10103 last. The
// flag, the cell order and the arrow have to change together, so all three are looked at.
TEST_F(GridListTest, ReverseIsUndoneByShowAndByEveryNewOption) {
    CharacterGridListPopup* popup = Open(kRULE::Default);
    popup->UpdateList(m_Espers, std::nullopt);
    popup->Show();
    const std::vector<int> reversed(kBY_GRADE.rbegin(), kBY_GRADE.rend());
    popup->OnTouchSortingReverse();
    EXPECT_EQ(Order(popup), reversed);
    EXPECT_FLOAT_EQ(ReverseTurn(popup), 180);

    popup->Hide();
    // Lets the closing tween end, so that the next Show starts from a fully closed popup.
    Run(0.5f);
    popup->Show();
    EXPECT_FALSE(popup->IsListReverse());
    EXPECT_EQ(Order(popup), kBY_GRADE);
    EXPECT_NEAR(ReverseTurn(popup), 0, 1e-3);

    popup->OnTouchSortingReverse();
    // The list is reversed at this point. Choosing level must give the plain level order and not
    // its mirror image.
    popup->OnSortingSelect(popup->SortingOptions(kRULE::Default)[1]);
    EXPECT_FALSE(popup->IsListReverse());
    EXPECT_EQ(Order(popup), kBY_LEVEL);
}

// Options can be asked for by rule while the popup runs under another one, as with Preview here.
// The key lists are compared in full because their order is the sort priority.
TEST_F(GridListTest, OptionsFollowTheRuleAndTheExploreGridKeepsItsOwnersOrder) {
    using K = SortingHelper::kSORTING_TYPE;
    CharacterGridListPopup* popup = Open(kRULE::Formation);
    const auto& formation = popup->SortingOptions(kRULE::Formation);
    ASSERT_EQ(formation.size(), 2u);
    EXPECT_EQ(popup->CurrentSorting(), formation[0].types);
    EXPECT_EQ(formation[1].types, (std::vector<K>{K::EsperFormation, K::EsperFormationNumber, K::EsperLevel, K::EsperGrade, K::EsperElemental}));
    const auto& preview = popup->SortingOptions(kRULE::Preview);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].types, (std::vector<K>{K::EsperGrade, K::Index}));
    // The Formation popup has to be gone before the next Open, which fetches the popup by type and
    // should find the new one.
    UIInstanceManager::Instance()->Destroy<CharacterGridListPopup>();
    Frame();

    popup = Open(kRULE::Explore);
    popup->UpdateList(m_Espers, std::nullopt);
    // Even an explicit reorder leaves this list alone: the favourites 10106 and 10103 stay in the
    // last two places, where the fixture put them.
    popup->ReorderGrid();
    std::vector<int> given;
    for (const auto& esper : m_Espers) given.push_back(esper->tid);
    EXPECT_EQ(Order(popup), given) << "no keys: the list stays as given";
    // The callback receives the list and returns it in the wanted order. This one moves the first
    // entry to the end, so 10104, 10107, ..., 10103 becomes 10107, ..., 10103, 10104. It needs at
    // least one entry, since it steps past the first.
    popup->OrderThenBy([](const UserList<UserElementData>& list) {
        UserList<UserElementData> out(list.begin() + 1, list.end());
        out.push_back(list.front());
        return out;
    });
    std::vector<int> rotated(given.begin() + 1, given.end());
    rotated.push_back(given.front());
    EXPECT_EQ(Order(popup), rotated);
}

// Follows one popup through opening, a borrowed back button, closing and destruction. Logical
// state changes at once while the object stays active until its slide ends, so checks are made
// both right after the closing tap and half a second later.
TEST_F(GridListTest, ThePickerOpensAndClosesWithItsTweensAndLendsItsBackButton) {
    CharacterGridListPopup* popup = Open(kRULE::Default);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf()) << "closed after set-up";
    EXPECT_FALSE(popup->IsShowing());
    int shown = 0, hidden = 0, backs = 0;
    CharacterGridListPopup::OnShow.Add(this, [&shown] { ++shown; });
    CharacterGridListPopup::OnHide.Add(this, [&hidden] { ++hidden; });
    popup->UpdateList(m_Espers, std::nullopt);
    popup->Show();
    Run(0.5f);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(popup->m_RootCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(popup->m_TopbarCanvasGroup->BlocksRaycasts());
    EXPECT_NEAR(popup->CacheTransform()->Find("Panel")->AnchoredPosition().x, 0, 1e-3) << "slid in";

    EXPECT_NE(UIOrderManager::Instance()->GetTopSUI(kTAG::UICanvas, true), popup) << "never the top screen nor a back-key target";

    // While OnBack has a subscriber, the back button calls it and the popup stays open. Once the
    // subscriber is removed, the same tap closes the popup.
    CharacterGridListPopup::OnBack.Add(this, [&backs] { ++backs; });
    TapChild(popup, "Topbar/BackButton");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(popup->IsShowing()) << "the subscriber took the back button";

    CharacterGridListPopup::OnBack.Remove(this);
    TapChild(popup, "Topbar/BackButton");
    // OnHide is raised when closing starts, before the panel has finished sliding out.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(PlayingUISound(), CharacterGridListPopup::kSOUND_CLOSE);
    EXPECT_FALSE(popup->m_RootCanvasGroup->BlocksRaycasts()) << "touches pass at once";
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf()) << "still sliding out";
    EXPECT_FALSE(popup->IsShowing());
    Run(0.5f);
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());

    popup->SetActiveBackgroundEvent(false);
    EXPECT_FALSE(popup->m_BackgroundButton->Enabled());
    // The test does not remove its own OnShow and OnHide subscribers, which refer to local
    // counters. Destroying the popup must empty both events, as TearDown clears other ones.
    UIInstanceManager::Instance()->Destroy<CharacterGridListPopup>();
    EXPECT_TRUE(CharacterGridListPopup::OnShow.Empty());
    EXPECT_TRUE(CharacterGridListPopup::OnHide.Empty());
}

// The popup is kept across the cases, so each starts with the selection the one before left. The
// absent index follows a case that selected 10102, which proves that an unknown index clears the
// old choice and does not keep it.
TEST_F(GridListTest, UpdateListPreselectsTheGivenEsperElseTheEmptyChoice) {
    CharacterGridListPopup* popup = Open(kRULE::Default);
    struct Case {
        const char* Name;
        std::optional<int> Index;
        // Whether Show comes before UpdateList. Both orders must end with the same selection.
        bool Open;
        std::vector<int> On;
    } cases[] = {
        {"present, closed", 10105, false, {10105}},
        {"present, open", 10102, true, {10102}},
        {"absent", 19999, true, {}},
        {"none given", std::nullopt, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Open) popup->Show();
        popup->UpdateList(m_Espers, c.Index);
        if (!c.Open) popup->Show();
        Frame();
        EXPECT_EQ(OnCells(popup), c.On);
        EXPECT_EQ(popup->m_EmptyToggle->IsOn(), c.On.empty());
        // An index of 0 stands for the empty choice. The empty toggle and the cells exclude each
        // other: one is on exactly when none of the others is.
        EXPECT_EQ(popup->CurrentEsperIndex(), c.On.empty() ? 0 : c.On.front());
        EXPECT_EQ(popup->SlotsInOrder().size(), m_Espers.size());
        popup->Hide();
        Run(0.5f);
    }
    EXPECT_TRUE(m_Picked.empty()) << "a preselection is no pick";

    // Repeated indexes and espers without a row are left out.
    engine::LogCapture log;
    UserList<UserEsperData> odd = {m_Espers[0], Esper(10104, 1), Esper(99999, 1), m_Espers[1]};
    // Four entries go in and two come out: 10104 is kept once, its repeat is dropped, 99999 has no
    // table row, and 10107 stays. Each dropped entry leaves a warning in the log.
    popup->UpdateList(odd, std::nullopt);
    EXPECT_EQ(popup->Datas().size(), 2u);
    EXPECT_EQ(popup->Slot(10104)->EsperIndex(), 10104);
    EXPECT_GE(log.CountContaining("twice", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_GE(log.CountContaining("99999", engine::kLOG_LEVEL::Warning), 1);

    // The element form reads the player's own records.
    UserList<UserElementData> elements = {std::make_shared<UserItemData>(10103), std::make_shared<UserItemData>(10108)};
    // The items passed in serve just for their ids. The popup looks each id up among the player's
    // espers, so the entry it keeps is the very record stored there, and an id without a record is
    // dropped.
    popup->UpdateList(elements);
    ASSERT_EQ(popup->Datas().size(), 1u) << "10108 is not owned";
    EXPECT_EQ(popup->Datas()[0], User().esperList->at(10103));
}

// 10101 starts preselected, so the tap on 10103 turns one cell off and another on. A single entry
// in m_Picked shows that only the cell turning on reports.
TEST_F(GridListTest, ACellHandsItsEsperToTheOwnerWhenItTurnsOnAndATapOnThePickedOneReachesTheOwnerToo) {
    CharacterGridListPopup* popup = Open(kRULE::Explore);
    popup->UpdateList(m_Espers, 10101);
    popup->Show();
    Run(0.5f);
    std::vector<int> selected;
    CharacterGridListSlot::OnSelected.Add(this, [&selected](CharacterGridListSlot* cell) { selected.push_back(cell->EsperIndex()); });
    CharacterGridListSlot* cell = popup->Slot(10103);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_LevelText->GetText(), "Lv.10");
    EXPECT_EQ(SpriteName(cell->m_CharacterImage.Get()), "GridCharacterFace_10103");
    Tap(cell->GetSceneObject());
    EXPECT_EQ(m_Picked, std::vector<int>{10103}) << "the cell turning off raised nothing";
    EXPECT_EQ(selected, std::vector<int>{10103});
    EXPECT_EQ(PlayingUISound(), CharacterGridListSlot::kSOUND_PICK);
    EXPECT_EQ(OnCells(popup), std::vector<int>{10103});

    // The exploration popup empties a team slot when its esper is tapped again.
    popup->m_SlotAction = nullptr;
    // This callback sits on the cell itself and runs on a tap even though the cell is already on.
    // CurrentEsperIndex is still 10103 at that moment, so the comparison holds and the empty
    // toggle takes over the selection, bringing the index to 0.
    cell->m_OnTouchCallback = [this, popup](const ActorData* picked) {
        m_Picked.push_back(picked->Index);
        if (picked->Index == popup->CurrentEsperIndex()) popup->SetEmptyToggle(true);
    };
    Tap(cell->GetSceneObject());
    EXPECT_EQ(m_Picked, (std::vector<int>{10103, 10103}));
    EXPECT_TRUE(OnCells(popup).empty());
    EXPECT_TRUE(popup->m_EmptyToggle->IsOn());
    EXPECT_EQ(popup->CurrentEsperIndex(), 0);
}

// The marked pair, 10101 and 10102, are the two sample espers of team 1. The first case names a
// buffed stage but opens no battle-ready screen, so the stage must come from that screen for a
// mark to appear.
TEST_F(GridListTest, TeamBuffMarksFollowTheOpenBattleReadyStage) {
    const StageSeqData* buffed = TableManager::Instance()->GetStageSeqData(301001);
    ASSERT_NE(buffed, nullptr);
    ASSERT_TRUE(buffed->IsTeamBuff);
    const StageSeqData* plain = nullptr;
    // Picks a stage with the same team condition and no team buff, so the two stages differ in the
    // flag under test. With several matches the last one is used.
    for (const StageSeqData* stage : TableManager::Instance()->GetStageSeqDatas())
        if (!stage->IsTeamBuff && stage->DungeonConditionTeam == buffed->DungeonConditionTeam) plain = stage;
    CharacterGridListPopup* popup = Open(kRULE::Formation);
    struct Case {
        const char* Name;
        bool ReadyOpen;
        const StageSeqData* Stage;
        std::set<int> Marked;
    } cases[] = {
        {"no battle-ready screen", false, buffed, {}},
        {"a team-buff stage", true, buffed, {10101, 10102}},
        {"a stage without team buff", true, plain, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.ReadyOpen) {
            // The screen gets its stage while being created, before UpdateList below fills the
            // cells and their marks.
            PrefabCreator::CreateBundleSUI<BattleReadyPopup>([&c](BattleReadyPopup* ready) { ready->m_StageData = c.Stage; });
            ASSERT_NE(Get<BattleReadyPopup>(), nullptr);
        }
        popup->UpdateList(m_Espers, std::nullopt);
        std::set<int> marked;
        for (const auto& esper : m_Espers)
            if (popup->Slot(esper->tid)->m_GroupBuffObject->ActiveSelf()) marked.insert(esper->tid);
        EXPECT_EQ(marked, c.Marked);
        // Runs after the first case too, where no such screen was opened. The frame after it keeps
        // one case's screen from reaching the next.
        UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
        Frame();
    }
}

// The three covers are independent. 10105 is in both the exploration team and the exploring list
// and shows two at once, while 10102 and 10107 show none.
TEST_F(GridListTest, CoversShowFormationTeamAndExploringAndLeaveWithTheCell) {
    User().ExploringEspers = {10104, 10105};
    CharacterGridListPopup* popup = Open(kRULE::Explore);
    popup->UpdateList(m_Espers, std::nullopt);
    popup->UpdateForming({10101, 10103});
    popup->UpdateExploreFormation({10105, 10106});
    for (const auto& esper : m_Espers) {
        SCOPED_TRACE(esper->tid);
        CharacterGridListSlot* cell = popup->Slot(esper->tid);
        EXPECT_EQ(cell->m_FormationCover->ActiveSelf(), esper->tid == 10101 || esper->tid == 10103);
        EXPECT_EQ(cell->m_ExploreFormationCover->ActiveSelf(), esper->tid == 10105 || esper->tid == 10106);
        EXPECT_EQ(cell->m_ExploringCover->ActiveSelf(), esper->tid == 10104 || esper->tid == 10105);
    }
    // ExploringEspers still holds 10104 and 10105 here, yet their covers are off. Refilling the
    // list bares the cells, so an owner has to call the update methods again after each
    // UpdateList.
    popup->UpdateList(m_Espers, std::nullopt);
    for (const auto& esper : m_Espers) {
        CharacterGridListSlot* cell = popup->Slot(esper->tid);
        EXPECT_FALSE(cell->m_FormationCover->ActiveSelf() || cell->m_ExploreFormationCover->ActiveSelf() ||
                     cell->m_ExploringCover->ActiveSelf())
            << "a reused cell starts bare: " << esper->tid;
    }
}

// A clone is keyed by its tag and laid over the original's rectangle. The checks cover the object
// count, place, size, pivot, tap callback and removal.
TEST_F(GridListTest, ACloneButtonIsMadeOncePerTagOverTheRectangleAsItWas) {
    CharacterGridListPopup* popup = Open(kRULE::Formation);
    popup->Show();
    Run(0.5f);
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag("UICanvas");
    engine::SceneObject* original = UIChild(canvas->GetTransform(), "Upgrade", {220, 90}, {-300, -200});
    // A pivot off the centre makes the position check meaningful: a clone with a different pivot
    // at the same position would cover another area.
    original->GetTransform()->SetPivot({0, 1});
    int taps = 0;
    popup->MakeCloneButton("UpgradeButton", original->GetTransform(), {[&taps] { ++taps; }});
    // The second call must change nothing. If it replaced or added a callback, the single tap
    // below would give 100 or 101 and not 1.
    popup->MakeCloneButton("UpgradeButton", original->GetTransform(), {[&taps] { taps += 100; }});
    engine::SceneObject* guideCard = UIChild(canvas->GetTransform(), "GuideCard", {200, 300}, {300, 0});
    popup->MakeCloneButton("GuideCardSlot", guideCard->GetTransform(), {});
    int clones = 0;
    for (int i = 0; i < popup->CacheTransform()->ChildCount(); ++i)
        clones += popup->CacheTransform()->GetChild(i)->GetSceneObject()->Name() == "UpgradeButton";
    EXPECT_EQ(clones, 1);
    engine::SceneObject* clone = popup->CloneButton("UpgradeButton");
    ASSERT_NE(clone, nullptr);
    // The tag decides whether a clone gets a TutorialButton: UpgradeButton does, GuideCardSlot
    // does not. Its Button has to be the clone's own, not the original's.
    const TutorialButton* tutorial = clone->GetComponent<TutorialButton>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->Key, "에스퍼전투편성버튼");
    EXPECT_EQ(tutorial->Button.Get(), clone->GetComponent<engine::Button>());
    EXPECT_EQ(popup->CloneButton("GuideCardSlot")->GetComponent<TutorialButton>(), nullptr);
    const engine::Vector3 where = original->GetTransform()->Position();
    EXPECT_NEAR(clone->GetTransform()->Position().x, where.x, 1e-3);
    EXPECT_NEAR(clone->GetTransform()->Position().y, where.y, 1e-3);
    EXPECT_EQ(clone->GetTransform()->RectSize().x, 220);
    EXPECT_EQ(clone->GetTransform()->RectSize().y, 90);
    EXPECT_EQ(clone->GetTransform()->Pivot().y, 1);
    Tap(clone);
    EXPECT_EQ(taps, 1);

    // The copy is taken once: a later move of the original leaves it in place.
    original->GetTransform()->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(clone->GetTransform()->Position().x, where.x, 1e-3);

    popup->RemoveCloneButton("UpgradeButton");
    // Removing an unknown tag does nothing. The frame that follows lets the removed object leave
    // the hierarchy before the search by name.
    popup->RemoveCloneButton("NoSuchTag");
    Frame();
    EXPECT_EQ(popup->CloneButton("UpgradeButton"), nullptr);
    EXPECT_EQ(popup->CacheTransform()->Find("UpgradeButton"), nullptr);
    EXPECT_NE(popup->CloneButton("GuideCardSlot"), nullptr);
}

} // namespace
