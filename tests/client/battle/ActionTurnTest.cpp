#include <gtest/gtest.h>

#include "client/battle/BattleFixture.h"
#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BuffManager.h"
#include "client/battle/UISpineCharacter.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

// A battle of 101003 started by its own entry, up to the Start state, with the
// screen; each test then hands one unit its action turn.
class ActionTurnTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        EnterStage(101003, {10101, 0, 10102, 0});
        InGameManager::Instance()->InGameStart();
        RunFor(5);
        ASSERT_EQ(MachineState(), kGameState::Start);
        HoldInStart();
        hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
        ASSERT_NE(hud, nullptr);
        // The turns the tests give are not a round's or a wave's first: no passive answers their start.
        Info().isCurBattleTurn = false;
        Info().isCurBattleWave = false;
    }
    // Enters the action turn and returns the game seconds until TurnResult (or -1 within `limit`).
    double EnterAndTimeTurnResult(double limit) {
        GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
        const double begin = engine::Time::TimeSinceStart();
        while (engine::Time::TimeSinceStart() - begin < limit) {
            if (MachineState() == kGameState::TurnResult) return engine::Time::TimeSinceStart() - begin;
            Frame(kFRAME);
        }
        return -1;
    }

    UIBattleHud* hud = nullptr;
};

TEST_F(ActionTurnTest, AStunnedEsperOrAnUntargetableMonsterLosesItsTurnHalfASecondLater) {
    struct Case {
        const char* what;
        bool player;
        kSTAT status;
    };
    for (const Case& c : {Case{"stunned esper", true, kSTAT::Stun}, Case{"untargetable monster", false, kSTAT::Smoke}}) {
        UnitBase* actor = GiveTurnTo(c.player);
        ASSERT_NE(actor, nullptr) << c.what;
        actor->AddStatus(c.status);
        const double seconds = EnterAndTimeTurnResult(2);
        // The turn-start effects of a main stage take no more than a frame.
        EXPECT_GE(seconds, 0.5) << c.what;
        EXPECT_LE(seconds, 0.5 + 2 * kFRAME) << c.what;
        EXPECT_TRUE(Characters().m_TargetUnitList.empty()) << c.what;
        actor->RemoveStatus(c.status);
        Characters().RemoveFirstUnit();
    }
    EXPECT_EQ(BattleLog::Instance()->Count("skip esper 10101"), 1);
    EXPECT_EQ(BattleLog::Instance()->Count("skip monster"), 1);
}

TEST_F(ActionTurnTest, AMonsterOrAnAutomaticEsperActsThroughItsAITenthOfASecondLater) {
    for (bool player : {true, false}) {
        Info().InGameAuto = player;
        UnitBase* actor = GiveTurnTo(player);
        ASSERT_NE(actor, nullptr);
        const std::string chose = "ai " + BattleLog::Name(*actor);
        const int before = BattleLog::Instance()->Count(chose);
        GameStateManager::Instance()->ChangeState(kGameState::ActionTurn);
        const double begin = engine::Time::TimeSinceStart();
        while (BattleLog::Instance()->Count(chose) == before && engine::Time::TimeSinceStart() - begin < 2) Frame(kFRAME);
        const double seconds = engine::Time::TimeSinceStart() - begin;
        EXPECT_GE(seconds, 0.1) << player;
        EXPECT_LE(seconds, 0.1 + 2 * kFRAME) << player;
        EXPECT_FALSE(hud->IsWaitAttack());
        EXPECT_EQ(hud->IsPlayerSide(), player);
        // The action it started ends the turn.
        EXPECT_GE(EnterAndTimeTurnResult(5), 0) << player;
        Characters().RemoveFirstUnit();
    }
}

TEST_F(ActionTurnTest, AManualTurnWaitsForTheBuffEffectsThenTargetsTheFirstLivingMonster) {
    Info().InGameAuto = false;
    UnitBase* actor = GiveTurnTo(true);
    ASSERT_NE(actor, nullptr);
    Characters().GetUnitSuid(190010)->SetHp(0);
    Info().SetInputBlockReasons(InputBlockReason::BlockingPopup);
    const double expected = BuffManager::Instance()->EstimateBuffEffectTime(actor, actor->m_SkillIndex, 0.5f) + 0.6;
    EXPECT_LT(EnterAndTimeTurnResult(expected - 0.05), 0);
    EXPECT_TRUE(Characters().m_TargetUnitList.empty());
    EXPECT_TRUE(hud->IsWaitAttack());
    EXPECT_EQ(Info().currentInputBlockReasons, InputBlockReason::None);
    RunFor(0.05 + 2 * kFRAME);
    ASSERT_EQ(Characters().m_TargetUnitList.size(), 1u);
    EXPECT_EQ(Characters().m_TargetUnitList[0]->m_Suid, 190021u);
    EXPECT_EQ(actor->m_SkillIndex, actor->actorDataInfo->BaseSkillGroup.NormalAttack);
    EXPECT_FALSE(Info().IsAttackIng);
    EXPECT_EQ(MachineState(), kGameState::ActionTurn);

    // A skill button may start the action now; without a target only an active or guiding skill may.
    EXPECT_TRUE(Helper::BattleFormulaHelper::IsAttackCheck());
    Characters().TargetClear();
    actor->m_SkillType = kSkillType::Normal;
    EXPECT_FALSE(Helper::BattleFormulaHelper::IsAttackCheck());
    actor->m_SkillType = kSkillType::Active;
    EXPECT_TRUE(Helper::BattleFormulaHelper::IsAttackCheck());
}

TEST_F(ActionTurnTest, WithoutAnActingUnitTheTurnPassesAtOnce) {
    for (UnitBase* unit : Characters().GetUnitAll()) unit->isActionTurn = false;
    engine::LogCapture log;
    const double seconds = EnterAndTimeTurnResult(1);
    EXPECT_GE(seconds, 0);
    EXPECT_LE(seconds, 3 * kFRAME);
    EXPECT_EQ(log.CountContaining("no acting unit"), 1);
}

TEST_F(ActionTurnTest, TheGuidingExchangeShowsBothLinesThenEndsTheAction) {
    UnitBase* seorin = GiveTurnTo(true);
    ASSERT_NE(seorin, nullptr);
    ASSERT_EQ(seorin->m_Cuid, 10101);
    ASSERT_NE(seorin->GetGuideData(), nullptr);
    LoadBundleTexts();
    hud->SetGuideCharacterObj(true);
    hud->m_EsperCharacter->SetActive(true);
    Characters().m_skillData = nullptr;
    Characters().GuidingAnim(seorin);
    auto* esperAnim = hud->m_EsperCharacter->GetComponent<UISpineCharacterAnim>();
    auto* guideAnim = hud->m_GuideCharacter->GetComponent<UISpineCharacterAnim>();
    RunFor(1 + kFRAME);
    ASSERT_TRUE(esperAnim->SpeechBubble->ActiveSelf());
    ASSERT_TRUE(guideAnim->SpeechBubble->ActiveSelf());
    // Both matched: the esper's line naming guide 2101 and the guide's naming 10101.
    EXPECT_EQ(esperAnim->m_SpeechBubbleText->GetText(), TextManager::Instance()->GetBundleText(53903));
    EXPECT_EQ(guideAnim->m_SpeechBubbleText->GetText(), TextManager::Instance()->GetBundleText(53901));
    EXPECT_FALSE(esperAnim->m_SpeechBubbleText->GetText().empty());
    // 2 s of dialogue, then the bubbles' hide clip.
    RunFor(2 + kBUBBLE_CLIP_LENGTH);
    EXPECT_FALSE(esperAnim->SpeechBubble->ActiveSelf());
    EXPECT_FALSE(guideAnim->SpeechBubble->ActiveSelf());
    EXPECT_TRUE(hud->m_GuideCharacter->ActiveSelf());
    // 1 s after the bubbles close, the guide's hide clip, then the check's 0.7 s.
    RunFor(1 - kBUBBLE_CLIP_LENGTH + kPICTURE_HIDE_CLIP_LENGTH + 0.6);
    EXPECT_FALSE(hud->m_GuideCharacter->ActiveSelf());
    EXPECT_NE(MachineState(), kGameState::TurnResult);
    RunFor(0.1 + 2 * kFRAME);
    EXPECT_EQ(MachineState(), kGameState::TurnResult);
}

} // namespace
