#pragma once
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"

// The purchase success popup: the bought goods and a line naming the product.
class ShopBuySuccessPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ShopBuySuccessPopup")
    static constexpr int kTITLE_TEXT = 333013;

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

private:
    int m_ShopIndex = 0;
    std::vector<ViewRewardItem> m_PurchaseInfos;
    std::vector<ViewRewardItem> m_ListOfRewards;
    std::string m_Title;
    bool m_IsRewardListShown = true;
};
