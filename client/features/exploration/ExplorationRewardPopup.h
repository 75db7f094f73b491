#pragma once
#include <utility>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

class RewardItem;

// The received exploration rewards, one row per area: its name and what it paid.
class ExplorationRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationRewardPopup")
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr float kREWARD_DECO_ALPHA = 1;
    struct Row {
        int step = 0;
        std::vector<ViewRewardItem> rewards;
    };

    // Where the rows are laid, each a copy of the row template.
    engine::Ref<engine::Transform> m_RowContent;
    std::string m_RowTemplate;

    using SUI::UpdateUI;
    // Rows in the order their area first appears.
    void UpdateUI(const std::vector<ViewRewardItem>& viewRewards);
    const std::vector<Row>& Rows() const { return m_Rows; }
    void OnTouchClose() { OnEscapeEvent(); }
    void OnEscapeEvent() override;
    void DisposeObject() override;

private:
    void ClearRows();

    std::vector<Row> m_Rows;
    std::vector<engine::Ref<RewardItem>> m_Icons;
    std::vector<engine::Ref<engine::SceneObject>> m_RowObjects;
};
