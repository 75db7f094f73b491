#pragma once
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

class StageAchieveGoalBadge;

// The information of one stage group, opened from its node: its title,
// number and goal badges. Closing it tells the chapter map to deselect the node.
class StageInformationPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("StageInformationPopup")
    enum class kNOTIFY { RefreshAssetSlot = 2, UpdateTab = 4, EscapeImmediately = 8 };

    engine::Ref<StageAchieveGoalBadge> m_Badge;
    engine::Ref<engine::Text> m_StageTitleText;
    engine::Ref<engine::Text> m_StageNumberText;

    void UpdatePopup(const StageGroupData* data, bool isHard);
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    const StageGroupData* GroupData() const { return m_Data; }
    StageSeqData::kTYPE CurrentMode() const { return m_CurrentMode; }

private:
    void UpdateTab();

    const StageGroupData* m_Data = nullptr;
    StageSeqData::kTYPE m_CurrentMode{};
};
