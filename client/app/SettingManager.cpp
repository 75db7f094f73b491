/*
 * Keeps one cached settings record in step with its stored JSON text and applies it to the frame
 * rate, language and sound. Settings() fills the cache on first use; Save() writes the cache out,
 * and Refresh() swaps in a new object parsed from the store. Both readers go through Parse(),
 * which starts from Defaults(), so the consents in DataManager are read even when a record exists.
 * An edit not yet saved is lost at the next Refresh().
 */
#include "client/app/SettingManager.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemLanguage.h"

SettingManager::UserSettings SettingManager::Defaults() {
    UserSettings settings;
    const SettingData& consent = DataManager::Instance()->SettingData();
    // The first language follows the device; from then on the stored index decides.
    settings.LanguageIndex = GetLanguageIndexFromSystemLanguage();
    settings.MasterVolume = settings.BGMVolume = settings.SFXVolume = settings.VoiceVolume = 10;
    settings.ScriptSpeed = 5;
    settings.ScriptSpeedFloat = 1;
    settings.PageSpeed = 5;
    settings.PageDelayFloat = 1.2f;
    settings.ResolutionIndex = 2;
    // Index 1 is 60 in kFRAME_RATES, the same rate FrameRateOf gives for an index out of range.
    settings.FrameIndex = 1;
    settings.GraphicIndex = 1;
    settings.IsNightAlarm = consent.IS_AGREE_NIGHT_PUSH;
    // One weekly consent sets all five of these notices; the night alarm has its own consent.
    settings.IsStamina = settings.IsExplorationEnd = settings.IsSeasonStart = settings.IsSeasonEnd = settings.IsEvent =
        consent.IS_AGREE_WEEKLY_PUSH;
    return settings;
}

bool SettingManager::Parse(const std::string& text, UserSettings& out, std::string* error) {
    // A record written before a field existed reads that field's default, not 0:
    // silent volumes or a zero page delay would be a fault, not a choice.
    UserSettings settings = Defaults();
    // Keys found in the text overwrite the defaults: {"MasterVolume":3} gives a master volume of 3
    // and leaves BGMVolume at 10. Parsing fills a local record, so a failure leaves out as it was.
    if (!platform::FromJSONText(text, settings, error)) return false;
    out = settings;
    return true;
}

std::shared_ptr<SettingManager::UserSettings> SettingManager::Settings() {
    if (s_Settings) return s_Settings;
    PreferenceManager* store = PreferenceManager::Instance();
    if (store->HasKey(kPREFERENCE_KEY)) {
        UserSettings settings;
        std::string error;
        if (Parse(store->Load(kPREFERENCE_KEY), settings, &error)) {
            s_Settings = std::make_shared<UserSettings>(settings);
            return s_Settings;
        }
        engine::Log::Error("the stored UserSettings are unreadable and were replaced by the defaults: " + error);
    }
    // The cache must be set before Save(), which calls Settings() again: with an empty cache that
    // call would come back here without end. Saving also replaces an unreadable text, so the error
    // is logged once and not at each start.
    s_Settings = std::make_shared<UserSettings>(Defaults());
    Save();
    return s_Settings;
}

void SettingManager::Save() {
    PreferenceManager::Instance()->Save(kPREFERENCE_KEY, platform::ToJSONText(*Settings()));
    engine::Preferences::Save();
}

void SettingManager::Refresh() {
    PreferenceManager* store = PreferenceManager::Instance();
    // A missing record reads as an empty object and so gives the defaults. Unlike Settings(),
    // nothing is written back here, also when the text is unreadable.
    const std::string text = store->HasKey(kPREFERENCE_KEY) ? store->Load(kPREFERENCE_KEY) : std::string("{}");
    UserSettings settings;
    std::string error;
    if (!Parse(text, settings, &error)) {
        engine::Log::Error("the stored UserSettings are unreadable; the defaults are used: " + error);
        settings = Defaults();
    }
    // A new object is made instead of overwriting the old one, so holders of the earlier pointer
    // keep their values.
    s_Settings = std::make_shared<UserSettings>(settings);
}

int SettingManager::FrameRateOf(int frameIndex) {
    if (frameIndex < 0 || frameIndex >= static_cast<int>(std::size(kFRAME_RATES))) return kDEFAULT_FRAME_RATE;
    return kFRAME_RATES[frameIndex];
}

const char* SettingManager::LanguageNameOf(int languageIndex) {
    switch (languageIndex) {
    case 1: return "ChineseSimplified";
    case 2: return "ChineseTraditional";
    case 3: return "Japanese";
    case 4: return "English";
    default: return "Korean";
    }
}

void SettingManager::ApplySettings() {
    const std::shared_ptr<UserSettings> settings = Settings();
    engine::Application::SetTargetFrameRate(FrameRateOf(settings->FrameIndex));
    // Without a LocalizationSettings instance the language is skipped, while the frame rate is
    // still set.
    if (LocalizationSettings::Instance()) LocalizationSettings::SetLanguage(LanguageNameOf(settings->LanguageIndex));
}

engine::Routine SettingManager::ApplySettingsLazy() {
    co_await engine::NextFrame();
    // Sources already playing keep their volume until they are played again.
    if (SoundManager* sound = engine::FindObjectOfType<SoundManager>()) {
        const std::shared_ptr<UserSettings> settings = Settings();
        // The fields are floats, so the division keeps the fraction: 7 becomes 0.7.
        sound->SetMasterVolume(settings->MasterVolume / 10);
        sound->SetBGMVolume(settings->BGMVolume / 10);
        sound->SetSFXVolume(settings->SFXVolume / 10);
        sound->SetVoiceVolume(settings->VoiceVolume / 10);
        // The UI sounds have no setting of their own and follow the effects.
        sound->SetUIVolume(settings->SFXVolume / 10);
    }
}

int SettingManager::GetLanguageIndexFromSystemLanguage() {
    switch (engine::SystemLocale::Language()) {
    case engine::kSYSTEM_LANGUAGE::Chinese:
    case engine::kSYSTEM_LANGUAGE::ChineseSimplified: return 1;
    case engine::kSYSTEM_LANGUAGE::ChineseTraditional: return 2;
    case engine::kSYSTEM_LANGUAGE::Japanese: return 3;
    case engine::kSYSTEM_LANGUAGE::Korean: return 0;
    // An unlisted device language starts in English, whereas LanguageNameOf turns an unknown index
    // into Korean.
    default: return 4;
    }
}
