#pragma once
#include <utility>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"

// The received exploration rewards, one row per area.
class ExplorationRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationRewardPopup")
    struct Row {
        int step = 0;
        std::vector<ViewRewardItem> rewards;
    };

    using SUI::UpdateUI;
    // Rows in the order their area first appears.
    void UpdateUI(const std::vector<ViewRewardItem>& viewRewards);
    const std::vector<Row>& Rows() const { return m_Rows; }

private:
    std::vector<Row> m_Rows;
};
