#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Stand-in for the mobile attribution SDK: it is started once with the app's
// configuration and then records each tracked event with the frame it was
// tracked on. Events tracked before the start are dropped, as the SDK does.
class AttributionSDK {
public:
    enum class kENVIRONMENT { Sandbox, Production };
    enum class kLOG_LEVEL { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    struct Config {
        std::string AppToken;
        kENVIRONMENT Environment = kENVIRONMENT::Production;
        kLOG_LEVEL LogLevel = kLOG_LEVEL::Suppress;
    };

    struct Event {
        std::string Token;
        std::vector<std::pair<std::string, std::string>> CallbackParameters;
        std::optional<double> Revenue;
        std::string Currency;
        std::string TransactionId;
        std::string DeduplicationId;

        explicit Event(std::string token) : Token(std::move(token)) {}
        void AddCallbackParameter(std::string key, std::string value) { CallbackParameters.emplace_back(std::move(key), std::move(value)); }
        void SetRevenue(double amount, std::string currency) {
            Revenue = amount;
            Currency = std::move(currency);
        }
    };

    struct Tracked {
        Event Sent;
        int64_t Frame = 0;
    };

    static void Start(const Config& config);
    static bool IsStarted();
    static const std::optional<Config>& StartedWith();
    static void TrackEvent(const Event& event);

    static const std::vector<Tracked>& Recorded();
    static void Reset();
};

} // namespace platform
