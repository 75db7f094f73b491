/*
 * Appends each login, logout and charge to one process-wide list and reports success; Recorded
 * returns a live reference to that list, so later calls and Reset show through it.
 */
#include "platform/analytics/QuorlBridge.h"

namespace platform {

namespace {
std::vector<QuorlBridge::Call>& Calls() {
    static std::vector<QuorlBridge::Call> calls;
    return calls;
}
} // namespace

QuorlBridge::QuorlBridge(std::string appKey) : m_AppKey(std::move(appKey)) {}

bool QuorlBridge::Login(const std::string& userId, const std::string& platformUserId) {
    Calls().push_back({"Login", {userId, platformUserId}});
    return true;
}

bool QuorlBridge::Logout() {
    Calls().push_back({"Logout", {}});
    return true;
}

bool QuorlBridge::Charge(const std::string& orderId, const std::string& paymentCode, int amount, const std::string& prodName) {
    // The amount is stored as decimal text, 1200 as "1200", because arguments are kept as strings.
    Calls().push_back({"Charge", {orderId, paymentCode, std::to_string(amount), prodName}});
    return true;
}

const std::vector<QuorlBridge::Call>& QuorlBridge::Recorded() { return Calls(); }

void QuorlBridge::Reset() { Calls().clear(); }

} // namespace platform
