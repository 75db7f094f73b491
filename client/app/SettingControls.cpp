/*
 * Connects the settings screen's sliders, lists and toggles to the stored settings and to the
 * sound, screen and language they control. Opening code pushes stored values into the controls and
 * runs the same handlers that the listeners later run on a user's change. Most list and toggle
 * handlers write to the store only when the value differs from the stored one, while volumes go
 * through SettingRules. A language change takes a longer path: a popup must confirm it, and a
 * routine puts the old row back if the popup closes without that. ReadScreen reads the selected
 * resolution row, so that list needs its options and value beforehand.
 */
#include "client/app/SettingControls.h"

#include <array>
#include <optional>
#include <vector>

#include "client/app/SettingManager.h"
#include "client/app/SettingRules.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SUI.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Application.h"
#include "engine/ui/Screen.h"
#include "platform/Format.h"

namespace {
// The order is a contract: the position here is the language list's row and the stored
// LanguageIndex, and FillListTexts fills its rows in the same order. Reordering would change what
// saved indexes mean.
constexpr std::array<const char*, 5> kLANGUAGES = {"Korean", "ChineseSimplified", "ChineseTraditional", "Japanese", "English"};

using Settings = SettingManager::UserSettings;

using SettingRules::Store;

void ShowValue(const engine::Ref<engine::Text>& label, float value) {
    if (engine::Text* text = label.Get()) text->SetText(platform::Format("{0}", {value}));
}

void PlayUI(int key) { SoundManager::Instance()->PlayUI(key); }

// A missing list or an index outside the rows gives an empty string, which ParseResolution then
// rejects because it holds no x.
std::string OptionText(const engine::Dropdown* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->Options().size())) return {};
    return list->Options()[index].Text;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    if (!platform::TryParseInt(text, value)) return std::nullopt;
    return value;
}

// "W x H" (any spacing around the x) into the two numbers; false when it does not parse.
bool ParseResolution(const std::string& text, int& width, int& height) {
    // "1920 x 1080" splits at position 5 into "1920 " and " 1080"; the spaces stay in, so
    // TryParseInt has to accept them. A second x, as in "1x2x3", is refused. The outputs are
    // written only after both halves parse, so a failure leaves the caller's numbers alone.
    const size_t x = text.find('x');
    if (x == std::string::npos || text.find('x', x + 1) != std::string::npos) return false;
    const std::optional<int> w = ParseInt(text.substr(0, x));
    const std::optional<int> h = ParseInt(text.substr(x + 1));
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}
} // namespace

// ---- Opening -------------------------------------------------------------------------------

void SettingControls::LoadStoredControls() {
    // Holding the shared pointer keeps this settings object alive while the handlers below run,
    // even if one of them leads to a store.
    const std::shared_ptr<Settings> stored = SettingManager::Settings();
    struct Volume {
        engine::Ref<engine::Slider>* Slider;
        float Value;
        void (SettingControls::*Handler)(float);
    };
    // Each slider is set silently and its handler then called by hand, so the handler runs once
    // whether or not listeners are wired, and the stored volume is applied even when the slider is
    // missing.
    for (const Volume& v : {Volume{&m_MasterVolumeSlider, stored->MasterVolume, &SettingControls::OnMasterVolumeChanged},
                            Volume{&m_BGMVolumeSlider, stored->BGMVolume, &SettingControls::OnBGMVolumeChanged},
                            Volume{&m_SFXVolumeSlider, stored->SFXVolume, &SettingControls::OnSFXVolumeChanged},
                            Volume{&m_VoiceVolumeSlider, stored->VoiceVolume, &SettingControls::OnVoiceVolumeChanged}}) {
        if (engine::Slider* slider = v.Slider->Get()) slider->SetValueWithoutNotify(v.Value);
        (this->*v.Handler)(v.Value);
    }
    if (engine::Dropdown* list = m_GraphicDropdown.Get()) list->SetValueWithoutNotify(stored->GraphicIndex);
    // The handler gets the index already stored, so its comparison finds no difference and nothing
    // is written back.
    OnGraphicValueChanged(stored->GraphicIndex);
    if (engine::Dropdown* list = m_LanguageDropdown.Get()) list->SetValueWithoutNotify(stored->LanguageIndex);
    // To open no confirmation box here, m_CurrentLanguage must already match the stored row or
    // m_IsClickDropdown must still be false.
    OnLanguageValueChanged(stored->LanguageIndex);
}

void SettingControls::ReadScreen() {
    m_IsFullScreen = engine::Screen::FullScreen();
    // Without a list the index is -1, the text comes out empty and the width and height keep their
    // earlier values.
    m_Resolution = OptionText(m_ResolutionDropdown.Get(), m_ResolutionDropdown ? m_ResolutionDropdown->Value() : -1);
    int width = 0, height = 0;
    if (ParseResolution(m_Resolution, width, height)) {
        m_ResolutionWidth = width;
        m_ResolutionHeight = height;
    }
}

void SettingControls::WireControls() {
    // The listeners hold self as a plain pointer and test only the owner before using it, so this
    // object must live as long as its owner.
    const engine::Ref<SUI> owner(m_Owner);
    SettingControls* self = this;
    // Listeners are added and none is removed here, so wiring the same controls twice would run
    // each handler twice per change.
    auto slider = [owner, self](engine::Ref<engine::Slider>& ref, void (SettingControls::*handler)(float)) {
        if (engine::Slider* s = ref.Get())
            s->OnValueChanged().AddListener([owner, self, handler](float value) {
                if (owner) (self->*handler)(value);
            });
    };
    slider(m_MasterVolumeSlider, &SettingControls::OnMasterVolumeChanged);
    slider(m_BGMVolumeSlider, &SettingControls::OnBGMVolumeChanged);
    slider(m_SFXVolumeSlider, &SettingControls::OnSFXVolumeChanged);
    slider(m_VoiceVolumeSlider, &SettingControls::OnVoiceVolumeChanged);
    auto list = [owner, self](engine::Ref<engine::Dropdown>& ref, void (SettingControls::*handler)(int)) {
        if (engine::Dropdown* d = ref.Get())
            d->OnValueChanged().AddListener([owner, self, handler](int index) {
                if (owner) (self->*handler)(index);
            });
    };
    list(m_ResolutionDropdown, &SettingControls::OnResolutionValueChanged);
    list(m_FrameDropdown, &SettingControls::OnFrameValueChanged);
    list(m_GraphicDropdown, &SettingControls::OnGraphicValueChanged);
    list(m_LanguageDropdown, &SettingControls::OnLanguageValueChanged);
    auto toggle = [owner, self](engine::Ref<engine::Toggle>& ref, void (SettingControls::*handler)(bool)) {
        if (engine::Toggle* t = ref.Get())
            t->OnValueChanged().AddListener([owner, self, handler](bool on) {
                if (owner) (self->*handler)(on);
            });
    };
    toggle(m_WindowModeToggle, &SettingControls::OnTouchWindowModeButton);
    toggle(m_SubwayModeToggle, &SettingControls::OnChangeSubwayModeToggle);
}

// The resolution, frame and display groups and the window toggle are hidden in every version; the
// subway mode group depends on the censored one. Hiding does not clear the references, so other
// methods can still read these controls.
void SettingControls::HideUnusedControls(kCENSORED_VERSION censored) {
    for (const auto* group : {&m_ResolutionObject, &m_FrameObject, &m_DisplayObject})
        if (engine::SceneObject* o = group->Get()) o->SetActive(false);
    if (engine::Toggle* window = m_WindowModeToggle.Get()) window->GetSceneObject()->SetActive(false);
    if (engine::SceneObject* subway = m_SubwayModeObject.Get(); subway && censored == kCENSORED_VERSION::CENSORED)
        subway->SetActive(false);
}

void SettingControls::FillListTexts() {
    TextManager* texts = TextManager::Instance();
    auto fill = [texts](engine::Dropdown* list, std::initializer_list<int> ids) {
        if (!list) return;
        std::vector<engine::DropdownOption> options;
        for (int id : ids) options.push_back({texts->GetBundleText(id), nullptr});
        list->SetOptions(std::move(options));
    };
    // Row order gives the stored GraphicIndex its meaning: 0 is low, 1 medium, 2 high and 3 auto.
    fill(m_GraphicDropdown.Get(), {kLOW, kMEDIUM, kHIGH, kAUTO});
    fill(m_LanguageDropdown.Get(), {kKOREAN, kSIMPLIFIED_CHINESE, kTRADITIONAL_CHINESE, kJAPANESE, kENGLISH});
}

// ---- Volumes -------------------------------------------------------------------------------

void SettingControls::OnMasterVolumeChanged(float value) {
    // The slider's listener, LoadStoredControls and ResetVolumes all come through here, which
    // keeps the label and the applied volume on the same value.
    ShowValue(m_MasterVolumeValue, value);
    SettingRules::ApplyMasterVolume(value);
}

void SettingControls::OnBGMVolumeChanged(float value) {
    ShowValue(m_BGMVolumeValue, value);
    SettingRules::ApplyBGMVolume(value);
}

void SettingControls::OnSFXVolumeChanged(float value) {
    ShowValue(m_SFXVolumeValue, value);
    SettingRules::ApplySFXVolume(value);
}

void SettingControls::OnVoiceVolumeChanged(float value) {
    ShowValue(m_VoiceVolumeValue, value);
    SettingRules::ApplyVoiceVolume(value);
}

void SettingControls::ResetVolumes() {
    // Setting the sliders with notification would run each wired handler a second time, on top of
    // the direct calls below. Those calls also reset a volume whose slider is missing.
    for (engine::Ref<engine::Slider>* slider : {&m_MasterVolumeSlider, &m_BGMVolumeSlider, &m_SFXVolumeSlider, &m_VoiceVolumeSlider})
        if (engine::Slider* s = slider->Get()) s->SetValueWithoutNotify(kVOLUNE_DEFAULT);
    OnMasterVolumeChanged(kVOLUNE_DEFAULT);
    OnBGMVolumeChanged(kVOLUNE_DEFAULT);
    OnSFXVolumeChanged(kVOLUNE_DEFAULT);
    OnVoiceVolumeChanged(kVOLUNE_DEFAULT);
}

// ---- Graphic and language ------------------------------------------------------------------

void SettingControls::OnGraphicValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    // Choosing the stored row again still plays the sound but skips the write.
    if (index != SettingManager::Settings()->GraphicIndex) Store([index](Settings& s) { s.GraphicIndex = index; });
}

void SettingControls::OnChangeSubwayModeToggle(bool isOn) {
    PlayUI(isOn ? kSOUND_TOGGLE_ON : kSOUND_TOGGLE_OFF);
    if (isOn != SettingManager::Settings()->IsSubwayMode) Store([isOn](Settings& s) { s.IsSubwayMode = isOn; });
}

int SettingControls::GetLanguageIndex(const std::string& language) {
    for (size_t i = 0; i < kLANGUAGES.size(); ++i)
        if (language == kLANGUAGES[i]) return static_cast<int>(i);
    // An unknown name falls back to row 0, Korean, so RestoreLanguage has a valid row to select.
    return 0;
}

std::string SettingControls::GetCurrentLanguageFromDropdown() const {
    const int index = m_LanguageDropdown ? m_LanguageDropdown->Value() : 0;
    // Rows 1 to 4 map directly; row 0, a negative index or one past the end all give the first
    // name.
    return index >= 1 && index <= 4 ? kLANGUAGES[index] : kLANGUAGES[0];
}

void SettingControls::OnLanguageValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    // The fixed name is used because the row's shown text is translated and would not compare
    // reliably with m_CurrentLanguage. A row past the table, such as 5, falls back to its shown
    // text.
    const std::string chosen = index >= 0 && index < static_cast<int>(kLANGUAGES.size()) ? std::string(kLANGUAGES[index])
                                                                                        : OptionText(m_LanguageDropdown.Get(), index);
    if (chosen == m_CurrentLanguage || !m_IsClickDropdown) return;
    // Copied now because ConfirmLanguage overwrites m_CurrentLanguage, while the cancel path and
    // the waiting routine still need the old name.
    const std::string previous = m_CurrentLanguage;
    const std::string message = TextManager::Instance()->GetBundleText(kTEXT_LANGUAGE_CONFIRM);
    const engine::Ref<SUI> owner(m_Owner);
    SettingControls* self = this;
    PrefabCreator::CreateOrGetSUI<CommonPopup>([owner, self, chosen, index, previous, message](CommonPopup* popup) {
        // The settings screen may be gone by the time the popup is handed over; there is then no
        // list to restore and nothing to ask.
        SUI* settings = owner.Get();
        if (!settings) return;
        // Shared between the confirm button and the waiting routine, both of which outlive this
        // callback.
        auto confirmed = std::make_shared<bool>(false);
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [owner, self, chosen, index, previous, confirmed] {
                *confirmed = true;
                if (owner) self->ConfirmLanguage(chosen, index, previous);
            },
            [owner, self, previous] {
                if (owner) self->RestoreLanguage(previous);
            },
            message, std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
        // Started once the popup exists: a routine begun earlier could find none created, take it
        // as closed and put the old row back at once.
        settings->StartRoutine(self->WaitLanguagePopup(previous, confirmed));
    });
}

void SettingControls::ConfirmLanguage(const std::string& language, int index, const std::string& previous) {
    // Updated before applying, so a list event raised along the way finds the new language current
    // and opens no second box.
    m_CurrentLanguage = language;
    SettingRules::ApplyLanguage(language, index, previous);
}

void SettingControls::RestoreLanguage(const std::string& previous) {
    if (engine::Dropdown* list = m_LanguageDropdown.Get()) {
        // Set silently, since a notification would run OnLanguageValueChanged again and play the
        // select sound for a change the user did not make.
        list->SetValueWithoutNotify(GetLanguageIndex(previous));
        list->RefreshShownValue();
    }
}

// The parameters are taken by value because the routine is suspended between frames, when
// references to the caller's variables would no longer be valid.
engine::Routine SettingControls::WaitLanguagePopup(std::string previous, std::shared_ptr<bool> confirmed) {
    // The box can also close by a tap outside or the back key, which run neither button.
    while (UIInstanceManager::Instance()->IsCreated<CommonPopup>()) co_await engine::NextFrame();
    // After a cancel the row has already been restored and this sets the same row again; for the
    // other ways of closing it is the step that restores it.
    if (!*confirmed) RestoreLanguage(previous);
}

// ---- Desktop controls ----------------------------------------------------------------------

void SettingControls::OnTouchWindowModeButton(bool isOn) {
    // No usable size has been read yet, for example 0 by 0, so the current screen size stands in.
    // Both numbers are replaced together to keep the pair consistent.
    if (m_ResolutionWidth < 1 || m_ResolutionHeight < 1) {
        m_ResolutionWidth = engine::Screen::Width();
        m_ResolutionHeight = engine::Screen::Height();
    }
    PlayUI(isOn ? kSOUND_TOGGLE_ON : kSOUND_TOGGLE_OFF);
    // The toggle means windowed, the opposite of the flag: on gives m_IsFullScreen false and
    // IsWindowedMode true. The flag is kept because OnResolutionValueChanged passes it along with
    // a new size.
    m_IsFullScreen = !isOn;
    engine::Screen::SetResolution(m_ResolutionWidth, m_ResolutionHeight, m_IsFullScreen);
    if (isOn != SettingManager::Settings()->IsWindowedMode) Store([isOn](Settings& s) { s.IsWindowedMode = isOn; });
}

void SettingControls::OnResolutionValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    m_Resolution = OptionText(m_ResolutionDropdown.Get(), index);
    int width = 0, height = 0;
    // A row that does not parse leaves the size and the screen as they were, while its index is
    // still compared and stored below.
    if (ParseResolution(m_Resolution, width, height)) {
        m_ResolutionWidth = width;
        m_ResolutionHeight = height;
        engine::Screen::SetResolution(width, height, m_IsFullScreen);
    }
    if (index != SettingManager::Settings()->ResolutionIndex) Store([index](Settings& s) { s.ResolutionIndex = index; });
}

void SettingControls::OnFrameValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    // The row's own text is the rate: "60" sets a target of 60. Text that is not a number leaves
    // the current rate in place.
    if (const std::optional<int> rate = ParseInt(OptionText(m_FrameDropdown.Get(), index))) engine::Application::SetTargetFrameRate(*rate);
    if (index != SettingManager::Settings()->FrameIndex) Store([index](Settings& s) { s.FrameIndex = index; });
}
