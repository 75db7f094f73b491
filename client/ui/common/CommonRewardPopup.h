#pragma once
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/SUI.h"

// The reward popup of mission and achievement claims: the rewards received,
// under the heading of the contents they came from.
class CommonRewardPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CommonRewardPopup")

    void UpdatePopup(MissionData::kCONTENTS_TYPE contentsType, std::vector<ViewRewardItem> rewards) {
        m_ContentsType = contentsType;
        m_ListOfRewards = std::move(rewards);
    }
    MissionData::kCONTENTS_TYPE ContentsType() const { return m_ContentsType; }
    const std::vector<ViewRewardItem>& Rewards() const { return m_ListOfRewards; }

private:
    MissionData::kCONTENTS_TYPE m_ContentsType = MissionData::kCONTENTS_TYPE::None;
    std::vector<ViewRewardItem> m_ListOfRewards;
};
