#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/Constants.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class SUI;

// The controls that the title's settings popup and the lobby's settings screen both
// have, and what they do: four volume sliders with their values, the graphic and
// language lists (a changed language is asked about first), the subway toggle, and
// the desktop controls (resolution, frame rate, window mode) that this edition hides.
// A popup derives from it beside SUI, names itself as the owner, and its template
// fills the references.
class SettingControls {
public:
    static constexpr int kVOLUNE_DEFAULT = 10;
    static constexpr int kSTORY_DEFAULT = 5;
    static constexpr int kSCREEN_INDEX_DEFAULT = 0;
    static constexpr int kRESOLUTION_INDEX_DEFAULT = 2;
    static constexpr bool kDEFAULT_FALSE = false;
    static constexpr bool kDEFAULT_TRUE = true;
    static constexpr const char* kSTRING_LOCAL_PATH = "Scripts/STRING_LOCAL";
    static constexpr const char* kSTRING_SERVERERROR_PATH = "Scripts/STRING_SERVERERROR";
    static constexpr int kLOW = 346304, kMEDIUM = 346305, kHIGH = 346306, kAUTO = 346307;
    static constexpr int kKOREAN = 346310, kSIMPLIFIED_CHINESE = 346311, kTRADITIONAL_CHINESE = 346312, kJAPANESE = 346313,
                         kENGLISH = 346314;
    static constexpr int kTEXT_LANGUAGE_CONFIRM = 346318;
    static constexpr int kSOUND_SELECT = 1;
    static constexpr int kSOUND_TOGGLE_ON = 17;
    static constexpr int kSOUND_TOGGLE_OFF = 18;

    engine::Ref<engine::Slider> m_MasterVolumeSlider, m_BGMVolumeSlider, m_SFXVolumeSlider, m_VoiceVolumeSlider;
    engine::Ref<engine::Text> m_MasterVolumeValue, m_BGMVolumeValue, m_SFXVolumeValue, m_VoiceVolumeValue;
    engine::Ref<engine::Dropdown> m_ResolutionDropdown, m_FrameDropdown, m_GraphicDropdown, m_LanguageDropdown;
    engine::Ref<engine::Toggle> m_WindowModeToggle, m_SubwayModeToggle;
    engine::Ref<engine::SceneObject> m_ResolutionObject, m_FrameObject, m_SubwayModeObject, m_DisplayObject;

    void OnMasterVolumeChanged(float value);
    void OnBGMVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);
    void OnVoiceVolumeChanged(float value);
    void OnGraphicValueChanged(int index);
    void OnChangeSubwayModeToggle(bool isOn);
    void OnLanguageValueChanged(int index);
    void OnTouchWindowModeButton(bool isOn);
    void OnResolutionValueChanged(int index);
    void OnFrameValueChanged(int index);

    // The language's list index; 0 for a name outside the five.
    static int GetLanguageIndex(const std::string& language);
    std::string GetCurrentLanguageFromDropdown() const;
    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    bool IsClickDropdown() const { return m_IsClickDropdown; }
    int ResolutionWidth() const { return m_ResolutionWidth; }
    int ResolutionHeight() const { return m_ResolutionHeight; }

protected:
    explicit SettingControls(SUI* owner) : m_Owner(owner) {}

    // The stored volumes, graphic level and language put on the controls, each through its handler.
    void LoadStoredControls();
    // The screen mode and the listed resolution, as the screen has them now.
    void ReadScreen();
    // Every control's listener; once.
    void WireControls();
    // The desktop controls go, and the subway mode in a censored build.
    void HideUnusedControls(kCENSORED_VERSION censored);
    // The graphic and language lists in the current language's texts.
    void FillListTexts();
    void ResetVolumes();

    std::string m_CurrentLanguage;
    bool m_IsClickDropdown = false;
    std::string m_Resolution;
    bool m_IsFullScreen = true;
    int m_ResolutionWidth = 0;
    int m_ResolutionHeight = 0;

private:
    void ConfirmLanguage(const std::string& language, int index, const std::string& previous);
    void RestoreLanguage(const std::string& previous);
    engine::Routine WaitLanguagePopup(std::string previous, std::shared_ptr<bool> confirmed);

    // The popup this is part of: it lives exactly as long.
    SUI* m_Owner;
};
