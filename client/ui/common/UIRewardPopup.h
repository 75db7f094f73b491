#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/SortingHelper.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"

class RewardItem;

// The base of the popups that list received rewards as icons in a horizontal
// scroll view.
class UIRewardPopup : public SUI {
public:
    static constexpr int kSOUND_SHOW = 11;
    static constexpr float kDECO_ALPHA = 0.2f;
    static const std::vector<SortingHelper::kSORTING_TYPE>& SortingDefaultRule();
    // Run when the popup is closed by its escape.
    static void SetClosedNotice(std::function<void()> notify);

    engine::Ref<engine::Animation> m_ShowAnimation;
    engine::Ref<engine::ScrollRect> m_RewardScroll;
    std::vector<engine::Ref<RewardItem>> m_RewardSlots;
    std::vector<SortingHelper::kSORTING_TYPE> m_SortingRule;

    void Initialization() override;
    void Show() override;
    virtual void UpdatePopup(UserList<UserItemData> rewardItems);
    virtual void UpdatePopup(const std::vector<ViewRewardItem>& rewardItems);
    virtual void SortRewardItem(UserList<UserItemData>& rewardItems);
    virtual void CreateRewardSlot(const UserList<UserItemData>& rewardItems);
    virtual void CreateRewardSlot(const std::vector<ViewRewardItem>& rewardItems);
    void OnEscapeEvent() override;
    void DisposeObject() override;

    std::vector<RewardItem*> RewardSlots() const;

protected:
    RewardItem* PopSlot();
    void SetUpScroll();
    // One frame later the scroll view scrolls only when its content is wider than the viewport.
    engine::Routine EnableScrollNextFrame();
};
