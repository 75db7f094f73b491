#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The title screen's settings: four volumes, the graphics level, the language
// (a confirmed change restarts the client) and the censoring mode. Every change
// is written to the settings store at once. The resolution, frame-rate and
// window controls are hidden here.
class SettingPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("SettingPopup")
    static constexpr int kVOLUNE_DEFAULT = 10;
    static constexpr int kSCREEN_INDEX_DEFAULT = 0;
    static constexpr int kRESOLUTION_INDEX_DEFAULT = 2;
    static constexpr int kSTORY_DEFAULT = 5;
    static constexpr bool kDEFAULT_FALSE = false;
    static constexpr bool kDEFAULT_TRUE = true;
    static constexpr int kLOW = 346304, kMEDIUM = 346305, kHIGH = 346306, kAUTO = 346307;
    static constexpr int kKOREAN = 346310, kSIMPLIFIED_CHINESE = 346311, kTRADITIONAL_CHINESE = 346312, kJAPANESE = 346313,
                         kENGLISH = 346314;
    static constexpr int kTEXT_LANGUAGE_CONFIRM = 346318;
    static constexpr const char* kSTRING_LOCAL_PATH = "Scripts/STRING_LOCAL";
    static constexpr const char* kSTRING_SERVERERROR_PATH = "Scripts/STRING_SERVERERROR";
    static constexpr int kSOUND_OPEN = 4;
    static constexpr int kSOUND_SELECT = 1;
    static constexpr int kSOUND_TOGGLE_ON = 17;
    static constexpr int kSOUND_TOGGLE_OFF = 18;

    static inline kCENSORED_VERSION m_CensoredVersion = Constants::kCENSORED_TYPE;

    engine::Ref<engine::Slider> m_MasterVolumeSlider, m_BGMVolumeSlider, m_SFXVolumeSlider, m_VoiceVolumeSlider;
    engine::Ref<engine::Text> m_MasterVolumeValue, m_BGMVolumeValue, m_SFXVolumeValue, m_VoiceVolumeValue;
    engine::Ref<engine::Dropdown> m_ResolutionDropdown, m_FrameDropdown, m_GraphicDropdown, m_LanguageDropdown;
    engine::Ref<engine::Toggle> m_WindowModeToggle, m_SubwayModeToggle;
    engine::Ref<engine::SceneObject> m_ResolutionObject, m_FrameObject, m_SubwayModeObject, m_DisplayObject;

    void Show() override;
    void Initialize();
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void DisposeObject() override;

    void OnMasterVolumeChanged(float value);
    void OnBGMVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnVoiceVolumeChanged(float value);
    void OnGraphicValueChanged(int index);
    void OnLanguageValueChanged(int index);
    void OnChangeSubwayModeToggle(bool isOn);
    void OnTouchWindowModeButton(bool isOn);
    void OnResolutionValueChanged(int index);
    void OnFrameValueChanged(int index);

    void SaveUserSettings();
    void InitializeVolume();
    void InitializeStory();
    void InitializeSystem();
    void InitializeAlarm();

    static int GetLanguageIndex(const std::string& language);
    std::string GetCurrentLanguageFromDropdown() const;
    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    bool IsClickDropdown() const { return m_IsClickDropdown; }
    int ResolutionWidth() const { return m_ResolutionWidth; }
    int ResolutionHeight() const { return m_ResolutionHeight; }

private:
    void LoadUserSettings();
    void Wire();
    void ConfirmLanguage(const std::string& language, int index, const std::string& previous);
    void RestoreLanguage(const std::string& previous);
    engine::Routine WaitLanguagePopup(std::string previous, std::shared_ptr<bool> confirmed);
    // "W x H" (any spacing around the x) into the two numbers; false when it does not parse.
    static bool ParseResolution(const std::string& text, int& width, int& height);

    std::string m_Resolution;
    bool m_IsFullScreen = true;
    int m_ResolutionWidth = 0;
    int m_ResolutionHeight = 0;
    std::string m_CurrentLanguage;
    bool m_IsClickDropdown = false;
    bool m_IsFirst = true;
    float m_ScriptSpeedValue = 0, m_ScriptSpeedFloat = 0, m_PageSpeedValue = 0, m_PageDelayFloat = 0;
    bool m_IsStorySkip = false, m_IsUltimateSkip = false, m_IsGuidingSkip = false, m_IsAutoLock = false;
    bool m_IsNightAlarm = false, m_IsStamina = false, m_IsExplorationEnd = false, m_IsSeasonStart = false, m_IsSeasonEnd = false,
         m_IsEvent = false;
};

// Registers the popup's template (named by the Prefabs pack's entry).
void RegisterSettingPopupTemplate();
