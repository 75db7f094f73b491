#pragma once
#include <string>
#include <vector>

namespace platform {

// Stand-in for the marketing-analytics SDK's Android bridge: it keeps every
// call it was given, across bridge objects, for the tests and the log.
class QuorlBridge {
public:
    struct Call {
        std::string Method;
        std::vector<std::string> Arguments;
    };

    explicit QuorlBridge(std::string appKey);

    bool Login(const std::string& userId, const std::string& platformUserId);
    bool Logout();
    bool Charge(const std::string& orderId, const std::string& paymentCode, int amount, const std::string& prodName);

    const std::string& AppKey() const { return m_AppKey; }

    static const std::vector<Call>& Recorded();
    static void Reset();

private:
    std::string m_AppKey;
};

} // namespace platform
