/*
 * Loads the attribution settings from a JSON resource and keeps one shared copy of them. Instance
 * registers the loader ahead of its load; the loader parses the text into a plain record, checks
 * the level name and builds the asset, or returns null with an error text.
 */
#include "client/app/AdjustSetting.h"

#include "client/foundation/content/ResourceManager.h"
#include "platform/RecordMapping.h"

namespace {

// The member names double as the JSON keys, so renaming one here changes the format of the setting
// file.
struct AdjustSettingFile {
    std::string m_AppToken;
    bool m_IsSandboxMode = false;
    std::string m_LogLevel = "Suppress";
    std::string m_RevenueToken;
    std::map<std::string, std::string> m_EventTokens;
    BRACKWEN_FIELDS(m_AppToken, m_IsSandboxMode, m_LogLevel, m_RevenueToken, m_EventTokens)
};

bool ParseLogLevel(const std::string& name, AdjustSetting::kLOG_LEVEL& level) {
    using L = AdjustSetting::kLOG_LEVEL;
    static const std::pair<const char*, L> kNAMES[] = {{"Verbose", L::Verbose}, {"Debug", L::Debug}, {"Info", L::Info},
                                                       {"Warn", L::Warn},       {"Error", L::Error}, {"Assert", L::Assert},
                                                       {"Suppress", L::Suppress}};
    // The comparison is exact, so "warn" does not match "Warn"; level keeps its value when nothing
    // matches.
    for (const auto& [text, value] : kNAMES)
        if (name == text) {
            level = value;
            return true;
        }
    return false;
}

} // namespace

AdjustSetting::AdjustSetting(std::string name, std::string appToken, bool isSandboxMode, kLOG_LEVEL logLevel, std::string revenueToken,
                             std::map<std::string, std::string> eventTokens)
    : engine::AssetObject(std::move(name)), m_AppToken(std::move(appToken)), m_IsSandboxMode(isSandboxMode), m_LogLevel(logLevel),
      m_RevenueToken(std::move(revenueToken)), m_EventTokens(std::move(eventTokens)) {}

void AdjustSetting::RegisterLoader() {
    // Stays set after Unload, so a later Instance reads the resource again without registering a
    // second loader.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::AssetLoaders::Register<AdjustSetting>(
        engine::kASSET_KIND::Json, [](const engine::AssetBytes& bytes, std::string& error) -> std::shared_ptr<AdjustSetting> {
            AdjustSettingFile file;
            if (!platform::FromJSONText(bytes.Text(), file, &error)) return nullptr;
            kLOG_LEVEL level = kLOG_LEVEL::Suppress;
            // An unknown name rejects the whole asset instead of falling back to Suppress.
            if (!ParseLogLevel(file.m_LogLevel, level)) {
                error = "unknown log level \"" + file.m_LogLevel + "\"";
                return nullptr;
            }
            return std::make_shared<AdjustSetting>(std::string(bytes.Name), std::move(file.m_AppToken), file.m_IsSandboxMode, level,
                                                   std::move(file.m_RevenueToken), std::move(file.m_EventTokens));
        });
}

AdjustSetting* AdjustSetting::Instance() {
    // A failed load leaves m_Instance null, so the next call tries again. The returned pointer is
    // not an owner: Unload may end the asset's life, so callers should fetch it anew rather than
    // keep it.
    if (!m_Instance) {
        RegisterLoader();
        m_Instance = ResourceManager::LoadResource<AdjustSetting>(kASSET_NAME);
    }
    return m_Instance.get();
}

void AdjustSetting::Unload() { m_Instance.reset(); }
