#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/app/AccountProtectPopup.h"
#include "client/data/player/PlayerTypes.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/SUI.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// Marks the settings screen's notification area, whose switches every platform of this
// edition keeps: it filters nothing.
class AlarmPlatformFilter : public engine::Behaviour {
protected:
    bool WantsUpdate() const override { return false; }
};

// The lobby's full settings screen: account, volumes, display, language, story
// speeds with a typing preview, skips, notifications, web pages and the
// redeem-code, data-reset and consent popups. Every change is written to the
// settings store at once.
class SettingFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("SettingFullPopup")
    static constexpr int kVOLUNE_DEFAULT = 10;
    static constexpr int kSTORY_DEFAULT = 5;
    static constexpr int kSCREEN_INDEX_DEFAULT = 0;
    static constexpr int kRESOLUTION_INDEX_DEFAULT = 2;
    static constexpr bool kDEFAULT_FALSE = false;
    static constexpr bool kDEFAULT_TRUE = true;
    static constexpr const char* kSTRING_LOCAL_PATH = "Scripts/STRING_LOCAL";
    static constexpr const char* kSTRING_SERVERERROR_PATH = "Scripts/STRING_SERVERERROR";
    static constexpr int kUID_COPY = 346122;
    static constexpr int kLOW = 346304, kMEDIUM = 346305, kHIGH = 346306, kAUTO = 346307;
    static constexpr int kKOREAN = 346310, kSIMPLIFIED_CHINESE = 346311, kTRADITIONAL_CHINESE = 346312, kJAPANESE = 346313,
                         kENGLISH = 346314;
    static constexpr int kPREVIEW = 600002;
    static constexpr int kTEXT_LANGUAGE_CONFIRM = 346318;
    static constexpr int kTEXT_VERSION = 358506;
    static constexpr int kTEXT_GUEST_LOGOUT_TITLE = 358015;
    static constexpr int kTEXT_GUEST_LOGOUT = 358017;
    static constexpr int kTEXT_LOGOUT = 346102;
    static constexpr int kTEXT_LOGOUT_CONFIRM = 358501;
    static constexpr int kTEXT_PUSH_AGREE = 358209;
    static constexpr int kTEXT_PUSH_DISAGREE = 358210;
    static constexpr int kLOCAL_LINK_FAILED = 1503;
    static constexpr const char* kLIVE_VERSION = "1.4.0";
    static constexpr int kSOUND_SELECT = 1;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr int kSOUND_TOGGLE_ON = 17;
    static constexpr int kSOUND_TOGGLE_OFF = 18;
    static constexpr float kTYPING_SECONDS_PER_CHARACTER = 0.05f;

    static inline kCENSORED_VERSION m_CensoredVersion = BuildManageTool::CensoredVersion();

    engine::Ref<engine::Text> m_UIDText, m_VersionText;
    engine::Ref<engine::SceneObject> m_RootOfDefaultPlatform;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfVantrelPlatform;
    std::vector<engine::Ref<LoginButton>> m_ListOfLoginButton;
    engine::Ref<engine::Slider> m_MasterVolumeSlider, m_BGMVolumeSlider, m_SFXVolumeSlider, m_VoiceVolumeSlider;
    engine::Ref<engine::Text> m_MasterVolumeValue, m_BGMVolumeValue, m_SFXVolumeValue, m_VoiceVolumeValue;
    engine::Ref<engine::Slider> m_ScriptSpeedSlider, m_PageSpeedSlider;
    engine::Ref<engine::Text> m_ScriptSpeedValue, m_PageSpeedValue;
    engine::Ref<engine::Dropdown> m_ResolutionDropdown, m_FrameDropdown, m_GraphicDropdown, m_LanguageDropdown;
    engine::Ref<engine::Toggle> m_WindowModeToggle, m_SubwayModeToggle;
    engine::Ref<engine::SceneObject> m_ResolutionObject, m_FrameObject, m_SubwayModeObject, m_DisplayObject, m_AlarmButton;
    engine::Ref<engine::Toggle> m_AutoLockToggle, m_UltimateSkipToggle, m_GuidingSkipToggle, m_StorySkipToggle;
    engine::Ref<engine::Toggle> m_NightAlarmToggle, m_StaminaToggle, m_ExplorationEndToggle, m_SeasonStartToggle,
        m_SeasonEndToggle, m_EventToggle;
    engine::Ref<engine::Text> m_TypingLabel;
    std::string m_Show = "UI_Setting_Show";
    std::string m_Hide = "UI_Setting_Hide";
    float m_TypingDelay = 0.025f;

    void Awake() override;
    void Start() override;
    void Initialize();
    void OnEscapeEvent() override;
    void OnTouchBack();
    void DisposeObject() override;

    // Account.
    void OnTouchUIDCopyButton();
    void OnTouchVantrelLink();
    void OnTouchIOSLogin() {}
    void OnTouchAOSLogin() {}
    void OnTouchSteamLogin() {}
    void OnTouchLogoutButton();
    // Popups and pages.
    void OnTouchExchangeButton();
    void OnTouchDataResetButton();
    void OnTouchAdvertisement();
    void OnTouchCSButton();
    void OnTouchServiceButton();
    void OnTouchPersonalButton();
    void OnTouchVantrelDiscord();
    void OnTouchVantrelForum();
    // Volumes.
    void OnMasterVolumeChanged(float value);
    void OnBGMVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnVoiceVolumeChanged(float value);
    void OnTouchVolumeRestore();
    // Display and language.
    void OnGraphicValueChanged(int index);
    void OnChangeSubwayModeToggle(bool isOn);
    void OnTouchScreenRestore();
    void OnLanguageValueChanged(int index);
    void OnTouchWindowModeButton(bool isOn);
    void OnResolutionValueChanged(int index);
    void OnFrameValueChanged(int index);
    // Story.
    void OnScriptSpeedChanged(float value);
    void OnPageSpeedChanged(float value);
    void OnTouchStoryRestore();
    static float ScriptSpeedFloatOf(int value);
    static float PageDelayFloatOf(int value);
    // System.
    void OnChangeAutoLockToggle(bool isOn);
    void OnChangeUltimateSkillSkipToggle(bool isOn);
    void OnChangeGuidingSkipToggle(bool isOn);
    void OnChangeStorySkipToggle(bool isOn);
    void InitializeSystem();
    // Notifications.
    void OnChangeNightAlarmToggle(bool isOn);
    void OnChangeStaminaToggle(bool isOn);
    void OnChangeExplorationEndToggle(bool isOn);
    void OnChangeSeasonStartToggle(bool isOn);
    void OnChangeSeasonEndToggle(bool isOn);
    void OnChangeEventToggle(bool isOn);
    static void UpdatePushAgreeState();

    // The version text's argument in the current build environment.
    static std::string VersionArgument();
    // The language's dropdown index; 0 for a name outside the five.
    static int GetLanguageIndex(const std::string& language);
    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    bool IsClickDropdown() const { return m_IsClickDropdown; }
    void StartTypingLoop(const std::string& text);

private:
    void LoadUserSettings();
    void Wire();
    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateAccount();
    void UpdateLoginButtons();
    void ConfirmLanguage(const std::string& language, int index, const std::string& previous);
    void RestoreLanguage(const std::string& previous);
    engine::Routine WaitLanguagePopup(std::string previous, std::shared_ptr<bool> confirmed);
    engine::Routine TypingLoop();
    void PlayClip(const std::string& clip);

    bool m_IsClickDropdown = false;
    bool m_IsButtonEscape = false;
    bool m_Initialized = false;
    std::string m_CurrentLanguage;
    std::string m_Resolution;
    bool m_IsFullScreen = true;
    int m_ResolutionWidth = 0, m_ResolutionHeight = 0;
    float m_ScriptSpeedFloat = 1.0f, m_PageDelayFloat = 1.2f;
    std::deque<std::string> m_TextQueueLocal;
    std::string m_CurrentTypingText;
    engine::RoutineHandle m_TypingRoutine;
};
