/*
 * Shows the message named by one configuration row, opens that row's address from the web page
 * button, and ends the app once the popup is disposed of.
 */
#include "client/services/net/MaintenancePopup.h"

#include "client/data/tables/ShopTables.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

void MaintenancePopup::Initialization() {
    SUI::Initialization();
    m_Data = TableManager::Instance()->GetConfigData(kCONFIG_KEY);
    // The row's first value is the id of the bundle text. Without it the main text is left unset,
    // but a row that exists still serves the web page button.
    if (!m_Data || m_Data->ConfigValue.empty()) {
        engine::Log::Error(std::string("maintenance: no message in the configuration row ") + kCONFIG_KEY);
        return;
    }
    TMPExtension::SetBundleText(m_TextOfMain.Get(), static_cast<int>(m_Data->ConfigValue[0].Value));
}

// The address comes from downloaded tables: only http and https pages open.
void MaintenancePopup::OnTouchWebPage() {
    if (m_Data) UtilManager::Instance()->OpenURL(m_Data->StringValue, nullptr);
}

void MaintenancePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<MaintenancePopup>();
}

void MaintenancePopup::DisposeObject() {
    SUI::DisposeObject();
    m_Data = nullptr;
    UtilManager::KillApp();
}
