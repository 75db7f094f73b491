#pragma once
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"

class ExplorationSettingListSlot;

// What a claim brought back, one row per area with the team that went and its
// duration; repeat sends the same areas out again through the batch popup.
class ExplorationRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationRewardPopup")
    static constexpr int kSOUND_OPEN = 11;
    static constexpr int kROW_POOL = 1;
    static constexpr int kMEMBER_POOL = 4;
    struct Row {
        int step = 0;
        std::vector<ViewRewardItem> rewards;
    };

    engine::Ref<engine::ScrollRect> m_ExplorationScroll;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::vector<engine::Ref<ExplorationSettingListSlot>> m_ExplorationList;

    void Initialization() override;
    using SUI::UpdateUI;
    // Rows in the order their area first appears, entries in answer order.
    void UpdateUI(const std::vector<ViewRewardItem>& viewRewards);
    const std::vector<Row>& Rows() const { return m_Rows; }
    void OnTouchClose() { OnEscapeEvent(); }
    void OnTouchRepeat();
    void OnEscapeEvent() override;
    void DisposeObject() override;

private:
    engine::Routine ScrollToTop();
    void ClearRows();

    std::vector<Row> m_Rows;
};
