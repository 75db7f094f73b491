#include "client/battle/UIBattleHudChallenge.h"

#include "client/battle/GameInfoBase.h"
#include "client/data/tables/TableManager.h"

void UIBattleHudChallenge::SetChallengeData() {
    const StageSeqData* stage = GameInfoBase::HasInstance() ? GameInfoBase::Instance()->m_StageSeqData : nullptr;
    m_ChallengeData = stage ? TableManager::Instance()->GetChallengeBossDataBySeqIndex(stage->Index) : nullptr;
}
