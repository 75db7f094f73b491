/*
 * Plays the steps of one tutorial group that run inside a battle with two player units, and checks
 * what each step does to the battle and which event ends it. A test cuts the group's list so that
 * it begins at the wanted step, starts it, lets time pass with RunFor, and then fires the HUD's or
 * the scene loader's events by hand. The shared manager holds the cut list, so setup keeps a full
 * copy and teardown puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/app/SceneLoader.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitFixture.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace {

// Group 4's steps inside the battle of the second stage, on an open battle HUD.
class TutorialFirstStageBattleTest : public UnitTest {
protected:
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    void SetUp() override {
        UnitTest::SetUp();
        StartBattle(101002, {10101, 10102, 0, 0});
        engine::Time::SetTimeScale(1);
        engine::Input::EnsureRegistered();
        // Taken before any test cuts the group; both PlayFrom and the teardown rely on this being
        // the full list.
        m_Steps = Runner()->GroupSteps(kGROUP::Trigger1_4);
        ASSERT_FALSE(m_Steps.empty());
    }
    void TearDown() override {
        if (TutorialManager::HasInstance()) {
            // The run is ended before the list is exchanged, so no step is still playing from the
            // cut list.
            TutorialManager::Instance()->DisposeObject();
            TutorialManager::Instance()->ReplaceGroupSteps(kGROUP::Trigger1_4, m_Steps);
        }
        engine::Time::SetTimeScale(1);
        UnitTest::TearDown();
    }
    static TutorialManager* Runner() { return TutorialManager::Instance(); }
    static int CurrentID() { return Runner()->CurrentData() ? Runner()->CurrentData()->ID() : 0; }
    // The group from the step with the id on: the battle is open already.
    void PlayFrom(int id) {
        // Searches the full copy, not the manager's current list, so a step is found even if the
        // group was cut before.
        auto first = std::find_if(m_Steps.begin(), m_Steps.end(), [id](TutorialData* s) { return s->ID() == id; });
        ASSERT_NE(first, m_Steps.end());
        Runner()->ReplaceGroupSteps(kGROUP::Trigger1_4, std::vector<TutorialData*>(first, m_Steps.end()));
        Runner()->StartTutorialGroup(kGROUP::Trigger1_4);
    }
    // A skill button has separate on and off touch areas, and both must accept input; one that is
    // locked is enough for false.
    static bool Touchable(const UIBattleHudSkillButton& button) { return button.BtnOnTouch->interactable() && button.BtnOffTouch->interactable(); }

    std::vector<TutorialData*> m_Steps;
};

TEST_F(TutorialFirstStageBattleTest, TheGuidingSkillPointIsGivenOnceAtTheBattlesFadeOut) {
    // Starts from zero so that the point given later shows plainly as 1.
    GameInfoBase::Instance()->SkillPoint = 0;
    PlayFrom(412);
    RunFor(0.35);
    ASSERT_EQ(CurrentID(), 412);
    // Fired too early on purpose: the step may count a turn start only after the fade-out has
    // ended.
    UIBattleHud::OnTurnStart().Invoke();
    RunFor(0.1);
    EXPECT_EQ(CurrentID(), 412) << "a turn start before the fade-out does not count";
    EXPECT_EQ(GameInfoBase::Instance()->SkillPoint, 0);
    SceneLoader::Instance()->OnSceneFadeOutEnd.Invoke();
    EXPECT_EQ(GameInfoBase::Instance()->SkillPoint, 1);
    // Any value other than 1 would do; if the second fade-out set the point again, the 3 would be
    // lost.
    GameInfoBase::Instance()->SkillPoint = 3;
    SceneLoader::Instance()->OnSceneFadeOutEnd.Invoke();
    EXPECT_EQ(GameInfoBase::Instance()->SkillPoint, 3) << "only the first fade-out sets it";
    UIBattleHud::OnTurnStart().Invoke();
    RunFor(0.4);
    EXPECT_EQ(CurrentID(), 413);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(hud->m_BattleHudCharacter[0]->m_BpImageRectTransform.Get()));
}

TEST_F(TutorialFirstStageBattleTest, OnlyTheGuidingSkillWorksUntilItIsUsed) {
    PlayFrom(416);
    RunFor(0.7);
    ASSERT_EQ(CurrentID(), 416);
    UIBattleHudSkillButton& normal = *hud->m_BattleHudAtkBtn[0];
    UIBattleHudSkillButton& skill = *hud->m_BattleHudAtkBtn[1];
    UIBattleHudSkillButton& guiding = *hud->m_BattleHudAtkBtn[2];
    EXPECT_FALSE(normal.BtnOnTouch->interactable());
    EXPECT_FALSE(skill.BtnOffTouch->interactable());
    const engine::Rect hole = TutorialData::GetScreenRectFromRectTransform(guiding.BtnOnTouch->GetSceneObject()->GetTransform());
    EXPECT_EQ(Runner()->CurrentData()->MaskRect, hole);
    EXPECT_EQ(Runner()->CurrentData()->BubblePivot, (engine::Vector2{1, 0.5f})) << "the bubble sits left of the hole";
    // The other skill's event must leave the step waiting; only the guiding event ends it and
    // makes the two locked buttons touchable again.
    hud->OnActionSkillAttack.Invoke();
    RunFor(0.1);
    EXPECT_EQ(CurrentID(), 416);
    hud->OnActionGuiding.Invoke();
    RunFor(0.1);
    EXPECT_EQ(CurrentID(), 417);
    EXPECT_TRUE(Touchable(normal));
    EXPECT_TRUE(Touchable(skill));
}

TEST_F(TutorialFirstStageBattleTest, TheLongWaitEndsByChargingTheFirstPlayerUnitOnly) {
    std::vector<UnitBase*> units = CharacterManager::Instance()->GetAllUnitIsPlayer(true);
    ASSERT_GE(units.size(), 2u);
    // Taking off the whole maximum brings the gauge down to its floor of 0, which the check during
    // the wait relies on.
    for (UnitBase* unit : units) unit->SetUltimateGaugeValue(-unit->UltimateGaugeValueMax);
    const float before = units[1]->UltimateGaugeValue();
    PlayFrom(417);
    // 17.5 seconds is still inside the wait and 18.5 is past it. The step stays current after the
    // charge, so the id alone would not show that the wait is over.
    RunFor(17.5);
    EXPECT_EQ(units[0]->UltimateGaugeValue(), 0.0f) << "nothing is charged during the wait";
    RunFor(1);
    ASSERT_EQ(CurrentID(), 417);
    const float charge = TableManager::Instance()->GetConfigDataValue<float>("UltimateGaugeValue", 1);
    // The gauge is a share from 0 to 1. A charge of 50 on a maximum of 200 gives 0.25, and a
    // charge above the maximum stops at 1.
    EXPECT_FLOAT_EQ(units[0]->UltimateGaugeValue(), std::min(1.0f, charge / units[0]->UltimateGaugeValueMax));
    EXPECT_EQ(units[1]->UltimateGaugeValue(), before);
    UIBattleHudCharacterSlot* slot = nullptr;
    // The slot is found by its unit, not by position, and empty slots are passed over.
    for (const auto& s : hud->m_BattleHudCharacter)
        if (s && s->GetUnit() == units[0]) slot = s.Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->m_ChargingImage, nullptr);
    EXPECT_FLOAT_EQ(slot->m_ChargingImage->FillAmount(), units[0]->UltimateGaugeValue()) << "the slot shows the new gauge";
}

TEST_F(TutorialFirstStageBattleTest, TheUltimateStepsEndOnTheHudsEventHoweverTheActionStarted) {
    PlayFrom(419);
    RunFor(0.1);
    ASSERT_EQ(CurrentID(), 419);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect,
              TutorialData::GetScreenRectFromRectTransform(hud->m_BattleHudCharacter[0]->BtnOnTouch->GetSceneObject()->GetTransform()));
    // Both events belong to the ultimate, but this step waits for the character one; the plain one
    // ends the step after it.
    hud->OnActionUltimate.Invoke();
    RunFor(0.1);
    EXPECT_EQ(CurrentID(), 419) << "the other event does not end it";
    hud->OnActionUltimateCharacter.Invoke(1);
    RunFor(0.1);
    ASSERT_EQ(CurrentID(), 420);
    // The step is current at once, but its mask comes later, so this time has to pass before the
    // rect is compared.
    RunFor(1.6);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect,
              TutorialData::GetScreenRectFromRectTransform(hud->m_BattleHudAtkBtn[3]->BtnOnTouch->GetSceneObject()->GetTransform()));
    hud->OnActionUltimate.Invoke();
    RunFor(0.1);
    EXPECT_EQ(CurrentID(), 421);
    // An ended step must take its handler off the event; left on, it would answer later ultimates
    // in the same battle.
    EXPECT_EQ(hud->OnActionUltimate.Count(), 0u) << "the handler is gone";
}

} // namespace
