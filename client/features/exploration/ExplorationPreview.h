#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ActorData;
class RewardItem;
struct ExploreData;

// What an area promises for a team and a duration: the duration stepper, its
// hours and the expected rewards. Once a team is complete the rewards light
// up with their animation, once per area.
class ExplorationPreview : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationPreview")
    static constexpr int kTEXT_HOURS = 335014;
    static constexpr const char* kANIMATION_REWARD_ON = "Item_Exploration_On";
    static constexpr float kREWARD_DECO_ALPHA = 0.2f;

    engine::Ref<engine::Button> m_IncreaseButton;
    engine::Ref<engine::Button> m_DecreaseButton;
    engine::Ref<engine::Text> m_TimeText;
    engine::Ref<engine::Transform> m_RewardLayout;
    float m_RewardSlotScale = 1;
    bool IsUsingRewardSlotTag = false;

    // A formation entry may be null (an empty slot).
    void UpdateUI(int timeIndex, const ExploreData& exploreData, const std::vector<const ActorData*>& formation,
                  bool rewardSlotAnimation);
    void UpdateUI(int timeIndex);
    void SetTimeText(int timeIndex);
    void UpdateExploreReward(const std::vector<const ActorData*>& formation);
    void UpdateRewardSlot(const std::vector<std::pair<int, int>>& rewards, bool isDeactiveReward);
    void OnTouchIncreaseTimeIndex();
    void OnTouchDecreaseTimeIndex();
    void RewardSlotSetDirty();
    void SetInteractable(bool isInteractable);
    void SetButtonActive(bool isActive);
    void DisposeObject() override;

    int TimeIndex() const { return m_TimeIndex.value_or(0); }
    float ConditionBuff() const { return m_ConditionBuff; }
    const std::vector<engine::Ref<RewardItem>>& RewardItems() const { return m_RewardItems; }

private:
    void ReturnRewardItems();

    const ExploreData* m_ExploreData = nullptr;
    // The area whose reward animation has played.
    std::optional<int> m_PlayExploreReward;
    std::vector<engine::Ref<RewardItem>> m_RewardItems;
    std::vector<const ActorData*> m_Formation;
    std::optional<int> m_TimeIndex;
    float m_ConditionBuff = 0;
};
