#pragma once
#include <memory>

#include "engine/routine/Routine.h"
#include "platform/RecordMapping.h"

// The player's settings, stored as one JSON record under "UserSettings".
class SettingManager {
public:
    static constexpr const char* kPREFERENCE_KEY = "UserSettings";
    // Frame-rate targets by FrameIndex; any other index gives kDEFAULT_FRAME_RATE.
    static constexpr int kFRAME_RATES[] = {30, 60, 90, 120, 144};
    static constexpr int kDEFAULT_FRAME_RATE = 60;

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
    // defaults (notification choices from the stored consents) and saved. A
    // stored text that is not a settings object counts as no record. A record
    // held across a Refresh stays valid as a stale copy.
    static std::shared_ptr<UserSettings> Settings();
    // Writes the cached record and flushes the preference store.
    static void Save();
    // Replaces the cache with a fresh copy of what is stored; a record read
    // before is stale afterwards.
    static void Refresh();
    // The frame-rate target from FrameIndex and the language from LanguageIndex.
    static void ApplySettings();
    // One frame later, the sound manager's volumes (value / 10) when it exists.
    static engine::Routine ApplySettingsLazy();

    // 0 Korean, 1 simplified Chinese, 2 traditional Chinese, 3 Japanese, 4 English (anything else).
    static int GetLanguageIndexFromSystemLanguage();
    static int FrameRateOf(int frameIndex);
    // "Korean" for 0 and any index outside 1..4.
    static const char* LanguageNameOf(int languageIndex);

    // Drops the cache (the stored record stays); for tests.
    static void ResetCache() { s_Settings.reset(); }

private:
    static UserSettings Defaults();
    // Keys the stored text lacks keep the defaults. False when the text is not
    // a JSON object of the record.
    static bool Parse(const std::string& text, UserSettings& out, std::string* error);

    static inline std::shared_ptr<UserSettings> s_Settings;
};
