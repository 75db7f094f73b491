/*
 * Forwards account and purchase events to an analytics bridge built from the configured key,
 * converting a coin price to hundredths of a dollar on the way.
 */
#include "client/app/QuorlManager.h"

#include "client/app/PlatformSettings.h"

void QuorlManager::Initialization() {
    m_AppKey = PlatformSettings("Quorl")["AppKey"].Value();
    m_QuorlInstance = std::make_unique<platform::QuorlBridge>(m_AppKey);
}

void QuorlManager::LoginEvent(const std::string& userId, const std::string& platformUserId) {
    if (m_QuorlInstance) m_QuorlInstance->Login(userId, platformUserId);
}

void QuorlManager::LogoutEvent() {
    if (m_QuorlInstance) m_QuorlInstance->Logout();
}

void QuorlManager::ChargeEvent(const std::string& orderId, int price, const std::string& storeCode) {
    if (m_QuorlInstance) m_QuorlInstance->Charge(orderId, m_CurrencyCode, ChargeAmount(price), storeCode);
}

// 100 coins give 100 / 66 = 1.515, times 100 is 151.5, and the cast drops the fraction: 151.
int QuorlManager::ChargeAmount(int price) {
    // Single precision, divided before multiplied: the amounts the analytics service has always received.
    const float dollars = static_cast<float>(price) / 66.0f;
    return static_cast<int>(dollars * 100.0f);
}
