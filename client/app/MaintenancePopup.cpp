/*
 * Fills the message with a local text when the popup opens, if a text object is set, and destroys
 * the popup on confirm.
 */
#include "client/app/MaintenancePopup.h"

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"

void MaintenancePopup::Initialization() {
    SUI::Initialization();
    if (engine::Text* text = m_Message.Get()) text->SetText(TextManager::Instance()->GetLocalText(kLOCAL_TEXT_MAINTENANCE));
}

void MaintenancePopup::OnTouchConfirm() { UIInstanceManager::Instance()->Destroy<MaintenancePopup>(); }
