#pragma once
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class InventoryItemSlot;

// The purchase success popup: the bought goods and a line naming the product.
class ShopBuySuccessPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ShopBuySuccessPopup")
    static constexpr int kTITLE_TEXT = 333013;
    static constexpr const char* kSHOW_CLIP = "ShopBuySuccessPopup_Show";
    static constexpr const char* kHIDE_CLIP = "ShopBuySuccessPopup_Hide";
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";

    engine::Ref<engine::ScrollRect> m_RewardScroll;
    engine::Ref<engine::Text> m_PurchaseDesc;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_ShowAnimation = kSHOW_CLIP;
    std::string m_HideAnimation = kHIDE_CLIP;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    // Once: the hide clip starts and an open buy popup is told to close.
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();

    using SUI::UpdateUI;
    // Esper rewards are listed only when they are a first acquisition; a pass
    // product shows no list at all.
    void UpdateUI(int shopIndex, const std::vector<ViewRewardItem>& purchaseInfos);

    int ShopIndex() const { return m_ShopIndex; }
    // What the popup was handed, in order, and what of it is listed.
    const std::vector<ViewRewardItem>& PurchaseInfos() const { return m_PurchaseInfos; }
    const std::vector<ViewRewardItem>& ListedRewards() const { return m_ListOfRewards; }
    const std::string& Title() const { return m_Title; }
    bool IsRewardListShown() const { return m_IsRewardListShown; }
    bool IsHiding() const { return m_IsHiding; }
    const std::vector<engine::Ref<InventoryItemSlot>>& RewardSlots() const { return m_RewardSlots; }

    static void RegisterTemplate();

private:
    void ClearSlots();

    int m_ShopIndex = 0;
    std::vector<ViewRewardItem> m_PurchaseInfos;
    std::vector<ViewRewardItem> m_ListOfRewards;
    std::vector<engine::Ref<InventoryItemSlot>> m_RewardSlots;
    std::string m_Title;
    bool m_IsRewardListShown = true;
    bool m_IsHiding = false;
};
