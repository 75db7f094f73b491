/*
 * Enters a screen into the order manager's lists at initialization and takes it out on disposal.
 */
#include "client/foundation/ui/SUI.h"

#include "client/foundation/ui/UIOrderManager.h"

void SUI::DisposeObject() {
    if (m_DisposeCallback) {
        // Emptied before the call, so disposing again from inside the callback cannot run it
        // twice.
        auto callback = std::move(m_DisposeCallback);
        m_DisposeCallback = nullptr;
        callback();
    }
    if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->UnRegisterSUI(this);
}

void SUI::UpdateUI(bool isEscapeEvent, bool isTopCheckable) {
    IsEscapeEvent = isEscapeEvent;
    IsTopCheckable = isTopCheckable;
}

void SUI::Initialization() {
    UpdateUI(true, true);
    UIOrderManager::Instance()->RegisterSUI(this);
}
