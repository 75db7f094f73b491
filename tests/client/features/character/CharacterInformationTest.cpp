/*
 * Tests the character information screen as a whole: its clips and touch blocking, its tabs and
 * growth pages, the list of espers, and the three ways to open it, by default, from a formation
 * and as a preview. The fixture fills the player with three espers, opens the screen through Open
 * or OpenSettled and logs clips, closing callbacks and selections in vectors. Most steps take
 * effect through a clip, so the tests let time run between an action and its check, and an
 * assertion placed before that run is about what happens at once. The screen's events and several
 * managers are static, so TearDown has to clear them for the next test.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/support/TutorialTestStep.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/foundation/ui/Pooling.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/formation/CharacterInformationEsperList.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/ui/tips/TipPopup.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/core/Log.h"

namespace {

using kANIMATION = CharacterInformation::kANIMATION;
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
using kNOTIFY = CharacterInformation::kNOTIFY;
using kSTATE = OverviewRuleForFormation::kSTATE;

// The waits take one clip to last this many seconds. One clip is given kCLIP + 0.1, and a tab
// switch, a hide clip followed by a show clip, 2 * kCLIP + 0.2; the extra time carries the run
// past the end.
constexpr float kCLIP = 0.2f;

// Sample espers: 10101 SSR, 10102 SR, 10104 R (all on level-limit row 1: caps 20/30/40/50).
class CharacterInformationTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCharacterScreens();
        // Marks the content tutorials as seen, so that touching a tab does not start one in the
        // middle of a test. The tutorial test turns this off for itself.
        SeeContentTutorials(User());
        Esper(10104, 1);
        Esper(10102, 1);
        Esper(10101, 30);
        // A start is logged with a plus and an end with a minus, so one vector shows the order of
        // both. These events are static and the handlers capture the fixture.
        CharacterInformation::OnAnimationStart().Add(this, [this](kANIMATION a) { m_Clips.push_back("+" + Name(a)); });
        CharacterInformation::OnAnimationEnd().Add(this, [this](kANIMATION a) { m_Clips.push_back("-" + Name(a)); });
        CharacterInformationEsperListSlot::OnSelected.Add(this, [this](const ActorData* a) { m_Selected.push_back(a ? a->Index : 0); });
    }
    // The screen goes first, with a frame for its destruction, while the fixture's handlers can
    // still be called. The static events are cleared next, since a handler left behind would point
    // to a fixture that is gone. The managers are asked for an instance first, so that none is
    // created just to be disposed of, and the base class closes last.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
        CharacterInformation::OnAnimationStart().Clear();
        CharacterInformation::OnAnimationEnd().Clear();
        CharacterInformationEsperListSlot::OnSelected.Clear();
        CharacterGridListPopup::OnBack.Clear();
        CharacterGridListPopup::OnShow.Clear();
        CharacterGridListPopup::OnHide.Clear();
        UserFormationData::SetReadyFormation(nullptr);
        if (TutorialManager::HasInstance()) TutorialManager::Instance()->DisposeObject();
        PopupTest::TearDown();
    }

    static std::string Name(kANIMATION a) { return CharacterInformation::AnimationName(a); }
    // Creates the player's list on first use and replaces a record with the same tid. The esperId
    // made here, such as "e10101", is the one a growth request must carry.
    static void Esper(int tid, int level) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = "e" + std::to_string(tid);
        esper->level = level;
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*user.esperList)[tid] = esper;
    }
    static const ActorData* Actor(int index) { return TableManager::Instance()->GetActorData(index); }

    // The callbacks are set before the entry runs, because an entry may start clips of its own
    // straight away. The entry decides how the screen is opened, with UpdateUI() as the default;
    // an empty one is skipped.
    CharacterInformation* Open(std::function<void(CharacterInformation*)> entry = [](CharacterInformation* s) { s->UpdateUI(); }) {
        PrefabCreator::CreateBundleSUI<CharacterInformation>(
            [this, entry](CharacterInformation* screen) {
                screen->SetShowAnimationEndCallback([this] { ++m_OpeningEnds; });
                screen->SetHideAnimationStartCallback([this] { m_Events.push_back("closing-start"); });
                if (entry) entry(screen);
            },
            [this] { m_Events.push_back("disposed"); });
        return Get<CharacterInformation>();
    }
    // Lets the opening clip end and then forgets the clips, so a test sees just the ones it
    // causes. The events, the selections and the count of opening ends are kept. The wait covers
    // one clip, so an entry that chains several needs more time in the test.
    CharacterInformation* OpenSettled(std::function<void(CharacterInformation*)> entry = [](CharacterInformation* s) { s->UpdateUI(); }) {
        CharacterInformation* screen = Open(std::move(entry));
        Run(kCLIP + 0.1f);
        m_Clips.clear();
        return screen;
    }
    static CharacterInformationLeftTabSlot* TabSlot(CharacterInformation* screen, kTAB_TYPE tab) {
        return screen->m_LeftTab->Slot(tab);
    }
    // Sends a real tap and fails if it hits nothing, so it also covers whether the tab can be
    // touched. Tests that care about the switch alone call OnLeftTabTouchEvent instead.
    static void TouchTab(CharacterInformation* screen, kTAB_TYPE tab) {
        CharacterInformationLeftTabSlot* slot = TabSlot(screen, tab);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(slot->GetSceneObject())));
    }
    // A missing actor becomes 0, while an empty formation slot has an actor of its own with a
    // negative index, so the two can be told apart.
    static std::vector<int> Listed(const CharacterInformation* screen) {
        std::vector<int> ids;
        for (const ActorData* a : screen->m_EsperList->ActorDatas()) ids.push_back(a ? a->Index : 0);
        return ids;
    }
    // One tid per slot, with 0 for an empty slot. This is the ready formation that the screen
    // edits, and it is static, so TearDown sets it back to null.
    static void SetFormation(std::vector<int> form) {
        UserFormationData::Formation formation;
        formation.num = DataManager::Instance()->GetCurrentFormationIndex();
        formation.SetFORM(form);
        UserFormationData::SetReadyFormation(&formation);
    }

    std::vector<std::string> m_Clips;
    std::vector<std::string> m_Events;
    std::vector<int> m_Selected;
    int m_OpeningEnds = 0;
};

TEST_F(CharacterInformationTest, TheOpeningClipTurnsTouchesOnOnceAndTheDefaultEntryShowsTheFirstListedEsper) {
    CharacterInformation* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Touches stay off until the opening clip ends, which is why this is read before any time
    // runs.
    EXPECT_FALSE(screen->m_RootCanvasGroup->Interactable());
    EXPECT_EQ(Listed(screen), (std::vector<int>{10101, 10102, 10104})) << "grade first among equal favourites";
    ASSERT_NE(screen->Esper(), nullptr);
    EXPECT_EQ(screen->Esper()->Index, 10101);
    Run(kCLIP + 0.1f);
    EXPECT_TRUE(screen->m_RootCanvasGroup->Interactable());
    EXPECT_EQ(m_OpeningEnds, 1);
    EXPECT_EQ(m_Clips, (std::vector<std::string>{"+UI_CharacterInfo_Show", "-UI_CharacterInfo_Show"}));
    // By the end of the opening, the pools the growth pages draw their rows from exist.
    EXPECT_TRUE(Pooling::Instance()->HasKey<MemoryImprintDescSlot>());
    EXPECT_TRUE(Pooling::Instance()->HasKey<CharacterInformationSkillStatUpgradeSlot>());
    // Another clip's end does not run the opening's end again.
    TouchTab(screen, kTAB_TYPE::Guide);
    Run(2 * kCLIP + 0.2f);
    EXPECT_EQ(m_OpeningEnds, 1);
}

TEST_F(CharacterInformationTest, AReplacedEndActionNeverRunsAndTheReplacedClipEndsWithoutItsEvents) {
    CharacterInformation* screen = OpenSettled();
    int first = 0;
    int second = 0;
    screen->PlayAnimation(kANIMATION::UI_CharacterInfo_Tab_Hide, nullptr, [&] { ++first; });
    // A clip starts on the next frame. Without this one the first clip would be replaced before it
    // started, and its plus would be missing from the log below.
    Frame();
    screen->PlayAnimation(kANIMATION::UI_CharacterInfo_Tab_Show, nullptr, [&] { ++second; });
    Run(kCLIP + 0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(m_Clips, (std::vector<std::string>{"+UI_CharacterInfo_Tab_Hide", "+UI_CharacterInfo_Tab_Show",
                                                 "-UI_CharacterInfo_Tab_Show"}))
        << "the jump to the end raises no end event";
    // The second clip is over, so the jump must not have left the replaced one counted as playing.
    EXPECT_FALSE(screen->IsPlayingAnimation());
}

// The entry shows an esper and switches the tab while the opening clip is still due, so the
// opening is replaced by other clips. Its end action is the one that turns touches on, and if it
// were lost with the clip the screen would stay dead to touches.
TEST_F(CharacterInformationTest, AnEntryClipReplacingTheOpeningEndStillTurnsTouchesOnWhenItEnds) {
    CharacterInformation* screen = Open([](CharacterInformation* s) {
        s->UpdateEsper(TableManager::Instance()->GetActorData(10101), true);
        s->UpdateTab(kTAB_TYPE::Guide, false, kSkillType::None);
    });
    Run(3 * kCLIP + 0.2f);
    EXPECT_EQ(screen->TabType(), kTAB_TYPE::Guide);
    EXPECT_TRUE(screen->m_RootCanvasGroup->Interactable());
    EXPECT_EQ(m_OpeningEnds, 1);
}

TEST_F(CharacterInformationTest, TabTouchesDuringAClipOrOnTheSameTabChangeNothing) {
    CharacterInformation* screen = OpenSettled();
    TabSlot(screen, kTAB_TYPE::Esper)->UpdateUI(true);
    TouchTab(screen, kTAB_TYPE::Esper);
    // The clip name is still the one of the opening, so the touch on the open tab started nothing.
    EXPECT_TRUE(screen->CurrentAnimationClip() == "UI_CharacterInfo_Show") << "the current tab plays nothing";

    TouchTab(screen, kTAB_TYPE::Guide);
    EXPECT_EQ(screen->CurrentAnimationClip(), "UI_CharacterInfo_Tab_Hide");
    // The touch that follows has to land while the hide clip is really running, so the clip is
    // given its frame and then checked.
    Frame();
    ASSERT_TRUE(screen->IsPlayingAnimation());
    TouchTab(screen, kTAB_TYPE::Skill);
    EXPECT_TRUE(TabSlot(screen, kTAB_TYPE::Guide)->IsHighlighted()) << "the refused touch keeps the highlight";
    EXPECT_FALSE(TabSlot(screen, kTAB_TYPE::Skill)->IsHighlighted());
    Run(2 * kCLIP + 0.2f);
    EXPECT_EQ(screen->TabType(), kTAB_TYPE::Guide);
    // The log holds one complete switch, hide and then show, and no trace of the touch on the
    // skill tab, so that touch was dropped and not queued.
    EXPECT_EQ(m_Clips, (std::vector<std::string>{"+UI_CharacterInfo_Tab_Hide", "-UI_CharacterInfo_Tab_Hide",
                                                 "+UI_CharacterInfo_Tab_Show", "-UI_CharacterInfo_Tab_Show"}));
    EXPECT_EQ(screen->m_RightTab->TabType(), kTAB_TYPE::Guide);

    // The skill tab takes the place of the centre and the pages, and has clips of its own.
    m_Clips.clear();
    TouchTab(screen, kTAB_TYPE::Skill);
    Run(2 * kCLIP + 0.2f);
    // The way into the skill tab starts with the common hide clip and ends with the skill tab's
    // own show clip. The way out below starts with the skill tab's own hide clip, so the clip
    // depends on the tab being left as well as the one being entered.
    EXPECT_EQ(m_Clips.front(), "+UI_CharacterInfo_Tab_Hide");
    EXPECT_EQ(m_Clips.back(), "-UI_CharacterInfo_Skill_Show");
    EXPECT_TRUE(screen->m_SkillTab->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(screen->m_CenterTab->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(screen->m_RightTab->GetSceneObject()->ActiveSelf());
    m_Clips.clear();
    TouchTab(screen, kTAB_TYPE::MemoryImprint);
    Run(2 * kCLIP + 0.2f);
    EXPECT_EQ(m_Clips.front(), "+UI_CharacterInfo_Skill_Hide");
    EXPECT_EQ(m_Clips.back(), "-UI_MemoryImprint_Show");
}

TEST_F(CharacterInformationTest, LeavingATabThatIsNotOfferedSkipsItsHideClip) {
    CharacterInformation* screen = OpenSettled();
    // The Esper tab is still the current one when its slot is taken away, so the switch below
    // leaves a tab that is no longer offered.
    screen->ShowTabOnly({kTAB_TYPE::Guide});
    EXPECT_FALSE(TabSlot(screen, kTAB_TYPE::Esper)->GetSceneObject()->ActiveSelf());
    screen->OnLeftTabTouchEvent(kTAB_TYPE::Guide);
    // No time has run since the touch. A normal switch would still be in its hide clip here and
    // would not have changed the tab yet.
    EXPECT_EQ(screen->TabType(), kTAB_TYPE::Guide) << "switched at once";
    EXPECT_EQ(screen->CurrentAnimationClip(), "UI_CharacterInfo_Tab_Show");
    screen->ShowTabOnly({kTAB_TYPE::Nothing});
    for (kTAB_TYPE tab : {kTAB_TYPE::Esper, kTAB_TYPE::Guide, kTAB_TYPE::Skill, kTAB_TYPE::Chipset, kTAB_TYPE::MemoryImprint})
        EXPECT_FALSE(TabSlot(screen, tab)->GetSceneObject()->ActiveSelf());
}

TEST_F(CharacterInformationTest, TabTutorialsStartOnlyUnderTheDefaultRuleWithNoTutorialPlaying) {
    struct Row {
        const char* Name;
        bool Formation;
        bool TutorialPlaying;
        bool Starts;
    };
    const Row rows[] = {{"default", false, false, true}, {"formation", true, false, false}, {"tutorial playing", false, true, false}};
    for (const Row& row : rows) {
        // The formation is set in each round, though just the formation row opens with it, so that
        // the rows differ in their two flags and nothing else.
        SetFormation({10101, 0, 0, 0});
        CharacterInformation* screen = OpenSettled([&](CharacterInformation* s) {
            if (row.Formation) s->UpdateFormation(TableManager::Instance()->GetActorData(10101), false, false);
            else s->UpdateUI();
        });
        // The tutorials are marked as unseen after the screen has opened, so the opening itself
        // cannot start one and spoil the reading of the first tab.
        SeeContentTutorials(User(), false);
        ScopedTutorialStep step;
        if (row.TutorialPlaying) step.Start();
        TutorialManager* tutorial = TutorialManager::Instance();
        // The step each tab touch leaves playing; an explanation started is dropped again.
        const auto playedAfter = [&](kTAB_TYPE tab) {
            // Waits for the hide and the show clip and then reads which step is playing, with 0
            // for none. A tutorial started by this touch is disposed of, or it would still be
            // playing at the next touch; the row's own step is left running.
            screen->OnLeftTabTouchEvent(tab);
            Run(2 * kCLIP + 0.2f);
            const int id = tutorial->CurrentData() ? tutorial->CurrentData()->ID() : 0;
            if (!row.TutorialPlaying) tutorial->DisposeObject();
            return id;
        };
        // What must be found when a tab starts nothing: the step that was already playing, or 0.
        const int held = row.TutorialPlaying ? 160099 : 0;
        EXPECT_EQ(playedAfter(kTAB_TYPE::Guide), row.Starts ? 60000 : held) << row.Name;
        EXPECT_EQ(playedAfter(kTAB_TYPE::Chipset), row.Starts ? 80000 : held) << row.Name;
        EXPECT_EQ(playedAfter(kTAB_TYPE::MemoryImprint), held) << row.Name << ": the memory imprint tab starts none";
        // The step ends and the tutorials count as seen again before the screen is destroyed, so
        // the next round opens under the same conditions as the first.
        step.End();
        SeeContentTutorials(User());
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
    }
}

TEST_F(CharacterInformationTest, ClosingDisposesAtOnceThenRunsTheClosingStartAsTheClipStartsAndIsDestroyedAtItsEnd) {
    CharacterInformation* screen = OpenSettled();
    // The reference turns empty when the screen is destroyed, so it can be asked afterwards, which
    // the plain pointer cannot.
    engine::Ref<CharacterInformation> ref(screen);
    // Three stages follow: the dispose callback runs inside this call, the closing callback runs
    // on the next frame together with the start of the hide clip, and the object goes away at the
    // end of the clip.
    screen->OnTouchBack();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"disposed"})) << "before the hide clip starts";
    EXPECT_TRUE(m_Clips.empty());
    // A second request while the screen is closing. It must not run the callbacks again, which the
    // event list at the end confirms.
    screen->OnEscapeEvent();
    Frame();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"disposed", "closing-start"}));
    EXPECT_EQ(m_Clips, (std::vector<std::string>{"+UI_CharacterInfo_Hide"}));
    EXPECT_FALSE(screen->m_RootCanvasGroup->Interactable());
    // The screen still counts as created while its hide clip plays, though it takes no more
    // touches.
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<CharacterInformation>());
    Run(kCLIP + 0.1f);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CharacterInformation>());
    EXPECT_FALSE(ref) << "destroyed at the clip's end";
    EXPECT_EQ(m_Events, (std::vector<std::string>{"disposed", "closing-start"})) << "each once";
    EXPECT_EQ(m_Clips.back(), "-UI_CharacterInfo_Hide");
}

TEST_F(CharacterInformationTest, HelpOpensTheScreensTipGroupAtThePageOfTheOpenGrowthPage) {
    CharacterInformation* screen = OpenSettled();
    // Returns the tip group and the page the screen picked. Without a popup it gives 0 and -1, a
    // pair that matches none of the expected ones.
    auto help = [&] {
        screen->OnTouchHelp();
        TipPopup* tip = Get<TipPopup>();
        EXPECT_NE(tip, nullptr);
        return tip ? std::make_pair(tip->ListGroupDesc(), screen->TipPageIndex()) : std::make_pair(0, -1);
    };
    EXPECT_EQ(help(), std::make_pair(CharacterInformation::TipListIndex, 0));
    screen->OnLevelUpTouchEvent();
    Run(kCLIP + 0.1f);
    ASSERT_TRUE(screen->m_UpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(help(), std::make_pair(CharacterInformation::TipListIndex, 1));
    // With a growth page open, back closes that page and leaves the screen standing.
    screen->OnTouchBack();
    Run(kCLIP + 0.1f);
    EXPECT_FALSE(screen->m_UpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(screen->m_LeftTab->GetSceneObject()->ActiveSelf()) << "back from level-up restores the panels";
    EXPECT_TRUE(screen->GuideCardOfEsperTab()->GetSceneObject()->ActiveSelf());

    screen->OnLeftTabTouchEvent(kTAB_TYPE::Skill);
    Run(2 * kCLIP + 0.2f);
    // The skill page opens by selecting a skill on the skill tab, so the tab has to finish its
    // switch first.
    screen->OnChangeSkillSlotSelectEvent(kSkillType::Active);
    Run(kCLIP + 0.1f);
    EXPECT_EQ(help(), std::make_pair(CharacterInformation::TipListIndex, 2));
    screen->OnTouchBack();
    Run(kCLIP + 0.1f);
    screen->OnMemoryImprintTouchEvent();
    Run(kCLIP + 0.1f);
    EXPECT_EQ(help(), std::make_pair(CharacterInformation::TipListIndex, 3));
    // The memory imprint page closes only at the end of its hide clip.
    screen->OnTouchBack();
    Frame();
    EXPECT_TRUE(screen->m_MemoryImprintUpgradeTab->GetSceneObject()->ActiveSelf());
    Run(kCLIP + 0.1f);
    EXPECT_FALSE(screen->m_MemoryImprintUpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(screen->GuideCardOfEsperTab()->GetSceneObject()->ActiveSelf());
    // With the last page closed the tip page falls back to 0, so the index follows the open page
    // and is not kept from the last one.
    EXPECT_EQ(help(), std::make_pair(CharacterInformation::TipListIndex, 0));
}

// The button acts on the selected slot and the shown esper together. In slot 1: 10102 is shown and
// sits there, so it is released and leaves 0. 10101 sits in slot 0, so it moves over, slot 0
// becomes 0 and 10102 drops out. 10104 is in no slot, so it simply takes the place of 10102.
TEST_F(CharacterInformationTest, TheFormationButtonReleasesReplacesOrEquipsInTheReadyFormationWithoutARequest) {
    struct Row {
        const char* Name;
        std::vector<int> Form;
        int Shown;
        kSTATE State;
        std::vector<int> After;
    };
    // The selected slot is the one the shown esper's cell sits in: slot 1 (10102 or an empty slot).
    const Row rows[] = {
        {"in the selected slot", {10101, 10102, 0, 0}, 10102, kSTATE::Release, {10101, 0, 0, 0}},
        {"in another slot", {10101, 10102, 0, 0}, 10101, kSTATE::Replace, {0, 10101, 0, 0}},
        {"absent", {10101, 10102, 0, 0}, 10104, kSTATE::Equip, {10101, 10104, 0, 0}},
    };
    for (const Row& row : rows) {
        SetFormation(row.Form);
        m_Events.clear();
        CharacterInformation* screen = OpenSettled([](CharacterInformation* s) {
            s->UpdateFormation(TableManager::Instance()->GetActorData(10102), false, false);
        });
        // The expected formations rest on slot 1 being the selected one, so this is settled before
        // anything is picked.
        ASSERT_EQ(screen->m_EsperList->GetSelectedVerticalIndex(), 1) << row.Name;
        // A pick in the grid shows the esper while the list keeps its slot.
        screen->OnEsperGridListSlotEvent(Actor(row.Shown));
        EXPECT_EQ(screen->m_EsperList->GetSelectedVerticalIndex(), 1) << row.Name;
        // The button is asked for each state in turn and has to accept exactly one of them.
        for (kSTATE state : {kSTATE::Release, kSTATE::Replace, kSTATE::Equip})
            EXPECT_EQ(screen->OnUpdateEquipButtonFunc(nullptr, state), state == row.State) << row.Name;
        screen->OnTouchEquipButtonEvent(nullptr, row.State);
        EXPECT_EQ(UserFormationData::ReadyFormation()->FORM(), row.After) << row.Name;
        // The choice changes the ready formation in memory and sends nothing to the server.
        EXPECT_TRUE(Pending().empty()) << row.Name;
        if (row.State == kSTATE::Release) {
            // After a release the slot's own empty actor is shown in place of the esper, and the
            // centre turns to its empty page. This is read before time runs, because the screen is
            // already closing.
            EXPECT_EQ(screen->Esper(), BattleReadySlot::EmptyActor(1)) << row.Name;
            EXPECT_TRUE(screen->m_CenterTab->IsEmptyPage()) << row.Name;
            CharacterInformationEsperListSlot* cell = screen->m_EsperList->GetCurrentVerticalSlot();
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->IsEmptyEsper());
            EXPECT_TRUE(cell->m_RootEmpty->ActiveSelf()) << "a released slot keeps its visible empty cell";
            EXPECT_GT(cell->m_RectTransform->SizeDelta().x, 0);
        }
        // No picker open: the screen's own back closes it.
        EXPECT_EQ(m_Events, (std::vector<std::string>{"disposed"})) << row.Name;
        // The hide clip has to end before the next round, so that the next round opens a new
        // screen.
        Run(kCLIP + 0.1f);
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CharacterInformation>()) << row.Name;
    }
}

TEST_F(CharacterInformationTest, AfterAFormationChoiceAnOpenPickerClosesThroughItsOwnBack) {
    SetFormation({10101, 0, 0, 0});
    // Opens on the empty slot 1 with the picker on top. The pick shows 10102, but the formation
    // does not change until the button is touched.
    CharacterInformation* screen = OpenSettled([](CharacterInformation* s) {
        s->UpdateFormation(BattleReadySlot::EmptyActor(1), false, false);
        s->Notify(kNOTIFY::ShowEsperGrid);
    });
    CharacterGridListPopup* grid = screen->m_EsperList->GridListPopup();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsShowing());
    screen->OnEsperGridListSlotEvent(Actor(10102));
    ASSERT_TRUE(screen->OnUpdateEquipButtonFunc(nullptr, kSTATE::Equip));
    screen->OnTouchEquipButtonEvent(nullptr, kSTATE::Equip);
    EXPECT_EQ(UserFormationData::ReadyFormation()->FORM(), (std::vector<int>{10101, 10102, 0, 0}));
    // Closing the picker leads on to the screen's own back, so a single choice takes down both,
    // and the dispose callback still runs once.
    EXPECT_FALSE(grid->IsShowing());
    EXPECT_EQ(m_Events, (std::vector<std::string>{"disposed"})) << "the picker's back runs the screen's";
}

TEST_F(CharacterInformationTest, TheFormationListCollapsesEmptySlotsThatAreNotFormationSlots) {
    SetFormation({0, 10101, 0, 10102});
    CharacterInformation* screen = OpenSettled([](CharacterInformation* s) {
        s->UpdateFormation(TableManager::Instance()->GetActorData(10101), false, false);
    });
    // An empty slot is listed under the negative of its position counted from one: slot 0 gives -1
    // and slot 2 gives -3. The list keeps four entries, so an index in it is also a slot number.
    EXPECT_EQ(Listed(screen), (std::vector<int>{-1, 10101, -3, 10102}));
    EXPECT_EQ(screen->m_EsperList->FormationSlots(), (std::set<int>{1, 3}));
    std::vector<std::pair<int, bool>> visible;
    // A cell counts as visible when both its width and its scale are above zero. Empty slots stay
    // in the list as cells without size, so positions do not shift.
    for (CharacterInformationEsperListSlot* cell : screen->m_EsperList->LiveSlots())
        visible.emplace_back(cell->Data()->Index, cell->m_RectTransform->SizeDelta().x > 0 && cell->m_RectTransform->LocalScale().x > 0);
    EXPECT_EQ(visible, (std::vector<std::pair<int, bool>>{{-1, false}, {10101, true}, {-3, false}, {10102, true}}));
    // The stroke's second colour is transparent for an empty cell and for grades below SR, and for
    // no other cell.
    for (CharacterInformationEsperListSlot* cell : screen->m_EsperList->LiveSlots())
        EXPECT_EQ(cell->m_GradientOfStroke->ColorB.a == 0, cell->IsEmptyEsper() || cell->Data()->Grade < kGRADE::SR)
            << cell->Data()->Index;
}

TEST_F(CharacterInformationTest, OneTouchOnACellReportsOnceAndARebuildKeepsTheSelection) {
    CharacterInformation* screen = OpenSettled();
    // Opening the screen may report a selection of its own; the tap has to be counted alone.
    m_Selected.clear();
    std::vector<CharacterInformationEsperListSlot*> cells = screen->m_EsperList->LiveSlots();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(cells[0]->m_RaycastTarget->RaycastTarget()) << "the selected cell takes no touch";
    EXPECT_TRUE(cells[1]->m_RaycastTarget->RaycastTarget());
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(cells[1]->GetSceneObject())));
    // One tap gives one report, and the screen and its centre have both moved to the new esper.
    // The cell that was selected before takes touches again.
    EXPECT_EQ(m_Selected, (std::vector<int>{10102}));
    EXPECT_EQ(screen->Esper()->Index, 10102);
    EXPECT_EQ(screen->m_CenterTab->Actor()->Index, 10102);
    EXPECT_TRUE(cells[0]->m_RaycastTarget->RaycastTarget());

    // Rebuilds the list. The selection has to stay on 10102 and not fall back to the first cell,
    // and exactly one cell may be on.
    screen->Notify(kNOTIFY::RefreshEsperTab);
    std::vector<int> on;
    for (CharacterInformationEsperListSlot* cell : screen->m_EsperList->LiveSlots())
        if (cell->IsOn()) on.push_back(cell->Data()->Index);
    EXPECT_EQ(on, (std::vector<int>{10102}));

    // Gradients by grade: SSR and SR coloured, R transparent.
    cells = screen->m_EsperList->LiveSlots();
    // The cells are in grade order, so index 0 is SSR, 1 is SR and 2 is R. Colours are compared as
    // fractions of 255 with a small tolerance.
    EXPECT_NEAR(cells[0]->m_GradientOfStroke->ColorB.r, 0xE3 / 255.0f, 1e-4);
    EXPECT_NEAR(cells[1]->m_GradientOfBGGradient->ColorB.a, 210 / 255.0f, 1e-4);
    EXPECT_EQ(cells[2]->m_GradientOfStroke->ColorA.a, 0);
    EXPECT_EQ(cells[2]->m_GradientOfBGGradient->ColorB.a, 0);
}

TEST_F(CharacterInformationTest, ThePreviewDrawsTheFirstOrTheFinalLevelFromTheLevelLimitRow) {
    GachaData gacha;
    gacha.MainCharacterType = UserCharacterData::kCLASS::Esper;
    gacha.MainCharacterID = 10101;
    const ActorData* target = Actor(10101);
    ASSERT_NE(target, nullptr);
    CharacterInformation* screen = OpenSettled([&](CharacterInformation* s) { s->UpdatePreview(&gacha, target); });
    // The list holds the banner's esper and not the three the player owns.
    EXPECT_EQ(screen->Rule(), CharacterInformation::kRULE::Preview);
    EXPECT_EQ(Listed(screen), (std::vector<int>{10101}));
    CharacterInformationRightTab* right = screen->m_RightTab.Get();
    CharacterInformationDetailPage* page = right->m_EsperInfoPage.Get();
    // Asks for the record anew each time, because the toggle below changes what is previewed.
    auto record = [&] { return right->PreviewRecord(); };
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->LEVEL(), 1);
    EXPECT_EQ(record()->EXP(), 0);
    EXPECT_EQ(record()->PROMOTION(), 0);
    EXPECT_EQ(record()->LIMIT_BREAK(), 0);
    // Row 1 of the level limits has caps of 20, 30, 40 and 50. The first level is level 1 at step
    // 0 with cap 20; the final one is level 50 at step 3.
    EXPECT_EQ(page->LevelCap(), 20);
    EXPECT_FALSE(right->m_GuideInfoPage->m_ObjectOfLockButton->ActiveSelf());
    EXPECT_FALSE(screen->m_MenuButtonOptions[1].Button->ActiveSelf()) << "only back under a preview";
    EXPECT_TRUE(screen->m_MenuButtonOptions[0].Button->ActiveSelf());

    right->m_PreviewToggles[0].LevelToggle->SetIsOn(true);
    screen->Notify(kNOTIFY::RefreshRightTab_Preview);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->LEVEL(), 50);
    EXPECT_EQ(record()->PROMOTION(), 3);
    // The final record is drawn with its experience full. If the table had no entry for level 50,
    // the fallback of -1 would fail the check, where a fallback of 0 could pass for an empty bar.
    EXPECT_EQ(record()->EXP(), TableManager::Instance()->GetActorNeedExp(target->Grade, 50).value_or(-1));
    EXPECT_EQ(page->LevelCap(), 50);
    EXPECT_TRUE(page->IsMaxLevel());
}

TEST_F(CharacterInformationTest, AMemoryImprintAnswerRedrawsEvenOnAnErrorAndNothingOnceTheScreenClosed) {
    CharacterInformation* screen = OpenSettled();
    screen->OnMemoryImprintTouchEvent();
    Run(kCLIP + 0.1f);
    // The counters are read after the page has opened, so the differences below belong to the
    // answer alone.
    const int draws = screen->m_MemoryImprintUpgradeTab->Draws();
    const int redraws = screen->m_RightTab->Redraws();
    screen->OnTouchLimitBreakEvent();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0])["esperId"].Value(), "e10101");
    // An error answer redraws the growth page and the page host as well, once each, so what is
    // shown is brought in line with the record after a refusal too.
    Answer("{}", true);
    EXPECT_EQ(screen->m_MemoryImprintUpgradeTab->Draws(), draws + 1);
    EXPECT_EQ(screen->m_RightTab->Redraws(), redraws + 1);

    screen->OnTouchLimitBreakEvent();
    // Escape takes the whole screen away even with the growth page open, whereas back would close
    // just the page. The request sent above is still unanswered.
    screen->OnEscapeEvent();
    Run(kCLIP + 0.1f);
    ASSERT_FALSE(UIInstanceManager::Instance()->IsCreated<CharacterInformation>());
    // The capture starts right before the late answer, so it records what the callback does once
    // its screen is gone.
    engine::LogCapture log;
    Answer("{}");
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
}

TEST_F(CharacterInformationTest, TheScreensBadgeFollowsTheShownEsperAndCellsCarryBadgesOnlyUnderTheDefaultRule) {
    RedDotTreeConfig config;
    // The first number in a key is the esper's, the second a part below it. Lighting a Book node
    // lights its Slot parent, which is what the cells and the screen look at.
    config.nodes = {{"Character", ""}, {"Character.Slot_{0}", "Character"}, {"Character.Slot_{0}.Book_{1}", "Character.Slot_{0}"}};
    RedDotManager::Instance()->Initialization(config);
    // Set before the screen opens, so the badges have to pick up a state that already exists and
    // not just later changes.
    RedDotManager::Instance()->SetState("Character.Slot_10102.Book_3", true);
    CharacterInformation* screen = OpenSettled();
    auto lit = [](const RedDotComponentBase* badge) { return badge->m_RedDotImage.front()->ActiveSelf(); };
    EXPECT_FALSE(lit(screen->m_RedDot.Get())) << "10101 is shown; the lit key's first number is 10102";
    std::vector<CharacterInformationEsperListSlot*> cells = screen->m_EsperList->LiveSlots();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(lit(cells[0]->m_RedDot.Get()));
    EXPECT_TRUE(lit(cells[1]->m_RedDot.Get()));
    // The key does not change here, only the shown esper does, so the screen's badge must be
    // tested again on selection. Further down the key changes while the esper stays, which covers
    // the other direction.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(cells[1]->GetSceneObject())));
    EXPECT_TRUE(lit(screen->m_RedDot.Get())) << "re-tested on the selection";
    RedDotManager::Instance()->SetState("Character.Slot_10102.Book_3", false);
    EXPECT_FALSE(lit(screen->m_RedDot.Get()));
    // The key is lit again before the formation round. With it off, dark cells would prove nothing
    // about the rule.
    RedDotManager::Instance()->SetState("Character.Slot_10102.Book_3", true);
    UIInstanceManager::Instance()->Destroy<CharacterInformation>();
    Frame();

    SetFormation({10101, 10102, 0, 0});
    screen = OpenSettled([](CharacterInformation* s) { s->UpdateFormation(TableManager::Instance()->GetActorData(10101), false, false); });
    for (CharacterInformationEsperListSlot* cell : screen->m_EsperList->LiveSlots())
        EXPECT_FALSE(lit(cell->m_RedDot.Get())) << cell->Data()->Index;
}

TEST_F(CharacterInformationTest, ASkillSlotShowsItsSkillsIconLightsWhenChosenSoundsAndPlaysItsUpgradeEffect) {
    CharacterInformation* screen = OpenSettled();
    screen->OnLeftTabTouchEvent(kTAB_TYPE::Skill);
    Run(2 * kCLIP + 0.2f);
    CharacterInformationSkillTab* skill = screen->m_SkillTab.Get();
    const ActorData* actor = TableManager::Instance()->GetActorData(10101);
    ASSERT_NE(actor, nullptr);
    // Slot i belongs to the type at kSKILL_TYPES[i], so the two lists must be equally long for the
    // loop to pair them.
    ASSERT_EQ(skill->m_ListOfSkillSlots.size(), std::size(CharacterInformationSkillTab::kSKILL_TYPES));
    for (size_t i = 0; i < skill->m_ListOfSkillSlots.size(); ++i) {
        CharacterInformationSkillSlot* slot = skill->m_ListOfSkillSlots[i].Get();
        const SkillData* row = TableManager::Instance()->GetSkillData(actor->GetSkillGroup(CharacterInformationSkillTab::kSKILL_TYPES[i]));
        ASSERT_NE(row, nullptr) << i;
        ASSERT_FALSE(row->IconPath.empty()) << i;
        // The off, on and maximum looks are three separate images, and each must carry the icon
        // from the skill's row.
        for (const engine::Image* icon : {slot->m_ImageOfSkillIconOff.Get(), slot->m_ImageOfSkillIconOn.Get(), slot->m_ImageOfSkillIconMax.Get()})
            EXPECT_EQ(SpriteName(icon), row->IconPath) << i;
        EXPECT_FALSE(slot->m_ObjectOfOn->ActiveSelf()) << i;
    }
    CharacterInformationSkillSlot* active = skill->m_ListOfSkillSlots[1].Get();
    active->OnTouchSlot();
    EXPECT_EQ(PlayingUISound(), CharacterInformationSkillSlot::kTOUCH_SOUND);
    EXPECT_TRUE(active->m_ObjectOfOn->ActiveSelf());
    EXPECT_FALSE(skill->m_ListOfSkillSlots[0]->m_ObjectOfOn->ActiveSelf());
    EXPECT_FALSE(active->m_ParticleOfUpgrade->IsPlaying());
    // The effect is started by the skill type and not by the selection: touching the slot alone
    // left it still.
    skill->UpdateUpgrade(kSkillType::Active);
    EXPECT_TRUE(active->m_ParticleOfUpgrade->IsPlaying());
    EXPECT_FALSE(skill->m_ListOfSkillSlots[0]->m_ParticleOfUpgrade->IsPlaying()) << "only the upgraded skill's slot";
}

TEST_F(CharacterInformationTest, ASkillSelectionMarksOnlyItsSlotReportsOnceAndOpensTheSkillPage) {
    CharacterInformation* screen = OpenSettled();
    screen->OnLeftTabTouchEvent(kTAB_TYPE::Skill);
    Run(2 * kCLIP + 0.2f);
    const int redraws = screen->m_RightTab->Redraws();
    CharacterInformationSkillTab* skill = screen->m_SkillTab.Get();
    std::vector<kSkillType> reported;
    // The screen's own callback is kept and called from the new one, so the reports can be counted
    // while the screen still opens its page.
    auto screenCallback = skill->m_SkillSelectChangeCallback;
    skill->m_SkillSelectChangeCallback = [&](kSkillType type) {
        reported.push_back(type);
        screenCallback(type);
    };
    skill->m_ListOfSkillSlots[2]->OnTouchSlot();
    EXPECT_EQ(reported, (std::vector<kSkillType>{kSkillType::Special}));
    std::vector<bool> selected;
    for (const auto& slot : skill->m_ListOfSkillSlots) selected.push_back(slot->IsSelected());
    // The third slot was touched, so the third flag alone is set. A selection must take the mark
    // from the others.
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true, false}));
    Run(kCLIP + 0.1f);
    ASSERT_TRUE(screen->m_UpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screen->m_UpgradeTab->SkillType(), kSkillType::Special);
    EXPECT_FALSE(screen->m_LeftTab->GetSceneObject()->ActiveSelf()) << "the show clip's end hides the panels";
    // The preview is opened for the esper on show and the skill just selected. The skill type
    // travels as an untyped parameter.
    skill->OnTouchPreview();
    CharacterPreviewPopup* preview = Get<CharacterPreviewPopup>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Tab(), CharacterPreviewPopup::kTAB_TYPE::EsperSkill);
    EXPECT_EQ(preview->Data()->INDEX(), 10101);
    // Cast through a pointer, the parameter gives null when it holds another type; cast by value
    // it would throw. So the type is checked first.
    ASSERT_NE(std::any_cast<kSkillType>(&preview->Parameter()), nullptr);
    EXPECT_EQ(std::any_cast<kSkillType>(preview->Parameter()), kSkillType::Special);
    preview->OnEscapeEvent();
    // With the page open another slot only rebinds it.
    skill->m_ListOfSkillSlots[0]->OnTouchSlot();
    EXPECT_EQ(screen->m_UpgradeTab->SkillType(), kSkillType::Normal);
    // The clip is still the one that opened the page, so the change of skill replaced the content
    // without playing anything.
    EXPECT_EQ(screen->CurrentAnimationClip(), "UI_CharacterInfo_SkillLevelUp_Show");
    screen->OnTouchBack();
    Run(kCLIP + 0.1f);
    for (const auto& slot : skill->m_ListOfSkillSlots) EXPECT_FALSE(slot->IsSelected()) << "back clears the selection";
    EXPECT_TRUE(screen->m_LeftTab->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(screen->m_RightTab->GetSceneObject()->ActiveSelf()) << "the skill tab keeps the page host hidden";
    // The page host is redrawn on closing although it stays hidden here, so it is up to date when
    // another tab shows it.
    EXPECT_GT(screen->m_RightTab->Redraws(), redraws) << "the close redraws it";

    // The page host shows no page for the skill tab, and a tab it already shows is not redrawn.
    CharacterInformationRightTab* right = screen->m_RightTab.Get();
    right->UpdateUI(kTAB_TYPE::Skill);
    // The skill type of tab has no page in this host, so the four pages are all off and not left
    // on the last one shown.
    for (SBehaviour* page : {static_cast<SBehaviour*>(right->m_EsperInfoPage.Get()), static_cast<SBehaviour*>(right->m_GuideInfoPage.Get()),
                             static_cast<SBehaviour*>(right->m_ChipsetPage.Get()), static_cast<SBehaviour*>(right->m_MemoryImprintPage.Get())})
        EXPECT_FALSE(page->GetSceneObject()->ActiveSelf());
    // Asking again for the tab it already holds must cost no redraw, which the counter shows.
    const int before = right->Redraws();
    right->UpdateUI(kTAB_TYPE::Skill);
    EXPECT_EQ(right->Redraws(), before);
}

TEST_F(CharacterInformationTest, MenuAndPageButtonNoticesShowAndHideByTheirBits) {
    CharacterInformation* screen = OpenSettled();
    auto shown = [&] {
        std::vector<bool> on;
        for (const auto& option : screen->m_MenuButtonOptions) on.push_back(option.Button->ActiveSelf());
        return on;
    };
    screen->Notify(CharacterInformation::kSHOW_MENU::OnlyBack);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    // The values can be combined as bits: 2 and 16 together show the first and the last button and
    // hide the two between.
    screen->Notify(static_cast<CharacterInformation::kSHOW_MENU>(2 | 16));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
    screen->Notify(CharacterInformation::kSHOW_MENU::All);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));

    CharacterInformationDetailPage* detail = screen->m_RightTab->m_EsperInfoPage.Get();
    // 212 is 4 + 16 + 64 + 128 and 810 is 2 + 8 + 32 + 256 + 512, so the two share no bit. The
    // guide card, the favourite mark, the upgrade button and the preview button all turn around
    // between the two requests, which shows that showing and hiding have bits of their own.
    screen->Notify(static_cast<CharacterInformation::kPAGE_BUTTON>(212));
    EXPECT_FALSE(screen->GuideCardOfEsperTab()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(detail->m_EsperFavorite.m_Root->ActiveSelf());
    EXPECT_FALSE(detail->m_UpgradeButton->ActiveSelf());
    EXPECT_TRUE(detail->m_PreviewButton->ActiveSelf());
    screen->Notify(static_cast<CharacterInformation::kPAGE_BUTTON>(810));
    EXPECT_TRUE(screen->GuideCardOfEsperTab()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(detail->m_EsperFavorite.m_Root->ActiveSelf());
    EXPECT_TRUE(detail->m_UpgradeButton->ActiveSelf());
    EXPECT_FALSE(detail->m_PreviewButton->ActiveSelf());
    EXPECT_TRUE(screen->m_RightTab->m_GuideInfoPage->m_ObjectOfLockButton->ActiveSelf());
    // No clip has been started since the screen settled, so the honest answer is false here; a
    // notice that is not a question gives false as well.
    EXPECT_FALSE(screen->IsValidCheck(CharacterInformation::kVALID::IsPlayingAnimation));
    EXPECT_FALSE(screen->IsValidCheck(kNOTIFY::RefreshCenterTab)) << "any other request answers false";
}

TEST_F(CharacterInformationTest, AShortcutToAnotherTabsGrowthPageSwitchesAtOnceThenOpensThePage) {
    CharacterInformation* screen = OpenSettled([](CharacterInformation* s) {
        s->UpdateEsper(TableManager::Instance()->GetActorData(10102), true);
        // The second argument asks for the tab's growth page, and the third names the skill it
        // opens with. All of this is asked while the screen is being created, before its opening
        // clip has played.
        s->UpdateTab(kTAB_TYPE::Skill, true, kSkillType::Active);
    });
    EXPECT_EQ(screen->TabType(), kTAB_TYPE::Skill);
    EXPECT_TRUE(TabSlot(screen, kTAB_TYPE::Skill)->IsHighlighted());
    EXPECT_TRUE(screen->m_SkillTab->GetSceneObject()->ActiveSelf());
    ASSERT_TRUE(screen->m_UpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screen->m_UpgradeTab->SkillType(), kSkillType::Active);
    // The page must be bound to the esper named in the entry and not to the first one in the list,
    // which would be 10101.
    EXPECT_EQ(screen->m_UpgradeTab->Data()->tid, 10102);
    EXPECT_TRUE(screen->m_RootCanvasGroup->Interactable()) << "the opening's end still ran";
    UIInstanceManager::Instance()->Destroy<CharacterInformation>();
    Frame();

    screen = OpenSettled([](CharacterInformation* s) {
        s->UpdateEsper(TableManager::Instance()->GetActorData(10102), true);
        s->UpdateTab(kTAB_TYPE::MemoryImprint, true, kSkillType::None);
    });
    EXPECT_EQ(screen->TabType(), kTAB_TYPE::MemoryImprint);
    // The memory imprint has a growth page object of its own, apart from the one that level-up and
    // skills share.
    EXPECT_TRUE(screen->m_MemoryImprintUpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screen->m_RightTab->TabType(), kTAB_TYPE::MemoryImprint);
}

TEST_F(CharacterInformationTest, ALevelUpStoppedAtAStepCapClosesThePageAndThePromotionsCloseShowsTheEsperAfresh) {
    CharacterInformation* screen = OpenSettled([](CharacterInformation* s) {
        s->UpdateEsper(TableManager::Instance()->GetActorData(10101), true);
        s->UpdateTab(kTAB_TYPE::Esper, true, kSkillType::None);
    });
    ASSERT_TRUE(screen->m_UpgradeTab->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(screen->GuideCardOfEsperTab()->GetSceneObject()->ActiveSelf());
    // Calls the page's end event directly, in place of a level-up that stops at its cap. The
    // promotion popup is there at once, while the page behind it closes with its clip.
    screen->m_UpgradeTab->m_OnUpgradeEndEvent();
    CharacterPromotion* promotion = Get<CharacterPromotion>();
    ASSERT_NE(promotion, nullptr);
    ASSERT_NE(promotion->Data(), nullptr);
    EXPECT_EQ(promotion->Data()->tid, 10101);
    Run(kCLIP + 0.1f);
    EXPECT_FALSE(screen->m_UpgradeTab->GetSceneObject()->ActiveSelf());
    // Moves to another tab first. If the screen stayed on the Esper tab, the return to it below
    // could not be told from doing nothing.
    screen->OnLeftTabTouchEvent(kTAB_TYPE::Guide);
    Run(2 * kCLIP + 0.2f);
    ASSERT_EQ(screen->TabType(), kTAB_TYPE::Guide);
    // Closing the popup switches the tab within the call, with no clip to wait for.
    promotion->OnEscapeEvent();
    EXPECT_EQ(screen->TabType(), kTAB_TYPE::Esper) << "the esper is shown afresh on the Esper tab";
    EXPECT_EQ(screen->m_CenterTab->Tab(), kTAB_TYPE::Esper);
    EXPECT_EQ(screen->Esper()->Index, 10101);
}

TEST_F(CharacterInformationTest, TheFormationRuleLaysTheGrowthButtonOverThePickerOnceTheScreenHasOpened) {
    SetFormation({10101, 0, 0, 0});
    // Uses Open and not OpenSettled, because the first check needs the moment before the opening
    // clip has ended.
    CharacterInformation* screen = Open([](CharacterInformation* s) {
        s->UpdateFormation(BattleReadySlot::EmptyActor(1), false, false);
        s->Notify(kNOTIFY::ShowEsperGrid);
    });
    CharacterGridListPopup* grid = screen->m_EsperList->GridListPopup();
    ASSERT_NE(grid, nullptr);
    // The picker is already open, but the copied button does not exist until the opening ends.
    EXPECT_EQ(grid->CloneButton(OverviewRuleForFormation::kCLONE_UPGRADE_BUTTON), nullptr);
    Run(kCLIP + 0.1f);
    engine::SceneObject* clone = grid->CloneButton(OverviewRuleForFormation::kCLONE_UPGRADE_BUTTON);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(grid->CloneButton(OverviewRuleForFormation::kCLONE_GUIDE_CARD), nullptr);
    // Picked in the grid, then equipped through the copy.
    screen->OnEsperGridListSlotEvent(Actor(10104));
    // The copy has to do the same work as the button it was made from: 10104 is in no slot, so it
    // is equipped in the selected slot 1.
    clone->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(UserFormationData::ReadyFormation()->FORM(), (std::vector<int>{10101, 10104, 0, 0}));
}

TEST_F(CharacterInformationTest, TheGuidingStoryButtonNamesItsCallerByTutorialAndHomeEscapesTheScreen) {
    for (bool tutorialPlaying : {false, true}) {
        CharacterInformation* screen = OpenSettled();
        ScopedTutorialStep step;
        // The second round opens the same story with a tutorial step playing, and that alone
        // changes the caller it is given.
        if (tutorialPlaying) step.Start();
        screen->OnTouchProfile();
        GuidingStory* story = Get<GuidingStory>();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->Esper(), screen->Esper());
        EXPECT_EQ(story->CallType(), tutorialPlaying ? GuidingStory::kCALL_TYPE::Tutorial : GuidingStory::kCALL_TYPE::CharacterInformation);
        // The step ends before the home button is touched, so both rounds leave the screen under
        // the same conditions.
        step.End();
        // The story is removed so that the next round finds its own and not this one.
        UIInstanceManager::Instance()->Destroy<GuidingStory>();
        m_Events.clear();
        screen->OnTouchHome();
        EXPECT_EQ(m_Events, (std::vector<std::string>{"disposed"})) << "home escapes the screen";
        Run(kCLIP + 0.1f);
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CharacterInformation>());
    }
}

TEST_F(CharacterInformationTest, AGuidePreviewSelectsNoCellHidesTheIllustrationSwitchAndShowsTheGuidesCardAtLevelOne) {
    const GuideData* guide = TableManager::Instance()->GetGuideData(20101);
    ASSERT_NE(guide, nullptr);
    GachaData gacha;
    gacha.MainCharacterType = UserCharacterData::kCLASS::Guide;
    gacha.MainCharacterID = 20101;
    CharacterInformation* screen = OpenSettled([&](CharacterInformation* s) {
        // The preview is drawn first and the tabs are taken away after it. The right side still
        // shows the guide page, so it does not depend on a tab being offered on the left.
        s->UpdatePreview(&gacha, guide);
        s->ShowTabOnly({kTAB_TYPE::Nothing});
    });
    EXPECT_TRUE(Listed(screen).empty()) << "a banner without espers lists none";
    EXPECT_EQ(screen->m_EsperList->CurrentActorData(), nullptr);
    EXPECT_FALSE(screen->m_EsperList->m_RootOfGridButton->ActiveSelf());
    EXPECT_FALSE(screen->m_ObjectOfShowGachaIllust->ActiveSelf());
    // The guide's record is made up for the preview, at level 1 like the first level of an esper
    // preview.
    ASSERT_NE(screen->m_CenterTab->PreviewGuide(), nullptr);
    EXPECT_EQ(screen->m_CenterTab->PreviewGuide()->LEVEL(), 1);
    EXPECT_EQ(screen->m_RightTab->TabType(), kTAB_TYPE::Guide);
    EXPECT_TRUE(screen->m_RightTab->m_GuideInfoPage->GetSceneObject()->ActiveSelf());
    // A preview has nothing to lock, so the button is off here just as in the esper preview.
    EXPECT_FALSE(screen->m_RightTab->m_GuideInfoPage->m_ObjectOfLockButton->ActiveSelf());
}

} // namespace
