/*
 * Reads the offerwall table from its asset on first use and keeps it in one process-wide optional
 * until a reload empties it. The manager filters that table by language and announces touches.
 */
#include "client/app/OfferwallManager.h"

#include <optional>

#include "client/foundation/text/LocalizationSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {
std::optional<OfferwallSetting>& Loaded() {
    static std::optional<OfferwallSetting> setting;
    return setting;
}
} // namespace

const OfferwallSetting& OfferwallSetting::Instance() {
    std::optional<OfferwallSetting>& loaded = Loaded();
    if (loaded) return *loaded;
    // Filled before the read, so after a failure later calls return this setting without reading
    // or logging again.
    loaded.emplace();
    const std::optional<std::string> text = engine::Resources::LoadText(kASSET_NAME);
    std::string error;
    if (!text || !platform::FromJSONText(*text, *loaded, &error))
        engine::Log::Error(std::string("offerwall settings: cannot read ") + kASSET_NAME + (error.empty() ? "" : ": " + error));
    return *loaded;
}

// Destroys the held setting, so a reference got from Instance must not be kept across this call.
void OfferwallSetting::Reload() { Loaded().reset(); }

void OfferwallManager::ShowOfferwall(kFLAG_OFFERWALL type, std::function<void(int)> callback) {
    OnTouchOfferwallEvent.Invoke(type);
    switch (type) {
        case kFLAG_OFFERWALL::TAPJOY:
        case kFLAG_OFFERWALL::CARROT:
        case kFLAG_OFFERWALL::TNK:
        case kFLAG_OFFERWALL::DT: return;
    }
    if (callback) callback(0);
}

std::vector<OfferwallManager::kFLAG_OFFERWALL> OfferwallManager::GetOfferwallList() const {
    const bool korean = LocalizationSettings::IsCurrentLanguage(std::string_view("Korean"));
    std::vector<kFLAG_OFFERWALL> list;
    // One flag decides per entry: KOREAN under Korean, ETC under every other language.
    for (const OfferwallSettingData& data : OfferwallSetting::Instance().m_ListOfOfferwallSettingData)
        if (korean ? data.KOREAN : data.ETC) list.push_back(data.TYPE);
    return list;
}
