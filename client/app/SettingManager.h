#pragma once
#include <memory>

#include "platform/RecordMapping.h"

// The player's settings, stored as one JSON record under "UserSettings".
class SettingManager {
public:
    static constexpr const char* kPREFERENCE_KEY = "UserSettings";

    // Fields start at 0 or false; the store writes the defaults when it
    // creates the first record.
    struct UserSettings {
        int LanguageIndex = 0;
        float MasterVolume = 0;
        float BGMVolume = 0;
        float SFXVolume = 0;
        float VoiceVolume = 0;
        float ScriptSpeed = 0;
        float ScriptSpeedFloat = 0;
        float PageSpeed = 0;
        float PageDelayFloat = 0;
        int ResolutionIndex = 0;
        int FrameIndex = 0;
        int GraphicIndex = 0;
        bool IsWindowedMode = false;
        bool IsSubwayMode = false;
        bool IsAutoLock = false;
        bool IsUltimateSkip = false;
        bool IsGuidingSkip = false;
        bool IsStorySkip = false;
        bool IsNightAlarm = false;
        bool IsStamina = false;
        bool IsExplorationEnd = false;
        bool IsSeasonStart = false;
        bool IsSeasonEnd = false;
        bool IsEvent = false;
        BRACKWEN_FIELDS(LanguageIndex, MasterVolume, BGMVolume, SFXVolume, VoiceVolume, ScriptSpeed, ScriptSpeedFloat,
                        PageSpeed, PageDelayFloat, ResolutionIndex, FrameIndex, GraphicIndex, IsWindowedMode,
                        IsSubwayMode, IsAutoLock, IsUltimateSkip, IsGuidingSkip, IsStorySkip, IsNightAlarm, IsStamina,
                        IsExplorationEnd, IsSeasonStart, IsSeasonEnd, IsEvent)
    };

    // The cached record: read from the store on first use, or created with the
    // defaults (notification choices from the stored consents) and saved.
    static UserSettings& Settings();
    // Writes the cached record and flushes the preference store.
    static void Save();

    // 0 Korean, 1 simplified Chinese, 2 traditional Chinese, 3 Japanese, 4 English (anything else).
    static int GetLanguageIndexFromSystemLanguage();

private:
    static inline std::unique_ptr<UserSettings> s_Settings;
};
