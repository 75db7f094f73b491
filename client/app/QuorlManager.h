#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/Singleton.h"
#include "platform/analytics/QuorlBridge.h"

// The marketing analytics of the publisher edition: login, logout and a charge
// per coin purchase, through the analytics SDK's bridge. Events before the
// bridge exists are dropped; the bridge's answers are ignored.
class QuorlManager : public SingletonGameObject<QuorlManager> {
public:
    BRACKWEN_CLASS_NAME("QuorlManager")
    static constexpr const char* m_CurrencyCode = "USD";

    // Creates the bridge with the application key of the platform settings.
    void Initialization();
    bool IsInitialized() const { return static_cast<bool>(m_QuorlInstance); }

    void LoginEvent(const std::string& userId, const std::string& platformUserId);
    void LogoutEvent();
    // `price` in publisher coins; sent in hundredths of a dollar at 66 coins to the dollar.
    void ChargeEvent(const std::string& orderId, int price, const std::string& storeCode);
    static int ChargeAmount(int price);

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::string m_AppKey;
    std::unique_ptr<platform::QuorlBridge> m_QuorlInstance;
};
