/*
 * Checks the battle bookkeeping kept by the GameInfoBase singleton: rounds used, merged counters,
 * maxima and the bits that block input. The fixture gives the singleton fresh clear data and a
 * stage of ten turns for each test, since its state is shared by the whole process. The tests
 * change that state through the singleton's setters and read back the derived values.
 */
#include <gtest/gtest.h>

#include "client/battle/CameraManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/StagePurposeLogger.h"
#include "support/EngineTest.h"

namespace {

class GameInfoBaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::InGameTest = false;
        info = GameInfoBase::Instance();
        info->clearData = std::make_unique<ClearData>();
        stage.TurnCount = 10;
        // The singleton holds a pointer to the fixture's stage, so a test that changes
        // stage.BattleType needs no new assignment.
        info->m_StageSeqData = &stage;
    }
    GameInfoBase* info = nullptr;
    StageSeqData stage;
};

TEST_F(GameInfoBaseTest, ClearTurnCountsRoundsFromOneOnEitherCounter) {
    struct Case {
        const char* what;
        StageSeqData::kTYPE type;
        int curTurn;
        int clearTurn;
    };
    // A challenge counts down from TurnCount 10, so the round is 10 - 7 + 1 = 4, and with no turns
    // left 10 - 0 + 1 = 11. A normal stage counts up, and 3 stays 3.
    for (const Case& c : {Case{"challenge ended in round 4", StageSeqData::kTYPE::Challenge, 7, 4},
                          Case{"challenge out of rounds", StageSeqData::kTYPE::Challenge, 0, 11},
                          Case{"normal stage at round 3", StageSeqData::kTYPE::MainNormal, 3, 3}}) {
        stage.BattleType = c.type;
        info->SetCurTurn(c.curTurn);
        EXPECT_EQ(StagePurposeLogger::ClearTurn, c.curTurn) << c.what;
        ClearData* data = info->GetClearData(info->GetChallengeBattleType());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->clearTurn, c.clearTurn) << c.what;
    }
}

TEST_F(GameInfoBaseTest, CountersMergeByEsperAndElementAndMaximaKeepTheLargest) {
    info->UpdateAttackWeaknessData(1, {10101, 1}, {1, 1});
    info->UpdateAttackWeaknessData(1, {10101, 1}, {1, 1});
    // Differs from the two calls above in esper and element. The total becomes 3, while each list
    // holds two entries: the first with a count of 2 from the merged calls, the second for this
    // call.
    info->UpdateAttackWeaknessData(1, {10102, 1}, {3, 1});
    const ClearData::AttackWeaknessData& weak = info->clearData->attackWeakness;
    EXPECT_EQ(weak.total, 3);
    ASSERT_EQ(weak.esper.size(), 2u);
    EXPECT_EQ(weak.esper[0].tid, 10101);
    EXPECT_EQ(weak.esper[0].count, 2);
    ASSERT_EQ(weak.elemental.size(), 2u);
    EXPECT_EQ(weak.elemental[0].count, 2);
    info->UpdateGuidingData(1, 1, {10105, 1});
    info->UpdateGuidingData(1, 1, {10105, 1});
    EXPECT_EQ(info->clearData->guiding.pair, 2);
    // The same esper twice raises the pair count to 2 but still leaves one entry.
    EXPECT_EQ(info->clearData->guiding.esper.size(), 1u);

    info->UpdateMaxBuffTurn(3);
    info->UpdateMaxBuffTurn(5);
    // A smaller value after 5 shows that the largest is kept, not the latest.
    info->UpdateMaxBuffTurn(4);
    EXPECT_EQ(info->clearData->maxBuffTurn, 5);
    info->SettotalScore(100);
    // SettotalScore adds to the score in spite of its name: 100 and then 50 give 150.
    info->SettotalScore(50);
    EXPECT_EQ(info->totalScore(), 150);

    info->DataAllClear();
    EXPECT_EQ(info->GetClearData(false), nullptr);
    // The clear data is gone after DataAllClear. These updates must neither fail on the null
    // pointer nor create new data.
    info->UpdateMaxDamage(99);
    info->UpdateUltimateSkillData(1, {10101, 1});
    EXPECT_EQ(info->clearData, nullptr);
    EXPECT_EQ(info->CurTurn(), 1);
}

TEST_F(GameInfoBaseTest, InputBlockBitsAddTheActorTheAttackAndTheState) {
    GameStateManager* states = GameStateManager::Instance();
    ASSERT_NE(states->GetStateFSM(), nullptr);
    states->ChangeState(kGameState::ActionTurn);
    info->SetInputBlockReasons(InputBlockReason::BlockingPopup);
    const int inActionTurn = static_cast<int>(info->GetInputBlockReasons());
    // No acting unit: dying; the stored popup reason stays; the state allows input.
    EXPECT_EQ(inActionTurn, 4 | 8);
    info->IsAttackIng = true;
    // A running attack adds 64 to the 12 from before, which gives 76. Leaving ActionTurn for
    // TurnResult then adds 16, which gives 92; the earlier bits stay set each time.
    EXPECT_EQ(static_cast<int>(info->GetInputBlockReasons()), 4 | 8 | 64);
    states->ChangeState(kGameState::TurnResult);
    EXPECT_EQ(static_cast<int>(info->GetInputBlockReasons()), 4 | 8 | 16 | 64);
    // Kept as the callers read it: true means blocked.
    EXPECT_TRUE(info->IsInputAllowed());
}

} // namespace
