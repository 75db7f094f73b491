/*
 * Keeps the promotion popup's record and pushes it to two widgets: the guide card, and a right tab
 * opened on its Promotion page. Back and escape share one path, which closes the popup and then
 * has the inventory detail screen refresh.
 */
#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/CommonAssetSlot.h"

void GuideInformationPromotion::Initialization() {
    SUI::Initialization();
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) asset->Initialize();
}

void GuideInformationPromotion::UpdateUI(std::shared_ptr<const UserGuideData> data) {
    m_Data = std::move(data);
    // A null record still replaces m_Data, but the card and the right tab keep what they last
    // drew.
    if (!m_Data) return;
    // The right tab draws the stored record; a guide not stored is drawn from a copy.
    std::shared_ptr<UserGuideData> shown = DataManager::Instance()->GetGuideData(m_Data->guideId);
    if (!shown) shown = std::make_shared<UserGuideData>(*m_Data);
    if (GuideInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(GuideInformation::kTAB_TYPE::Promotion, shown);
    // The card draws the caller's record, not the one looked up for the right tab.
    if (GuideCardSlot* card = m_GuideCardSlot.Get()) card->UpdateUI(m_Data);
}

void GuideInformationPromotion::DisposeObject() {
    m_Data = nullptr;
    SUI::DisposeObject();
    if (CommonAssetSlot* asset = m_AssetSlot.Get()) asset->DisposeObject();
}

void GuideInformationPromotion::OnEscapeEvent() {
    UIInstanceManager* screens = UIInstanceManager::Instance();
    screens->Destroy<GuideInformationPromotion>();
    // Runs after the popup is destroyed, so it goes through the local manager pointer and touches
    // no member.
    screens->Notify<InventoryGuideDetail>(InventoryGuideDetail::kNOTIFY::Refresh);
}

void GuideInformationPromotion::OnTouchBack() { OnEscapeEvent(); }

void GuideInformationPromotion::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }
