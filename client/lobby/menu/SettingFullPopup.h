/*
 * Shapes one popup that puts the player's settings behind button, slider and toggle handlers, next
 * to a marker behaviour that carries no state. The popup derives from SUI, whose Awake and escape
 * handling it overrides, and from SettingControls, which is built with a pointer back to the
 * popup. Slider handlers receive the new value as a float, toggle handlers as a bool. Story speeds
 * exist as an int and as a float, with static functions mapping the first to the second, and the
 * typing preview keeps its queue, current text and routine handle in private fields.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/app/AccountProtectPopup.h"
#include "client/app/SettingControls.h"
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
class SettingFullPopup : public SUI, public SettingControls {
public:
    BRACKWEN_CLASS_NAME("SettingFullPopup")
    static constexpr int kUID_COPY = 346122;
    static constexpr int kPREVIEW = 600002;
    static constexpr int kTEXT_VERSION = 358506;
    static constexpr int kTEXT_GUEST_LOGOUT_TITLE = 358015;
    static constexpr int kTEXT_GUEST_LOGOUT = 358017;
    static constexpr int kTEXT_LOGOUT = 346102;
    static constexpr int kTEXT_LOGOUT_CONFIRM = 358501;
    static constexpr int kTEXT_PUSH_AGREE = 358209;
    static constexpr int kTEXT_PUSH_DISAGREE = 358210;
    static constexpr int kLOCAL_LINK_FAILED = 1503;
    static constexpr const char* kLIVE_VERSION = "1.4.0";
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr float kTYPING_SECONDS_PER_CHARACTER = 0.05f;

    // Inline lets the header define this while the program keeps a single copy, shared by all
    // instances. The call may run during static initialisation, so it can't count on globals of
    // other source files being ready.
    static inline kCENSORED_VERSION m_CensoredVersion = BuildManageTool::CensoredVersion();

    // Get() on a Ref can give null, so code that uses these widgets has to test the pointer first.
    engine::Ref<engine::Text> m_UIDText, m_VersionText;
    engine::Ref<engine::SceneObject> m_RootOfDefaultPlatform;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfVantrelPlatform;
    std::vector<engine::Ref<LoginButton>> m_ListOfLoginButton;
    engine::Ref<engine::Slider> m_ScriptSpeedSlider, m_PageSpeedSlider;
    engine::Ref<engine::SceneObject> m_AlarmButton;
    engine::Ref<engine::Text> m_ScriptSpeedValue, m_PageSpeedValue;
    engine::Ref<engine::Toggle> m_AutoLockToggle, m_UltimateSkipToggle, m_GuidingSkipToggle, m_StorySkipToggle;
    engine::Ref<engine::Toggle> m_NightAlarmToggle, m_StaminaToggle, m_ExplorationEndToggle, m_SeasonStartToggle,
        m_SeasonEndToggle, m_EventToggle;
    engine::Ref<engine::Text> m_TypingLabel;
    std::string m_Show = "UI_Setting_Show";
    std::string m_Hide = "UI_Setting_Hide";
    float m_TypingDelay = 0.025f;

    // Bases are built before fields, so while SettingControls is being constructed the pointer it
    // receives leads to a popup whose own members don't exist yet.
    SettingFullPopup() : SettingControls(this) {}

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
    void OnTouchVolumeRestore();
    // Display and language.
    void OnTouchScreenRestore();
    // Story.
    void OnScriptSpeedChanged(float value);
    void OnPageSpeedChanged(float value);
    void OnTouchStoryRestore();
    // Static, so a stored int can be converted without an open settings screen.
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
    void StartTypingLoop(const std::string& text);

private:
    void LoadUserSettings();
    void Wire();
    // Declaring this name hides the base overloads of UpdateUI; the using line below brings back
    // those with other parameters. Both stand in the private section, so outside callers need an
    // SUI reference to reach them.
    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateAccount();
    void UpdateLoginButtons();
    // Works on this object's fields each time it resumes, so it must not run on after the popup is
    // gone.
    engine::Routine TypingLoop();
    void PlayClip(const std::string& clip);

    bool m_IsButtonEscape = false;
    bool m_Initialized = false;
    float m_ScriptSpeedFloat = 1.0f, m_PageDelayFloat = 1.2f;
    std::deque<std::string> m_TextQueueLocal;
    std::string m_CurrentTypingText;
    engine::RoutineHandle m_TypingRoutine;
};
