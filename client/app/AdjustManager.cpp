#include "client/app/AdjustManager.h"

#include "client/data/tables/TableManager.h"

namespace {

constexpr int kTICKET_TYPE_EVENT = 1004;
constexpr int kTICKET_TYPE_REGULAR = 1006;

} // namespace

void AdjustManager::ShopPurchaseEvent(int index) {
    const std::string name = "BUY_SHOP_" + std::to_string(index);
    if (m_DefinedEvents.contains(name)) m_SentEvents.push_back(name);
}

void AdjustManager::GachaTicketPurchaseEvent(int index, const std::vector<ViewRewardItem>& reward) {
    const TableManager* tables = TableManager::Instance();
    const ShopData* product = tables->GetShopData(index);
    if (!product || product->BuyType.SelectCurrentBuyType() != ShopData::kPAYMENT_TYPE::IngameCash) return;
    if (reward.size() != 1 || reward.front().rewardType != kREWARD_TYPE::Item) return;
    const Item* item = tables->GetItem(reward.front().tid);
    if (!item) return;
    const int type = static_cast<int>(item->ItemType);
    if (type == kTICKET_TYPE_EVENT) m_SentEvents.push_back("BUY_GACHA_2");
    else if (type == kTICKET_TYPE_REGULAR) m_SentEvents.push_back("BUY_GACHA_1");
}
