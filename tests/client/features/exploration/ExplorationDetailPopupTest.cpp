/*
 * Drives the exploration detail popup with a fixed clock and captured requests, so states such as
 * exploring, ended or resting can be set up directly. A test usually writes area records first,
 * then opens the popup, acts through its buttons, slots or picker, and checks what is shown and
 * which request is pending. Answer then plays the server's part and makes the popup read its area
 * again. Records changed while the popup is open show up only after such a re-read. The last tests
 * cover the scroll position and the check made before opening an area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ExplorationFixture.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationDetailPopup.h"
#include "client/features/exploration/ExplorationDetailSlots.h"
#include "client/features/exploration/ExplorationPreview.h"
#include "client/features/exploration/ExplorationTemplates.h"
#include "client/features/exploration/ExplorationTimer.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/ui/common/CommonPopup.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"

#include <map>

namespace {

// The detail popup over the sample world's packs with the fixture's areas:
// areas 1 and 2 favour element 1 and team 2; area 3 stays locked (level 5).
// 10101 matches both, 10105 the element only, 10102 the team only.
class ExplorationDetailPopupTest : public ExplorationFixture<PopupTest> {
protected:
    // Level 5 lies between the two locks of the fixture's tables: exploration opens at 3, area 3
    // at 50. The six espers all have level 1, so orderings come from grade, element, team and
    // index.
    void SetUp() override {
        ExplorationFixture<PopupTest>::SetUp();
        RegisterExplorationTemplates();
        CharacterGridListPopup::RegisterTemplate();
        SetLevel(5);
        SetEspers({{10101, 1}, {10102, 1}, {10103, 1}, {10104, 1}, {10105, 1}, {10106, 1}});
    }
    // Creates the popup or takes the existing one, so a second call on a new area returns the same
    // object with its contents updated.
    ExplorationDetailPopup* Open(int area) {
        PrefabCreator::CreateOrGetBundleSUI<ExplorationDetailPopup>([area](ExplorationDetailPopup* popup) {
            popup->Show();
            popup->UpdateUI(Area(area));
        });
        return Get<ExplorationDetailPopup>();
    }
    // A null reference counts as hidden, so a missing object passes an EXPECT_FALSE.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
    static std::vector<int> Slots(const ExplorationDetailPopup& popup) {
        std::vector<int> espers;
        for (const auto& slot : popup.Formation()) espers.push_back(slot->EsperIndex());
        return espers;
    }
    static CharacterGridListPopup* Picker(const ExplorationDetailPopup& popup) { return popup.m_GridListPopup.Get(); }
    // Reads the picker's data and not its cells, so the order covers entries whether or not they
    // have a cell.
    static std::vector<int> PickerOrder(const ExplorationDetailPopup& popup) {
        std::vector<int> order;
        for (const auto& entry : Picker(popup)->Datas()) order.push_back(entry->INDEX());
        return order;
    }
    // Returns null when no live cell carries the area. Data is tested first because a cell may
    // have none bound.
    static ExplorationListSlot* Cell(const ExplorationDetailPopup& popup, int area) {
        for (engine::SceneObject* cell : popup.m_ExplorationScroll->LiveCells())
            if (auto* slot = cell->GetComponent<ExplorationListSlot>(); slot && slot->Data && slot->Data->Index == area) return slot;
        return nullptr;
    }
    // Taps the picker's cell of the esper, as a player would.
    static void Pick(const ExplorationDetailPopup& popup, int esper) {
        CharacterGridListSlot* cell = Picker(popup)->Slot(esper);
        ASSERT_NE(cell, nullptr) << esper;
        // Pressing the toggle, instead of calling the popup, brings in the toggle's own state: a
        // second press on a chosen esper means taking it out.
        cell->m_Toggle->Press();
    }
    // Writes the slots directly, going round the picker and its refusals, and then reports one
    // change for the whole team. Slots past the end of the list keep what they had, so callers
    // name all four and use 0 for empty. A longer list would index past the formation.
    static void Fill(ExplorationDetailPopup& popup, const std::vector<int>& espers) {
        int slot = 0;
        for (int esper : espers) {
            popup.Formation()[slot]->UpdateSlot(slot, esper, *popup.Data());
            ++slot;
        }
        popup.OnChangedFormations(false);
    }
};

TEST_F(ExplorationDetailPopupTest, OpeningListsTheUnlockedAreasAndSelectsTheChosenOne) {
    // Time step 1 is stored so that the preview's index, checked below, can be told from the
    // default 0.
    SetRecord(2, 1, {10101, 10102, 10103, 10104}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_ExplorationScroll->TotalCount(), 2) << "the locked area 3 is not listed";
    EXPECT_EQ(popup->m_ExplorationScrollTitle->GetText(), "Exploring 1/2");
    EXPECT_EQ(popup->m_ExplorationTitle->GetText(), "Ruined Subway Station");
    ASSERT_EQ(popup->Formation().size(), 4u) << "one slot per \"ExploreMin\"";
    ASSERT_NE(Cell(*popup, 1), nullptr);
    EXPECT_TRUE(Cell(*popup, 1)->IsSelected());
    EXPECT_FALSE(Cell(*popup, 2)->IsSelected());

    Cell(*popup, 2)->OnTouch(true);
    // Compares addresses: the popup keeps a pointer to the table row and not a copy.
    EXPECT_EQ(popup->Data(), &Area(2));
    EXPECT_FALSE(Cell(*popup, 1)->IsSelected()) << "the old cell goes off";
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10101, 10102, 10103, 10104}));
    EXPECT_TRUE(popup->m_ExplorationTimer->IsTicking());
    EXPECT_EQ(popup->m_ExplorationPreview->TimeIndex(), 1) << "the record's last duration";

    // Reopened on another area, the same popup shows it.
    popup->OnEscapeEvent();
    EXPECT_EQ(Open(1), popup);
    EXPECT_EQ(popup->Data(), &Area(1));
    EXPECT_TRUE(Cell(*popup, 1)->IsSelected());
}

TEST_F(ExplorationDetailPopupTest, ButtonsAndCoversFollowTheAreasState) {
    // The two times are milliseconds from now, as SetRecord takes them, and 0 means no date.
    // "covered" is a team that cannot be edited, "blocked" an area resting until its restart.
    struct Case {
        const char* name;
        int64_t endIn, restartIn;
        bool giveup, explore, receive, covered, blocked;
    };
    // An ended area keeps its endDate until it is paid, here now minus 1,000. It is therefore
    // still covered like an exploring one, but offers Receive in place of Giveup, with Explore
    // left on as well.
    const Case cases[] = {
        {"idle", 0, 0, false, true, false, false, false},
        {"blocked", 0, 30'000, false, true, false, false, true},
        {"exploring", 3 * kHOUR, 0, true, false, false, true, false},
        {"rewardable", -1'000, 0, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(1, 0, {10101, 10102, 10103, 10104}, c.endIn, c.restartIn);
        ExplorationDetailPopup* popup = Open(1);
        EXPECT_EQ(Shown(popup->m_ButtonGiveup), c.giveup);
        EXPECT_EQ(Shown(popup->m_ButtonExplore), c.explore);
        EXPECT_EQ(Shown(popup->m_ButtonReceive), c.receive);
        EXPECT_EQ(Shown(popup->m_RewardableRoot), c.receive);
        EXPECT_EQ(Shown(popup->m_SlotBlackOverlay), c.covered);
        EXPECT_EQ(Shown(popup->m_DisableAutoFormation), c.covered);
        // The block also appears over a team with an empty slot. Four free members are used here
        // so that only the restart can cause it.
        EXPECT_EQ(Shown(popup->m_ButtonExploreBlockRoot), c.blocked) << "the team is whole";
        EXPECT_EQ(popup->IsBlocking(), c.blocked);
        EXPECT_EQ(popup->m_ExplorationPreview->m_IncreaseButton->IsInteractable(), !c.covered);
        // Closes the popup so that the next case opens it afresh over its own record.
        popup->OnEscapeEvent();
    }
}

TEST_F(ExplorationDetailPopupTest, AnIdleAreaLeavesEmptyTheSlotOfAnEsperOutElsewhere) {
    // 10104 stands in both teams, but only area 2 has an endDate, so it counts as out there. Area
    // 1 is idle with a remembered team, and its second slot must come up empty while the others
    // keep their places.
    SetRecord(2, 0, {10104, 10106}, 3 * kHOUR);
    SetRecord(1, 2, {10101, 10104, 10102, 10103}, 0);
    ExplorationDetailPopup* popup = Open(1);
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10101, 0, 10102, 10103}));
    EXPECT_TRUE(Shown(popup->Formation()[1]->m_RootEmpty));
    EXPECT_TRUE(Shown(popup->m_ButtonExploreBlockRoot)) << "a slot is empty";
    popup->OnTouchExplore();
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Dumped("Not enough free espers for a team."));
    // The exploring area itself shows its whole team.
    Cell(*popup, 2)->OnTouch(true);
    // Here 10104 stays, since this is the area it is out on. Two members in a formation of four
    // leave two slots at 0.
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10104, 10106, 0, 0}));
}

TEST_F(ExplorationDetailPopupTest, TheBonusTagShowsTheWholePercentOfTheMatchingMembers) {
    ExplorationDetailPopup* popup = Open(1);
    struct Case {
        std::vector<int> team;
        const char* shown;  // nullptr: hidden
        bool elementOn, teamOn;
    };
    // The table pays 500 for one matching member and 1500 for two, shown as 5 and 15 percent.
    // 10105 matches by element and 10102 by team, so together they count as two. With no match the
    // tag is hidden and does not read +0%.
    const Case cases[] = {
        {{10105, 10102, 10103, 10104}, "Bonus +15%", true, true},
        // 1.05 in single precision leaves 4.999995 over: shown whole.
        {{10105, 10103, 10104, 10106}, "Bonus +5%", true, false},
        {{10103, 10104, 10106, 0}, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "hidden");
        Fill(*popup, c.team);
        EXPECT_EQ(Shown(popup->m_BonusTagObject), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(popup->m_BonusTagText->GetText(), c.shown);
        }
        // The area asks for one element and one team, hence one icon of each. An icon lights when
        // some member meets it, so 10105 alone lights the element and leaves the team dark.
        ASSERT_EQ(popup->Elementals().size(), 1u);
        ASSERT_EQ(popup->Teams().size(), 1u);
        EXPECT_EQ(popup->Elementals()[0]->m_OnRoot->ActiveSelf(), c.elementOn);
        EXPECT_EQ(popup->Teams()[0]->m_OnRoot->ActiveSelf(), c.teamOn);
        for (size_t i = 0; i < popup->Formation().size(); ++i) {
            const int esper = popup->Formation()[i]->EsperIndex();
            // The buff mark belongs to the esper and the area's conditions, not to the size of the
            // bonus. An empty slot has index 0 and so shows none.
            EXPECT_EQ(Shown(popup->Formation()[i]->m_RootBuff), esper == 10101 || esper == 10102 || esper == 10105) << esper;
        }
    }
    EXPECT_NE(static_cast<int>((1.05f - 1.0f) * 100.0f), 5) << "truncation would show 4";
    EXPECT_EQ(ExplorationDetailPopup::BonusPercent(1.05f), 5);
}

TEST_F(ExplorationDetailPopupTest, ThePickerOrdersCandidatesForTheEditedSlot) {
    // 10104 has the highest grade in the table. Sending it out shows that being free outranks
    // grade, as it comes last in each expected order.
    SetRecord(2, 0, {10104}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    struct Case {
        std::vector<int> team;
        int slot;
        std::vector<int> order;
        int preselected;
    };
    // In the team first (the edited slot's own esper last of them), then free
    // before out, grade, element, team, index.
    const Case cases[] = {
        {{10103, 10106, 0, 0}, 0, {10106, 10103, 10101, 10105, 10102, 10104}, 10103},
        {{10103, 10106, 0, 0}, 2, {10103, 10106, 10101, 10105, 10102, 10104}, 10101},
        {{0, 0, 0, 0}, 1, {10101, 10105, 10102, 10103, 10106, 10104}, 10101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // One popup serves all the cases, so each team overwrites the last one in full.
        Fill(*popup, c.team);
        const auto& slot = popup->Formation()[c.slot];
        slot->OnTouch();
        ASSERT_TRUE(Picker(*popup)->IsShowing());
        EXPECT_EQ(popup->SelectSlotIndex(), c.slot);
        EXPECT_EQ(PickerOrder(*popup), c.order);
        EXPECT_EQ(Picker(*popup)->CurrentEsperIndex(), c.preselected);
        EXPECT_TRUE(Picker(*popup)->Slot(10104)->m_ExploringCover->ActiveSelf());
        // The cover marks espers held by other slots. The edited slot's own esper stays uncovered,
        // because pressing it is how it is removed.
        for (int other : c.team)
            if (other != 0) {
                EXPECT_EQ(Picker(*popup)->Slot(other)->m_ExploreFormationCover->ActiveSelf(), other != slot->EsperIndex()) << other;
            }
    }
}

TEST_F(ExplorationDetailPopupTest, PickingFillsEmptiesOrIgnores) {
    SetRecord(2, 0, {10104}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    // Neither member matches the area, so the bonus tag starts hidden and can only appear through
    // the pick of 10101 below.
    Fill(*popup, {10103, 10106, 0, 0});
    popup->Formation()[0]->OnTouch();
    Pick(*popup, 10106);  // another slot's esper
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10103, 10106, 0, 0}));
    Pick(*popup, 10104);  // out exploring
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10103, 10106, 0, 0}));
    // A free esper replaces the slot's present one: 10103 leaves the team and 10106 is untouched.
    Pick(*popup, 10101);
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10101, 10106, 0, 0}));
    EXPECT_TRUE(Picker(*popup)->IsShowing()) << "the picker stays open";
    EXPECT_TRUE(Shown(popup->m_BonusTagObject)) << "the formation change is read";
    Pick(*popup, 10101);  // the slot's own esper, its toggle on
    EXPECT_EQ(Slots(*popup), (std::vector<int>{0, 10106, 0, 0}));
    // With its esper removed, the slot's state is shown by the picker's empty entry.
    EXPECT_TRUE(Picker(*popup)->m_EmptyToggle->IsOn());
}

TEST_F(ExplorationDetailPopupTest, ALockedFormationRefusesEditing) {
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    popup->Formation()[0]->OnTouch();
    EXPECT_FALSE(Picker(*popup)->IsShowing());
    EXPECT_TRUE(Dumped("The team cannot change while it explores."));
    // The automatic button must respect the same lock as the slots, so the team is compared in
    // full afterwards.
    popup->OnTouchAutoFormation();
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10101, 10102, 10103, 10104}));
}

TEST_F(ExplorationDetailPopupTest, AutomaticFormationTakesFreeEspersAndKeepsTheDuration) {
    SetRecord(2, 0, {10101}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    // Raised from 0 to 1 before the team is filled, since a reset to the default would otherwise
    // go unseen.
    popup->m_ExplorationPreview->OnTouchIncreaseTimeIndex();
    popup->OnTouchAutoFormation();
    // Matches come before grade here, unlike in the picker: 10105 by element and 10102 by team,
    // both grade 3, go ahead of 10104 with grade 5. 10103 then takes the last slot before the
    // otherwise equal 10106. 10101 would match both conditions but is out on area 2.
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10105, 10102, 10104, 10103}));
    EXPECT_EQ(popup->m_ExplorationPreview->TimeIndex(), 1);
    EXPECT_FALSE(Shown(popup->m_ButtonExploreBlockRoot));

    popup->OnTouchExplore();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/exploration/start");
    // The body is compared as text, so key order matters too. The duration travels as the step's
    // index, 1, and not as a number of hours.
    EXPECT_EQ(Body(Pending()[0])["explorationStepInfoList"].ToString(),
              R"([{"step":1,"explorationTimeStep":1,"form":[10105,10102,10104,10103]}])");
    // The answer lists area 2 as well as the started one, and the title below counts both.
    Answer(R"({"explorationList": [{"step": 1, "timeStep": 1, "form": [10105, 10102, 10104, 10103], "restartDate": 0,
              "endDate": 1800014400000}, {"step": 2, "timeStep": 0, "form": [10101], "restartDate": 0, "endDate": 1800010800000}]})");
    EXPECT_TRUE(Shown(popup->m_ButtonGiveup)) << "re-read on the answer";
    EXPECT_FALSE(Shown(popup->m_ButtonExplore));
    EXPECT_EQ(popup->m_ExplorationScrollTitle->GetText(), "Exploring 2/2");
}

TEST_F(ExplorationDetailPopupTest, GivingUpConfirmsAndTheRestartCountsDown) {
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    popup->OnTouchGiveup();
    auto* box = Get<CommonPopup>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Dumped("Give up this exploration? Its rewards will be lost."));
    box->OnTouchConfirm();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/exploration/giveUp");
    EXPECT_EQ(Body(Pending()[0])["step"].AsInt(), 1);
    // The restart lies 2,500 ms after the fixture's now, and an endDate of 0 marks the exploration
    // as over.
    Answer(R"({"explorationList": [{"step": 1, "timeStep": 0, "form": [10101, 10102, 10103, 10104], "restartDate": 1800000002500,
              "endDate": 0}]})");
    EXPECT_TRUE(Shown(popup->m_ButtonExplore));
    EXPECT_TRUE(Shown(popup->m_ButtonExploreBlockRoot));
    // The block text and the normal button text are separate objects that take turns, so both are
    // checked here and again once the rest is over.
    EXPECT_TRUE(popup->m_ButtonExploreBlockText->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->m_ButtonExploreText->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->m_ButtonExploreBlockText->GetText(), "Restart in 2 sec") << "whole seconds of 2.5";
    popup->OnTouchExplore();
    EXPECT_TRUE(Pending().empty()) << "a blocked area refuses silently";
    // One second on, 1.5 seconds remain and show as 1. Two more seconds pass the restart by half a
    // second, which ends the block without any answer from the server.
    Run(1.0f);
    EXPECT_EQ(popup->m_ButtonExploreBlockText->GetText(), "Restart in 1 sec");
    Run(2.0f);
    EXPECT_FALSE(popup->IsBlocking());
    EXPECT_FALSE(Shown(popup->m_ButtonExploreBlockRoot));
    EXPECT_TRUE(popup->m_ButtonExploreText->GetSceneObject()->ActiveSelf());
    // The given-up team is still in its slots, so explore can send a request at once.
    popup->OnTouchExplore();
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(ExplorationDetailPopupTest, AGiveUpErrorStillRereadsAndReceiveClaimsTheArea) {
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 3 * kHOUR);
    ExplorationDetailPopup* popup = Open(1);
    popup->OnTouchGiveup();
    Get<CommonPopup>()->OnTouchConfirm();
    // The area ended meanwhile; the refused give-up still re-reads it.
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, -1'000);
    Answer("", true);
    EXPECT_TRUE(Shown(popup->m_ButtonReceive));
    popup->OnTouchReceive();
    ASSERT_FALSE(Pending().empty());
    // Takes the newest request, so the check holds even if others are waiting.
    EXPECT_EQ(Path(Pending().back()), "/api/v1/exploration/getReward");
    EXPECT_EQ(Body(Pending().back())["stepList"].ToString(), "[1]");
}

TEST_F(ExplorationDetailPopupTest, HidingStopsTheCountdownAndBackTellsTheOpener) {
    // An endDate of 0 with a restart a minute away puts the area at rest, with a countdown running
    // to be stopped.
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 0, 60'000);
    ExplorationDetailPopup* popup = Open(1);
    int escapes = 0;
    popup->OnEscape.Add(this, [&escapes] { ++escapes; });
    popup->Formation()[0]->OnTouch();
    ASSERT_TRUE(Picker(*popup)->IsShowing());
    popup->OnTouchBack();
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsBlocking());
    EXPECT_TRUE(popup->m_ButtonExploreText->GetSceneObject()->ActiveSelf());
    // The popup itself is hidden at once, while the picker is given half a second to go.
    Run(0.5f);
    EXPECT_FALSE(Picker(*popup)->IsShowing());
    // The listener holds a reference to the local counter, so it must be gone before the test body
    // returns.
    popup->OnEscape.Remove(this);
}

TEST_F(ExplorationDetailPopupTest, ARefreshNoticeRereadsOnlyWhileActive) {
    ExplorationDetailPopup* popup = Open(1);
    // Changes the record under the open popup; the notice below is what makes it look again.
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 3 * kHOUR);
    popup->Notify(ExplorationDetailPopup::kNOTI::Refresh);
    EXPECT_TRUE(Shown(popup->m_ButtonGiveup));
    popup->Hide();
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, -1'000);
    popup->Notify(ExplorationDetailPopup::kNOTI::Refresh);
    EXPECT_FALSE(Shown(popup->m_ButtonReceive)) << "not while hidden";
    // Both notices are recorded, including the one that came while hidden and changed nothing.
    EXPECT_EQ(popup->ReceivedNotices().size(), 2u);
}

// The selection event is static and shared by the cells, with the popup as a listener. One cell's
// end must not clear it, or taps on the remaining cells would no longer reach the popup. The popup
// takes its own listener off when it is disposed of.
TEST_F(ExplorationDetailPopupTest, ACellsDisposalKeepsThePopupsSelectionListener) {
    ExplorationDetailPopup* popup = Open(1);
    ASSERT_TRUE(ExplorationListSlot::OnSelectSlot.Contains(popup));
    Cell(*popup, 2)->DisposeObject();
    EXPECT_TRUE(ExplorationListSlot::OnSelectSlot.Contains(popup));
    popup->DisposeObject();
    EXPECT_FALSE(ExplorationListSlot::OnSelectSlot.Contains(popup));
}

TEST_F(ExplorationDetailPopupTest, TheTemplateMarksTheFourTutorialTargets) {
    ExplorationDetailPopup* popup = Open(1);
    std::map<std::string, std::string> marked;
    // A marker without a target gets an empty name, which fails the comparison instead of
    // crashing. Comparing whole maps also catches a missing key or an extra one.
    for (TutorialRect* marker : popup->GetSceneObject()->GetComponentsInChildren<TutorialRect>(true))
        marked[marker->Key] = marker->Rect ? marker->Rect->GetSceneObject()->Name() : std::string();
    EXPECT_EQ(marked, (std::map<std::string, std::string>{{TutorialData::kKEY_EXPLORATION_LIST, "AreaList"},
                                                          {TutorialData::kKEY_EXPLORATION_CHARACTER, "Formation"},
                                                          {TutorialData::kKEY_EXPLORATION_RECOMAND, "Recommend"},
                                                          {TutorialData::kKEY_EXPLORATION_TIME, "Stepper"}}));
}

// Calls a static function, so no fixture or popup is needed.
TEST(ExplorationScrollTest, TheListPositionIsANumberForEveryListLength) {
    for (int count = 0; count <= 10; ++count)
        for (float spacing : {0.0f, 12.0f}) {
            float last = 0;
            // Runs up to count itself, one past the last index, and so also covers position 0 of
            // an empty list.
            for (int position = 0; position <= count; ++position) {
                const float p = ExplorationDetailPopup::ScrollPosition(position, count, 130, spacing);
                SCOPED_TRACE(std::to_string(count) + " areas, position " + std::to_string(position));
                // Short lists have nothing to scroll, which is where a division could yield NaN or
                // infinity. The check is fatal because the comparisons after it mean nothing for
                // such a value.
                ASSERT_TRUE(std::isfinite(p));
                EXPECT_GE(p, 0.0f);
                EXPECT_LE(p, 1.0f);
                EXPECT_GE(p, last) << "further down the list, never further up";
                last = p;
            }
        }
    EXPECT_EQ(ExplorationDetailPopup::ScrollPosition(1, 2, 130, 0), 0.0f) << "two areas: nothing to scroll";
    EXPECT_GT(ExplorationDetailPopup::ScrollPosition(6, 10, 130, 12), 0.0f);
}

} // namespace

namespace {

// The shortcut to an area asks the popup first: a locked area is refused with
// the lock's toast (the server would refuse its start), an open one is let in.
TEST_F(ExplorationDetailPopupTest, AnOpenerIsRefusedALockedAreaWithTheLocksToast) {
    // Collects the texts of the active toasts only. The canvas is asked for first, so reading
    // before any toast exists gives an empty list.
    const auto toasts = [] {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    };
    // Guards the setup: level 5 is below the 50 that area 3 asks for.
    ASSERT_FALSE(Area(3).IsUnlock());
    EXPECT_TRUE(ExplorationDetailPopup::CanOpen(Area(1)));
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(ExplorationDetailPopup::CanOpen(Area(3)));
    // Comparing the whole list demands exactly one toast, so the allowed call for area 1 must have
    // added none.
    EXPECT_EQ(toasts(), std::vector<std::string>{TextManager::Instance()->GetBundleText(ExplorationDetailPopup::kTEXT_LOCKED)});
    EXPECT_EQ(Get<ExplorationDetailPopup>(), nullptr) << "nothing is opened";
}

} // namespace
