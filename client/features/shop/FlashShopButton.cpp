#include "client/features/shop/FlashShopButton.h"

#include "client/data/player/DataManager.h"

void FlashShopButton::Initialize() {
    Refresh();
    DataManager::Instance()->OnUpdatedUserPurchaseData.AddUnique(this, [this] { Refresh(); });
}

void FlashShopButton::Refresh() { CacheGameObject()->SetActive(!DataManager::Instance()->OpendFlashShopDataAll().empty()); }

void FlashShopButton::DisposeObject() {
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserPurchaseData.Remove(this);
    SBehaviour::DisposeObject();
}
