#include "client/app/SettingManager.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/save/PreferenceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemLanguage.h"

SettingManager::UserSettings& SettingManager::Settings() {
    if (s_Settings) return *s_Settings;
    auto settings = std::make_unique<UserSettings>();
    if (PreferenceManager::Instance()->HasKey(kPREFERENCE_KEY)) {
        std::string error;
        // Keys the stored record lacks read as 0 or false.
        if (!platform::FromJSONText(PreferenceManager::Instance()->Load(kPREFERENCE_KEY), *settings, &error))
            engine::Log::Error("the saved UserSettings could not be read: " + error);
        s_Settings = std::move(settings);
        return *s_Settings;
    }
    const SettingData& consent = DataManager::Instance()->SettingData();
    settings->LanguageIndex = GetLanguageIndexFromSystemLanguage();
    settings->MasterVolume = settings->BGMVolume = settings->SFXVolume = settings->VoiceVolume = 10;
    settings->ScriptSpeed = 5;
    settings->ScriptSpeedFloat = 1;
    settings->PageSpeed = 5;
    settings->PageDelayFloat = 1.2f;
    settings->ResolutionIndex = 2;
    settings->FrameIndex = 1;
    settings->GraphicIndex = 1;
    settings->IsNightAlarm = consent.IS_AGREE_NIGHT_PUSH;
    settings->IsStamina = settings->IsExplorationEnd = settings->IsSeasonStart = settings->IsSeasonEnd =
        settings->IsEvent = consent.IS_AGREE_WEEKLY_PUSH;
    s_Settings = std::move(settings);
    Save();
    return *s_Settings;
}

void SettingManager::Save() {
    PreferenceManager::Instance()->Save(kPREFERENCE_KEY, platform::ToJSONText(Settings()));
    engine::Preferences::Save();
}

int SettingManager::GetLanguageIndexFromSystemLanguage() {
    switch (engine::SystemLocale::Language()) {
    case engine::kSYSTEM_LANGUAGE::Chinese:
    case engine::kSYSTEM_LANGUAGE::ChineseSimplified: return 1;
    case engine::kSYSTEM_LANGUAGE::ChineseTraditional: return 2;
    case engine::kSYSTEM_LANGUAGE::Japanese: return 3;
    case engine::kSYSTEM_LANGUAGE::Korean: return 0;
    default: return 4;
    }
}
