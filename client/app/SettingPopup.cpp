/*
 * Runs the title's settings popup: it loads the stored record onto the controls, offers resets by
 * group and builds the control layout. Show() leads to Initialize(), which loads first and wires
 * the listeners afterwards, on the first show only. The resets write through SettingRules::Store,
 * which saves and then replaces the cached record, so a record pointer should not be kept across
 * them. The template fills the references that the inherited SettingControls code works on, and
 * must therefore run before Show().
 */
#include "client/app/SettingPopup.h"

#include "client/app/SettingManager.h"
#include "client/app/SettingRules.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
using Settings = SettingManager::UserSettings;

using SettingRules::Store;
} // namespace

void SettingPopup::Show() {
    SUI::Show();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    Initialize();
}

void SettingPopup::Initialize() {
    // Called for its effect: on a first run it creates and saves the record, so that the key test
    // in LoadUserSettings has one to find.
    SettingManager::Settings();
    LoadUserSettings();
    // Taken before the flag is cleared, so a later Show() loads the values again without adding a
    // second set of listeners.
    const bool first = m_IsFirst;
    m_IsFirst = false;
    ReadScreen();
    // Wired after the load, so that loading runs each handler once; and once only.
    if (first) WireControls();
    HideUnusedControls(m_CensoredVersion);
    FillListTexts();
    // Read back from the dropdown, so this has to come after the load has put the stored language
    // on it.
    m_CurrentLanguage = GetCurrentLanguageFromDropdown();
}

void SettingPopup::LoadUserSettings() {
    if (engine::Preferences::HasKey(SettingManager::kPREFERENCE_KEY)) {
        LoadStoredControls();
        const bool subway = SettingManager::Settings()->IsSubwayMode;
        // Set silently and followed by a direct call, so the handler runs once whether or not the
        // listener is wired yet. The direct call also runs when there is no toggle.
        if (engine::Toggle* toggle = m_SubwayModeToggle.Get()) toggle->SetIsOnWithoutNotify(subway);
        OnChangeSubwayModeToggle(subway);
    }
    // Set after the load, with or without a record; it starts out false, so the handlers of a
    // first load run before it is raised.
    m_IsClickDropdown = true;
}

// The back button ends here too, through OnTouchBack. Destroy stays last so that nothing uses the
// popup after it has been given up.
void SettingPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    UIInstanceManager::Instance()->Destroy<SettingPopup>();
}

void SettingPopup::DisposeObject() {
    // A voice sample started by the voice slider would otherwise play on after the popup is gone.
    SoundManager::Instance()->StopAllCV();
    SUI::DisposeObject();
}

// ---- Resets --------------------------------------------------------------------------------

void SettingPopup::SaveUserSettings() {
    SettingManager::Save();
    SettingManager::Refresh();
}

void SettingPopup::InitializeVolume() { ResetVolumes(); }

// Puts back the same four values that SettingManager::Defaults() gives: 5, 1, 5 and 1.2.
void SettingPopup::InitializeStory() {
    m_ScriptSpeedValue = kSTORY_DEFAULT;
    m_ScriptSpeedFloat = 1.0f;
    m_PageSpeedValue = kSTORY_DEFAULT;
    m_PageDelayFloat = 1.2f;
    // One Store call covers the four fields, so they are saved together. The edit runs before
    // Store returns, which makes capturing this sound.
    Store([this](Settings& s) {
        s.ScriptSpeed = m_ScriptSpeedValue;
        s.ScriptSpeedFloat = m_ScriptSpeedFloat;
        s.PageSpeed = m_PageSpeedValue;
        s.PageDelayFloat = m_PageDelayFloat;
    });
}

void SettingPopup::InitializeSystem() {
    m_IsStorySkip = m_IsUltimateSkip = m_IsGuidingSkip = m_IsAutoLock = kDEFAULT_FALSE;
    Store([this](Settings& s) {
        s.IsStorySkip = m_IsStorySkip;
        s.IsUltimateSkip = m_IsUltimateSkip;
        s.IsGuidingSkip = m_IsGuidingSkip;
        s.IsAutoLock = m_IsAutoLock;
    });
}

// Turns all six notices on, whereas a new record takes them from the stored consents. The consents
// themselves are not changed here.
void SettingPopup::InitializeAlarm() {
    m_IsNightAlarm = m_IsStamina = m_IsExplorationEnd = m_IsSeasonStart = m_IsSeasonEnd = m_IsEvent = kDEFAULT_TRUE;
    Store([this](Settings& s) {
        s.IsNightAlarm = m_IsNightAlarm;
        s.IsStamina = m_IsStamina;
        s.IsExplorationEnd = m_IsExplorationEnd;
        s.IsSeasonStart = m_IsSeasonStart;
        s.IsSeasonEnd = m_IsSeasonEnd;
        s.IsEvent = m_IsEvent;
    });
}

// ---- Template -------------------------------------------------------------------------------

void RegisterSettingPopupTemplate() {
    RegisterScreenTemplate<SettingPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, SettingPopup& popup) {
        // The back button's listener outlives this function, so it captures this reference by
        // value; the local y and the two arguments must not be captured there.
        engine::Ref<SettingPopup> self(&popup);
        engine::Transform* parent = root.GetTransform();
        // One column from near the top, its last toggle still above the screen's bottom; the back at the top right.
        float y = 380;
        // Places a row at the current y, then moves down: the four sliders sit at 380, 290, 200
        // and 110, which leaves 20 for the first list.
        auto volume = [&](const char* name, engine::Ref<engine::Slider>& slider, engine::Ref<engine::Text>& label) {
            engine::SceneObject* row = UIChild(parent, name, {900, 80}, {0, y});
            y -= 90;
            auto* s = UIChild(row->GetTransform(), "Slider", {600, 40})->AddComponent<engine::Slider>();
            s->SetMinValue(0);
            s->SetMaxValue(SettingPopup::kVOLUNE_DEFAULT);
            // Whole steps from 0 to 10 become volumes in steps of 0.1 once the rules divide by 10.
            s->SetWholeNumbers(true);
            slider = s;
            label = UIChild(row->GetTransform(), "Value", {100, 60}, {380, 0})->AddComponent<engine::Text>();
        };
        volume("Master", popup.m_MasterVolumeSlider, popup.m_MasterVolumeValue);
        volume("BGM", popup.m_BGMVolumeSlider, popup.m_BGMVolumeValue);
        volume("SFX", popup.m_SFXVolumeSlider, popup.m_SFXVolumeValue);
        volume("Voice", popup.m_VoiceVolumeSlider, popup.m_VoiceVolumeValue);
        // Returns the row's object so that the caller can keep it for hiding; the graphic and
        // language rows stay visible and drop it.
        auto list = [&](const char* name, engine::Ref<engine::Dropdown>& ref, std::vector<std::string> options) {
            engine::SceneObject* object = UIChild(parent, name, {500, 70}, {0, y});
            y -= 80;
            object->AddComponent<engine::Image>();
            auto* dropdown = object->AddComponent<engine::Dropdown>();
            dropdown->SetCaptionText(UIChild(object->GetTransform(), "Label", {460, 60})->AddComponent<engine::Text>());
            dropdown->AddOptions(options);
            ref = dropdown;
            return object;
        };
        list("Graphic", popup.m_GraphicDropdown, {"0", "1", "2", "3"});
        // The order is the stored LanguageIndex and must match SettingManager::LanguageNameOf: 3
        // is Japanese in both. FillListTexts later puts localized texts in this list and the
        // graphic one.
        list("Language", popup.m_LanguageDropdown, {"Korean", "ChineseSimplified", "ChineseTraditional", "Japanese", "English"});
        popup.m_ResolutionObject = list("Resolution", popup.m_ResolutionDropdown, {"1280x720", "1600x900", "1920x1080", "2340x1080"});
        // Same order as kFRAME_RATES, since the list index is what FrameIndex stores.
        popup.m_FrameObject = list("Frame", popup.m_FrameDropdown, {"30", "60", "90", "120", "144"});
        popup.m_DisplayObject = UIChild(parent, "Display", {500, 70}, {0, y});
        // The lists leave y at -300 for the display row; the two toggles are offset from it, to
        // -380 and -460, without moving y.
        engine::SceneObject* subway = UIChild(parent, "SubwayMode", {500, 70}, {0, y - 80});
        popup.m_SubwayModeObject = subway;
        subway->AddComponent<engine::Image>();
        popup.m_SubwayModeToggle = subway->AddComponent<engine::Toggle>();
        engine::SceneObject* window = UIChild(parent, "WindowMode", {500, 70}, {0, y - 160});
        window->AddComponent<engine::Image>();
        popup.m_WindowModeToggle = window->AddComponent<engine::Toggle>();
        engine::SceneObject* back = UIChild(parent, "Back", {160, 80}, {1000, 460});
        back->AddComponent<engine::Image>();
        back->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            // Does nothing if the popup is already gone when the click arrives.
            if (SettingPopup* p = self.Get()) p->OnTouchBack();
        });
    });
}
