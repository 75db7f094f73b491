/*
 * Times the turn-start routine in small battles with one esper, and checks the skill point bar and
 * the battle speed. RunTurnStart steps frames until the routine ends and returns the game seconds
 * it took, so the cases can tell a half-second pause from none or from the three-second time-out.
 * The round and wave flags in Info() are set by hand to leave one source of waiting at a time. The
 * last two cases do not run the routine.
 */
#include <gtest/gtest.h>

#include "client/battle/BattleFixture.h"
#include "client/battle/BuffManager.h"
#include "engine/core/Log.h"

namespace {

class TurnStartTest : public BattleTest {
protected:
    // Game seconds the turn-start routine takes.
    static double RunTurnStart() {
        const double begin = engine::Time::TimeSinceStart();
        engine::RoutineHandle handle = Characters().StartRoutine(Characters().ApplyTurnStartBuffs());
        // The limit of 400 frames keeps a routine that never ends from hanging the test; the
        // expectation below fails instead.
        for (int i = 0; i < 400 && handle && !handle->IsDone(); ++i) Frame(kFRAME);
        EXPECT_TRUE(handle && handle->IsDone());
        return engine::Time::TimeSinceStart() - begin;
    }
};

TEST_F(TurnStartTest, TheRoundAndWaveFlagsAreSpentOnTheFirstActionTurnOnly) {
    CreateUnits(101003, {10101, 0, 0, 0});
    ASSERT_TRUE(Info().isCurBattleTurn);
    ASSERT_TRUE(Info().isCurBattleWave);
    // A main stage without stage effects waits only for the round's passive
    // (esper 10101's TurnStart buff and its half-second pause).
    const double first = RunTurnStart();
    EXPECT_GE(first, 0.5 - 1e-6);
    EXPECT_LT(first, 0.7);
    EXPECT_TRUE(Characters().GetUnitCuid(10101, true)->HasBuff(3001));
    EXPECT_FALSE(Info().isCurBattleTurn);
    EXPECT_FALSE(Info().isCurBattleWave);
    // Only the round flag is raised again, so the round's passive runs a second time while the
    // wave flag has to stay down.
    Info().isCurBattleTurn = true;
    // The buff is there already: a refresh takes no pause.
    EXPECT_LT(RunTurnStart(), 0.2);
    EXPECT_FALSE(Info().isCurBattleTurn);
    EXPECT_FALSE(Info().isCurBattleWave);
}

TEST_F(TurnStartTest, ADailyStageWaitsForItsTeamEffectOnEveryActionTurn) {
    CreateUnits(301001, {10101, 0, 0, 0});
    // With both flags down, the half second measured below cannot come from a new round or wave.
    Info().isCurBattleTurn = false;
    Info().isCurBattleWave = false;
    for (int turn = 0; turn < 2; ++turn) {
        const double seconds = RunTurnStart();
        EXPECT_GE(seconds, 0.5 - 1e-6) << turn;
        EXPECT_LT(seconds, 0.7) << turn;
    }
}

TEST_F(TurnStartTest, TheIdleWaitEndsAfterItsTimeOutAndForcesTheCounterToZero) {
    CreateUnits(101003, {10101, 0, 0, 0});
    Info().isCurBattleTurn = false;
    Info().isCurBattleWave = false;
    BuffManager* buffs = BuffManager::Instance();
    // A begin without its end holds the counter above zero, so the routine's wait can only end by
    // its time-out.
    buffs->BeginBuffProcess();
    engine::LogCapture log;
    const double seconds = RunTurnStart();
    EXPECT_GE(seconds, 3 - 1e-6);
    EXPECT_LT(seconds, 3.2);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);
    EXPECT_EQ(buffs->BuffsProcessing(), 0);
    // The late end of the routine that never ended leaves it there.
    buffs->EndBuffProcess();
    EXPECT_EQ(buffs->BuffsProcessing(), 0);
}

TEST_F(TurnStartTest, SkillPointsStayBetweenZeroAndFive) {
    EnterStage(101003, {10101, 0, 0, 0});
    InGameManager::Instance()->InGameStart();
    RunFor(2);
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    ASSERT_NE(hud, nullptr);
    struct Case {
        const char* what;
        int before;
        bool use;
        int point;
        bool blocked;
        int after;
    };
    // 4 + 2 is cut to 5, and 2 - 3 is raised to 0. The held 7 is cut to 5 before 1 is spent, which
    // gives 4; limiting the result alone would give 5. In the last row the sign decides, not the
    // use flag: 3 - 1 = 2.
    for (const Case& c : {Case{"gain to the cap", 4, false, 2, false, 5}, Case{"blocked gain", 2, false, 2, true, 2},
                          Case{"spend below zero", 2, true, -3, false, 0}, Case{"spend", 5, true, -2, false, 3},
                          Case{"over the cap first held", 7, true, -1, false, 4}, Case{"a gain that spends", 3, false, -1, false, 2}}) {
        Info().SkillPoint = c.before;
        Info().SetSPBlocked(c.blocked);
        hud->SkillPoint(c.use, c.point);
        EXPECT_EQ(Info().SkillPoint, c.after) << c.what;
    }
    Info().SetSPBlocked(false);
    Info().SkillPoint = 4;
    hud->SkillPointPeak(false, 3);
    EXPECT_EQ(hud->SkillPointPeakTarget(), 5);
    EXPECT_TRUE(hud->IsGainBarShown());
    EXPECT_FALSE(hud->IsUseBarShown());
    // The preview starts from the 4 points held, not from the 5 previewed before: 4 - 2 = 2.
    hud->SkillPointPeak(true, -2);
    EXPECT_EQ(hud->SkillPointPeakTarget(), 2);
    EXPECT_TRUE(hud->IsUseBarShown());
    // At the cap a gain has nothing to show, and the use bar left by the last preview has to go as
    // well.
    Info().SkillPoint = 5;
    hud->SkillPointPeak(false, 1);
    EXPECT_FALSE(hud->IsGainBarShown());
    EXPECT_FALSE(hud->IsUseBarShown());
}

TEST_F(TurnStartTest, TheStoredSpeedModeSetsTheTimeScale) {
    EnterStage(101003, {10101, 0, 0, 0});
    DataManager::Instance()->LocalUserData()->IS_BATTLE_SPEED_MODE = true;
    Info().InitGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.5f);
    DataManager::Instance()->LocalUserData()->IS_BATTLE_SPEED_MODE = false;
    Info().InitGameSpeed();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
