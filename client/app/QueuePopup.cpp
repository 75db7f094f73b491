#include "client/app/QueuePopup.h"

#include "client/foundation/ui/UIInstanceManager.h"
#include "client/net/CloudFunctionsAPI.h"

void QueuePopup::Initialization() {
    SUI::Initialization();
    m_ServerURL = CloudFunctionsAPI::kLOGIN_WAITING.URL();
}

void QueuePopup::OnTouchClose() { UIInstanceManager::Instance()->Destroy<QueuePopup>(); }
