#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetLoaders.h"
#include "platform/attribution/AttributionSDK.h"

// The attribution SDK's deployment settings, the built-in resource
// "AdjustSetting": a JSON object with "m_AppToken", "m_IsSandboxMode",
// "m_LogLevel" (the SDK's level name), "m_RevenueToken" and "m_EventTokens"
// (event name to the dashboard's token). Unset members keep "", false,
// Suppress and no tokens.
class AdjustSetting final : public engine::AssetObject {
public:
    static constexpr const char* kASSET_NAME = "AdjustSetting";
    using kLOG_LEVEL = platform::AttributionSDK::kLOG_LEVEL;

    AdjustSetting(std::string name, std::string appToken, bool isSandboxMode, kLOG_LEVEL logLevel, std::string revenueToken,
                  std::map<std::string, std::string> eventTokens);

    // Loaded on first use; null while the resource is missing or unreadable.
    static AdjustSetting* Instance();
    // Forgets the loaded asset, so that the next Instance reads it again.
    static void Unload();

    const std::string& AppToken() const { return m_AppToken; }
    bool IsSandboxMode() const { return m_IsSandboxMode; }
    kLOG_LEVEL LogLevel() const { return m_LogLevel; }
    const std::string& RevenueToken() const { return m_RevenueToken; }
    const std::map<std::string, std::string>& EventTokens() const { return m_EventTokens; }

private:
    static void RegisterLoader();
    static inline std::shared_ptr<AdjustSetting> m_Instance;

    std::string m_AppToken;
    bool m_IsSandboxMode = false;
    kLOG_LEVEL m_LogLevel = kLOG_LEVEL::Suppress;
    std::string m_RevenueToken;
    std::map<std::string, std::string> m_EventTokens;
};
