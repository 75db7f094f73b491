/*
 * Fills one goal row of a stage: it reads the player's clear record for the stage, picks a badge
 * from it, then sets the goal's text and a colour that follows the badge. Disposal hands the
 * element back to the pool, so UpdateGoal has to set everything again for the next stage.
 */
#include "client/ui/common/StageAchieveGoalElement.h"

#include <memory>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/services/render/ResourcesLoad.h"

std::string StageAchieveGoalElement::GoalText(int purposeId) {
    const BattlePurposeData* row = TableManager::Instance()->GetBattlePurposeData(purposeId);
    if (!row) return {};
    TextManager* texts = TextManager::Instance();
    if (row->Value < 1) return texts->GetBundleText(row->Index_DESC);
    return texts->GetBundleTextFormating(row->Index_DESC, {row->Value});
}

void StageAchieveGoalElement::UpdateGoal(int stageIndex, int purposeIndex, int purposeId, bool isHardStage) {
    // Fail holds unless the record proves otherwise, so a reused element keeps no earlier badge.
    // With flags {true, false}, index 0 is cleared, while 1, 2 and -1 stay Fail.
    m_Badge = StageAchieveGoalBadge::kBADGE::Fail;
    std::shared_ptr<UserStageDataNew::stageInfo> record;
    if (DataManager::Instance()->TryGetStageClearData(stageIndex, record) && record) {
        const std::vector<bool> flags = record->GetStar();
        if (purposeIndex >= 0 && static_cast<size_t>(purposeIndex) < flags.size() && flags[static_cast<size_t>(purposeIndex)])
            m_Badge = isHardStage ? StageAchieveGoalBadge::kBADGE::HardClear : StageAchieveGoalBadge::kBADGE::NormalClear;
    }
    ResourcesLoad::UpdateClearBadge(m_BadgeImage.Get(), m_Badge);
    if (engine::Text* text = m_GoalText.Get()) {
        text->SetText(GoalText(purposeId));
        text->SetColor(m_Badge == StageAchieveGoalBadge::kBADGE::Fail ? m_NotAchievedColor : m_AchievedColor);
    }
}

void StageAchieveGoalElement::DisposeObject() { Pooling::Instance()->Push<StageAchieveGoalElement>(this); }
