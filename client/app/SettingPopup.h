#pragma once
#include "client/app/SettingControls.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/SUI.h"

// The title screen's settings: four volumes, the graphics level, the language
// (a confirmed change restarts the client) and the censoring mode. Every change
// is written to the settings store at once. The resolution, frame-rate and
// window controls are hidden here.
class SettingPopup : public SUI, public SettingControls {
public:
    BRACKWEN_CLASS_NAME("SettingPopup")
    static constexpr int kSOUND_OPEN = 4;

    static inline kCENSORED_VERSION m_CensoredVersion = Constants::kCENSORED_TYPE;

    SettingPopup() : SettingControls(this) {}

    void Show() override;
    void Initialize();
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void DisposeObject() override;

    void SaveUserSettings();
    void InitializeVolume();
    void InitializeStory();
    void InitializeSystem();
    void InitializeAlarm();

private:
    void LoadUserSettings();

    bool m_IsFirst = true;
    float m_ScriptSpeedValue = 0, m_ScriptSpeedFloat = 0, m_PageSpeedValue = 0, m_PageDelayFloat = 0;
    bool m_IsStorySkip = false, m_IsUltimateSkip = false, m_IsGuidingSkip = false, m_IsAutoLock = false;
    bool m_IsNightAlarm = false, m_IsStamina = false, m_IsExplorationEnd = false, m_IsSeasonStart = false, m_IsSeasonEnd = false,
         m_IsEvent = false;
};

// Registers the popup's template (named by the Prefabs pack's entry).
void RegisterSettingPopupTemplate();
