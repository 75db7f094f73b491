#include "client/features/inventory/InventoryGuideDetail.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/foundation/ui/ScreenTemplate.h"

void InventoryGuideDetail::UpdateUI(const std::string& guideUniqueID) {
    m_GuideUniqueID = guideUniqueID;
    m_Data = DataManager::Instance()->GetGuideData(guideUniqueID);
}

void InventoryGuideDetail::Notify(const std::any& notice) {
    if (const kNOTIFY* n = std::any_cast<kNOTIFY>(&notice); n && *n == kNOTIFY::Refresh) UpdateUI(m_GuideUniqueID);
}

void InventoryGuideDetail::RegisterTemplate() { RegisterScreenTemplate<InventoryGuideDetail>(kTAG::PopupCanvas); }
