#pragma once
#include <vector>

#include "client/data/tables/ExploreTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGradient;

// The small reward icon of the exploration screens: the item's picture on its
// grade's colours, without a quantity (how much depends on the team and the
// duration, which the preview shows). A touch opens the item's information.
class ExplorationRewardItem : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationRewardItem")
    // A plain background takes the grade's first colour; a gradient both.
    engine::Ref<engine::Image> m_Background;
    engine::Ref<UIGradient> m_Gradient;
    std::vector<engine::Ref<engine::Image>> m_DivideLines;
    engine::Ref<engine::Image> m_ItemImage;
    // Kept hidden: the icon shows no quantity.
    engine::Ref<engine::Text> m_ItemCount;
    engine::Ref<engine::Button> m_Button;

    void UpdateRewardSlot(const ExploreData::RewardData& reward);
    void SetScale(float scale);
    void SetButtonEnable(bool isEnable);
    void OnTouch();
    // Button on, reward cleared, scale 1, back to its pool.
    void DisposeObject() override;

    int ItemID() const { return m_Reward.ItemID; }

private:
    ExploreData::RewardData m_Reward;
};
