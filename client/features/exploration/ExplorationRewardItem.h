#pragma once
#include "client/data/tables/ExploreTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The reward icon of the exploration screens: the item's icon and quantity on
// its grade's colours.
class ExplorationRewardItem : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationRewardItem")
    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::Image> m_ItemImage;
    engine::Ref<engine::Text> m_ItemCount;

    void UpdateRewardSlot(const ExploreData::RewardData& reward);

    int ItemID() const { return m_ItemID; }

private:
    int m_ItemID = 0;
};
