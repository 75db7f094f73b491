#include "client/features/exploration/ExplorationRewardPopup.h"

#include <algorithm>

void ExplorationRewardPopup::UpdateUI(const std::vector<ViewRewardItem>& viewRewards) {
    m_Rows.clear();
    for (const ViewRewardItem& reward : viewRewards) {
        auto row = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const Row& r) { return r.step == reward.step; });
        if (row == m_Rows.end()) row = m_Rows.insert(m_Rows.end(), Row{reward.step, {}});
        row->rewards.push_back(reward);
    }
}
