/*
 * Plays the battle steps of group Trigger1_2 on an open battle HUD and checks which skill button
 * can be used, where the mask's hole lies and which battle event ends a step. SetUp gives the
 * runner a copy of the group without its entry step, and TearDown puts the saved list back. Each
 * test jumps to a step with PlayFrom, lets the step's wait pass in frames, then raises HUD events
 * or mouse presses and reads the current step's id.
 */
#include <gtest/gtest.h>

#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitFixture.h"
#include "client/features/tutorial/Tutorial.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// The prologue's steps inside its battle, played on an open battle HUD.
class TutorialPrologueBattleTest : public UnitTest {
protected:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101002, {10101, 0, 0, 0});
        engine::Time::SetTimeScale(1);
        engine::Input::EnsureRegistered();
        // The battle is open already: the group plays without its entry step.
        std::vector<TutorialData*> steps = Runner()->GroupSteps(kGROUP::Trigger1_2);
        ASSERT_FALSE(steps.empty());
        ASSERT_EQ(steps.front()->ID(), 200);
        // Dropping the first element relies on the two checks above: the list is not empty and
        // step 200 is what goes. The returned list is kept for TearDown.
        m_Saved = Runner()->ReplaceGroupSteps(kGROUP::Trigger1_2, std::vector<TutorialData*>(steps.begin() + 1, steps.end()));
    }
    void TearDown() override {
        if (TutorialManager::HasInstance()) {
            // The run is dropped before the list is swapped back, so no step of the shortened
            // group is still current at that point.
            TutorialManager::Instance()->DisposeObject();
            TutorialManager::Instance()->ReplaceGroupSteps(kGROUP::Trigger1_2, m_Saved);
        }
        engine::Time::SetTimeScale(1);
        UnitTest::TearDown();
    }
    static TutorialManager* Runner() { return TutorialManager::Instance(); }
    static int CurrentID() { return Runner()->CurrentData() ? Runner()->CurrentData()->ID() : 0; }
    // Starting the group makes its first step current. SkipTo then drops the queued steps before
    // the id but leaves the id itself in the queue, so the final move is what makes it current.
    static void PlayFrom(int id) {
        Runner()->StartTutorialGroup(kGROUP::Trigger1_2);
        Runner()->SkipTo(id);
        Runner()->MoveToNext();
    }
    // A frame follows both the press and the release, so a per-frame wait sees the button go down
    // and the next call counts as a new press.
    static void Press() {
        engine::Input::PressMouseButton(0);
        RunFor(kFRAME);
        engine::Input::ReleaseMouseButton(0);
        RunFor(kFRAME);
    }
    static bool Touchable(const UIBattleHudSkillButton& button) { return button.BtnOnTouch->interactable() && button.BtnOffTouch->interactable(); }

    std::vector<TutorialData*> m_Saved;
};

TEST_F(TutorialPrologueBattleTest, OnlyThePointedSkillButtonWorksUntilItIsUsed) {
    struct Row {
        int Step;
        int Pointed;
        // Pointers to the HUD's event members let one loop body raise either attack's event;
        // Action is the one that must end the step.
        engine::Event<> UIBattleHud::*Action;
        engine::Event<> UIBattleHud::*OtherAction;
    };
    for (const Row& row : {Row{204, 0, &UIBattleHud::OnActionNormalAttack, &UIBattleHud::OnActionSkillAttack},
                           Row{209, 1, &UIBattleHud::OnActionSkillAttack, &UIBattleHud::OnActionNormalAttack}}) {
        SCOPED_TRACE(row.Step);
        PlayFrom(row.Step);
        RunFor(0.7);
        ASSERT_EQ(CurrentID(), row.Step);
        UIBattleHudSkillButton& pointed = *hud->m_BattleHudAtkBtn[row.Pointed];
        // With two buttons, 1 minus the index gives the other one: step 209 points at button 1, so
        // button 0 must be locked.
        UIBattleHudSkillButton& other = *hud->m_BattleHudAtkBtn[1 - row.Pointed];
        EXPECT_TRUE(Touchable(pointed));
        EXPECT_FALSE(other.BtnOnTouch->interactable());
        EXPECT_FALSE(other.BtnOffTouch->interactable());
        EXPECT_EQ(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(pointed.BtnOnTouch->GetSceneObject()->GetTransform()));
        (hud->*row.OtherAction).Invoke();
        RunFor(0.1);
        EXPECT_EQ(CurrentID(), row.Step) << "the other action does not end the step";
        (hud->*row.Action).Invoke();
        RunFor(0.1);
        EXPECT_NE(CurrentID(), row.Step);
        EXPECT_TRUE(Touchable(other)) << "unlocked once the pointed one was used";
        Runner()->DisposeObject();
    }
}

TEST_F(TutorialPrologueBattleTest, TheWaveStepEndsAtTheWaveEndAndTheNextWaitsForTheFollowingTurn) {
    PlayFrom(205);
    RunFor(0.4);
    ASSERT_EQ(CurrentID(), 205);
    UIBattleHud::OnTurnStart().Invoke();
    RunFor(0.1);
    EXPECT_EQ(CurrentID(), 205) << "a turn start is not a wave end";
    UIBattleHud::OnWaveEnd().Invoke();
    RunFor(0.4);
    ASSERT_EQ(CurrentID(), 206);
    EXPECT_TRUE(Runner()->View()->m_ObjectOfNonTouch->ActiveSelf());
    UIBattleHud::OnTurnStart().Invoke();
    RunFor(0.4);
    ASSERT_EQ(CurrentID(), 207);
    // The skill points, glowing under the cover, twice; a press moves on.
    for (int step : {207, 208}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(CurrentID(), step);
        // Both steps frame the same rectangle, so the mask alone cannot tell them apart; the id
        // check above does.
        EXPECT_EQ(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(hud->m_SkillPointRoot.Get()));
        Press();
        RunFor(0.35);
    }
    EXPECT_EQ(CurrentID(), 209);
}

} // namespace
