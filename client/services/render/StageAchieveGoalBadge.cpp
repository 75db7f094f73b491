/*
 * Turns a stage group into two rows of goal badges. UpdateBadge shows the roots and picks the
 * stages, UpdateRow joins the goal count from the tables with the player's clear record, and
 * UpdateBadgeSprite sets the images from both.
 */
#include "client/services/render/StageAchieveGoalBadge.h"

#include <memory>

#include "client/data/player/DataManager.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/SceneObjects.h"
#include "engine/ui/Image.h"

namespace {
using sceneobjects::SetActive;

void UpdateRow(int stageIndex, StageAchieveGoalBadge::kBADGE badge, const std::vector<engine::Ref<engine::Image>>& images) {
    std::shared_ptr<UserStageDataNew::stageInfo> record;
    const bool cleared = stageIndex != 0 && DataManager::Instance()->TryGetStageClearData(stageIndex, record);
    // The record is passed on only for a cleared stage; otherwise null makes the visible badges
    // show Fail. Index 0 is never looked up.
    StageAchieveGoalBadge::UpdateBadgeSprite(StageAchieveGoalBadge::GoalCount(stageIndex), cleared ? record.get() : nullptr, badge,
                                             images);
}
} // namespace

int StageAchieveGoalBadge::GoalCount(int stageIndex) {
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(stageIndex);
    if (!stage) return 0;
    int full = 0;
    for (const StageSeqData::StagePurpose& purpose : stage->BattlePurposeID)
        if (purpose.Purpose != 0) ++full;
    return full;
}

void StageAchieveGoalBadge::UpdateBadge(const StageGroupData& stageGroupData) {
    const bool normal = stageGroupData.IsNormalBattle();
    const bool hard = stageGroupData.IsHardBattle();
    SetActive(m_BadgeRootNormal, normal);
    // The unlock decides only whether the hard root shows; the hard row below is filled either
    // way.
    SetActive(m_BadgeRootHard, hard && TableManager::Instance()->IsUnlockConditionAchieved(kHARD_UNLOCK_INDEX));
    const std::vector<int> stages = stageGroupData.STAGE();
    // Position 0 is the normal stage and position 1 the hard one. If the list is too short, that
    // row keeps its previous look.
    if (normal && !stages.empty()) UpdateRow(stages[0], kBADGE::NormalClear, m_StageBadgeNormal);
    if (hard && stages.size() > 1) UpdateRow(stages[1], kBADGE::HardClear, m_StageBadgeHard);
}

void StageAchieveGoalBadge::UpdateBadgeSprite(int full, const UserStageDataNew::stageInfo* stageData, kBADGE activeBadge,
                                              const std::vector<engine::Ref<engine::Image>>& badges) {
    const std::vector<bool> flags = stageData ? stageData->GetStar() : std::vector<bool>{};
    for (size_t i = 0; i < badges.size(); ++i) {
        engine::Image* image = badges[i].Get();
        if (!image) continue;
        image->GetSceneObject()->SetActive(static_cast<int>(i) < full);
        // Flags may be fewer than badges, and a missing flag counts as not achieved. With 2 goals,
        // 3 badges and flags {true, false}, the first shows the active badge, the second Fail, and
        // the third is hidden.
        const bool achieved = i < flags.size() && flags[i];
        ResourcesLoad::UpdateClearBadge(image, achieved ? activeBadge : kBADGE::Fail);
    }
}
