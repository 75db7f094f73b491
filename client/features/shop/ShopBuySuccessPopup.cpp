#include "client/features/shop/ShopBuySuccessPopup.h"

#include "client/data/tables/ShopTables.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/text/TextManager.h"

void ShopBuySuccessPopup::UpdateUI(int shopIndex, const std::vector<ViewRewardItem>& purchaseInfos) {
    m_ShopIndex = shopIndex;
    m_PurchaseInfos = purchaseInfos;
    m_ListOfRewards.clear();
    for (const ViewRewardItem& reward : purchaseInfos)
        if (reward.rewardType != kREWARD_TYPE::Actor || reward.isFirst) m_ListOfRewards.push_back(reward);
    const ShopData* product = TableManager::Instance()->GetShopData(shopIndex);
    const std::string name = product ? TextManager::Instance()->GetBundleText(product->ProductIconName) : std::string();
    m_Title = TextManager::Instance()->GetBundleTextFormating(kTITLE_TEXT, {name});
    m_IsRewardListShown = !product || product->ShopType != ShopData::kSHOP_TYPE::Pass;
}
