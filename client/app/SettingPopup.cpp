#include "client/app/SettingPopup.h"

#include <array>

#include "client/app/Initializer.h"
#include "client/app/SettingManager.h"
#include "client/app/SettingRules.h"
#include "client/data/tables/ShopTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/LocalizedFontAsset.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "platform/Format.h"

namespace {
constexpr std::array<const char*, 5> kLANGUAGES = {"Korean", "ChineseSimplified", "ChineseTraditional", "Japanese", "English"};

using Settings = SettingManager::UserSettings;

using SettingRules::Store;

void ShowValue(const engine::Ref<engine::Text>& label, float value) {
    if (engine::Text* text = label.Get()) text->SetText(platform::Format("{0}", {value}));
}

void PlayUI(int key) { SoundManager::Instance()->PlayUI(key); }

std::string OptionText(const engine::Dropdown* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->Options().size())) return {};
    return list->Options()[index].Text;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    if (!platform::TryParseInt(text, value)) return std::nullopt;
    return value;
}
} // namespace

void SettingPopup::Show() {
    SUI::Show();
    PlayUI(kSOUND_OPEN);
    Initialize();
}

void SettingPopup::Initialize() {
    SettingManager::Settings();
    LoadUserSettings();
    const bool first = m_IsFirst;
    m_IsFirst = false;
    m_IsFullScreen = engine::Screen::FullScreen();
    m_Resolution = OptionText(m_ResolutionDropdown.Get(), m_ResolutionDropdown ? m_ResolutionDropdown->Value() : -1);
    int width = 0, height = 0;
    if (ParseResolution(m_Resolution, width, height)) {
        m_ResolutionWidth = width;
        m_ResolutionHeight = height;
    }
    // Wired after the load, so that loading runs each handler once; and once only.
    if (first) Wire();
    for (const auto* group : {&m_ResolutionObject, &m_FrameObject, &m_DisplayObject})
        if (engine::SceneObject* o = group->Get()) o->SetActive(false);
    if (engine::Toggle* window = m_WindowModeToggle.Get()) window->GetSceneObject()->SetActive(false);
    if (engine::SceneObject* subway = m_SubwayModeObject.Get(); subway && m_CensoredVersion == kCENSORED_VERSION::CENSORED)
        subway->SetActive(false);
    TextManager* texts = TextManager::Instance();
    if (engine::Dropdown* list = m_GraphicDropdown.Get()) {
        std::vector<engine::DropdownOption> options;
        for (int id : {kLOW, kMEDIUM, kHIGH, kAUTO}) options.push_back({texts->GetBundleText(id), nullptr});
        list->SetOptions(std::move(options));
    }
    if (engine::Dropdown* list = m_LanguageDropdown.Get()) {
        std::vector<engine::DropdownOption> options;
        for (int id : {kKOREAN, kSIMPLIFIED_CHINESE, kTRADITIONAL_CHINESE, kJAPANESE, kENGLISH}) options.push_back({texts->GetBundleText(id), nullptr});
        list->SetOptions(std::move(options));
    }
    if (first)
        if (engine::Toggle* subway = m_SubwayModeToggle.Get()) {
            engine::Ref<SettingPopup> self(this);
            subway->OnValueChanged().AddListener([self](bool on) {
                if (SettingPopup* p = self.Get()) p->OnChangeSubwayModeToggle(on);
            });
        }
    m_CurrentLanguage = GetCurrentLanguageFromDropdown();
}

void SettingPopup::LoadUserSettings() {
    if (engine::Preferences::HasKey(SettingManager::kPREFERENCE_KEY)) {
        const std::shared_ptr<Settings> stored = SettingManager::Settings();
        struct Volume {
            engine::Ref<engine::Slider>* Slider;
            float Value;
            void (SettingPopup::*Handler)(float);
        };
        for (const Volume& v : {Volume{&m_MasterVolumeSlider, stored->MasterVolume, &SettingPopup::OnMasterVolumeChanged},
                                Volume{&m_BGMVolumeSlider, stored->BGMVolume, &SettingPopup::OnBGMVolumeChanged},
                                Volume{&m_SFXVolumeSlider, stored->SFXVolume, &SettingPopup::OnSFXVolumeChanged},
                                Volume{&m_VoiceVolumeSlider, stored->VoiceVolume, &SettingPopup::OnVoiceVolumeChanged}}) {
            if (engine::Slider* slider = v.Slider->Get()) slider->SetValueWithoutNotify(v.Value);
            (this->*v.Handler)(v.Value);
        }
        if (engine::Dropdown* list = m_GraphicDropdown.Get()) list->SetValueWithoutNotify(stored->GraphicIndex);
        OnGraphicValueChanged(stored->GraphicIndex);
        if (engine::Dropdown* list = m_LanguageDropdown.Get()) list->SetValueWithoutNotify(stored->LanguageIndex);
        OnLanguageValueChanged(stored->LanguageIndex);
        if (engine::Toggle* toggle = m_SubwayModeToggle.Get()) toggle->SetIsOnWithoutNotify(stored->IsSubwayMode);
        OnChangeSubwayModeToggle(stored->IsSubwayMode);
    }
    m_IsClickDropdown = true;
}

void SettingPopup::Wire() {
    engine::Ref<SettingPopup> self(this);
    auto slider = [self](engine::Ref<engine::Slider>& ref, void (SettingPopup::*handler)(float)) {
        if (engine::Slider* s = ref.Get())
            s->OnValueChanged().AddListener([self, handler](float value) {
                if (SettingPopup* p = self.Get()) (p->*handler)(value);
            });
    };
    slider(m_MasterVolumeSlider, &SettingPopup::OnMasterVolumeChanged);
    slider(m_BGMVolumeSlider, &SettingPopup::OnBGMVolumeChanged);
    slider(m_SFXVolumeSlider, &SettingPopup::OnSFXVolumeChanged);
    slider(m_VoiceVolumeSlider, &SettingPopup::OnVoiceVolumeChanged);
    auto list = [self](engine::Ref<engine::Dropdown>& ref, void (SettingPopup::*handler)(int)) {
        if (engine::Dropdown* d = ref.Get())
            d->OnValueChanged().AddListener([self, handler](int index) {
                if (SettingPopup* p = self.Get()) (p->*handler)(index);
            });
    };
    list(m_ResolutionDropdown, &SettingPopup::OnResolutionValueChanged);
    list(m_FrameDropdown, &SettingPopup::OnFrameValueChanged);
    list(m_GraphicDropdown, &SettingPopup::OnGraphicValueChanged);
    list(m_LanguageDropdown, &SettingPopup::OnLanguageValueChanged);
    if (engine::Toggle* window = m_WindowModeToggle.Get())
        window->OnValueChanged().AddListener([self](bool on) {
            if (SettingPopup* p = self.Get()) p->OnTouchWindowModeButton(on);
        });
}

void SettingPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    PlayUI(kSOUND_OPEN);
    UIInstanceManager::Instance()->Destroy<SettingPopup>();
}

void SettingPopup::DisposeObject() {
    SoundManager::Instance()->StopAllCV();
    SUI::DisposeObject();
}

// ---- Volumes --------------------------------------------------------------------------

void SettingPopup::OnMasterVolumeChanged(float value) {
    ShowValue(m_MasterVolumeValue, value);
    SettingRules::ApplyMasterVolume(value);
}

void SettingPopup::OnBGMVolumeChanged(float value) {
    ShowValue(m_BGMVolumeValue, value);
    SettingRules::ApplyBGMVolume(value);
}

void SettingPopup::OnSFXVolumeChanged(float value) {
    ShowValue(m_SFXVolumeValue, value);
    SettingRules::ApplySFXVolume(value);
}

void SettingPopup::OnVoiceVolumeChanged(float value) {
    ShowValue(m_VoiceVolumeValue, value);
    SettingRules::ApplyVoiceVolume(value);
}

// ---- Lists and toggles -------------------------------------------------------------------

void SettingPopup::OnGraphicValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    if (index != SettingManager::Settings()->GraphicIndex) Store([index](Settings& s) { s.GraphicIndex = index; });
}

void SettingPopup::OnChangeSubwayModeToggle(bool isOn) {
    PlayUI(isOn ? kSOUND_TOGGLE_ON : kSOUND_TOGGLE_OFF);
    if (isOn != SettingManager::Settings()->IsSubwayMode) Store([isOn](Settings& s) { s.IsSubwayMode = isOn; });
}

int SettingPopup::GetLanguageIndex(const std::string& language) {
    for (size_t i = 0; i < kLANGUAGES.size(); ++i)
        if (language == kLANGUAGES[i]) return static_cast<int>(i);
    return 0;
}

std::string SettingPopup::GetCurrentLanguageFromDropdown() const {
    const int index = m_LanguageDropdown ? m_LanguageDropdown->Value() : 0;
    return index >= 1 && index <= 4 ? kLANGUAGES[index] : kLANGUAGES[0];
}

void SettingPopup::OnLanguageValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    const std::string chosen = index >= 0 && index < static_cast<int>(kLANGUAGES.size()) ? std::string(kLANGUAGES[index])
                                                                                        : OptionText(m_LanguageDropdown.Get(), index);
    if (chosen == m_CurrentLanguage || !m_IsClickDropdown) return;
    const std::string previous = m_CurrentLanguage;
    const std::string message = TextManager::Instance()->GetBundleText(kTEXT_LANGUAGE_CONFIRM);
    engine::Ref<SettingPopup> self(this);
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self, chosen, index, previous, message](CommonPopup* popup) {
        SettingPopup* settings = self.Get();
        if (!settings) return;
        auto confirmed = std::make_shared<bool>(false);
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [self, chosen, index, previous, confirmed] {
                *confirmed = true;
                if (SettingPopup* p = self.Get()) p->ConfirmLanguage(chosen, index, previous);
            },
            [self, previous] {
                if (SettingPopup* p = self.Get()) p->RestoreLanguage(previous);
            },
            message, std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
        settings->StartRoutine(settings->WaitLanguagePopup(previous, confirmed));
    });
}

void SettingPopup::ConfirmLanguage(const std::string& language, int index, const std::string& previous) {
    m_CurrentLanguage = language;
    SettingRules::ApplyLanguage(language, index, previous);
}

void SettingPopup::RestoreLanguage(const std::string& previous) {
    if (engine::Dropdown* list = m_LanguageDropdown.Get()) list->SetValueWithoutNotify(GetLanguageIndex(previous));
}

engine::Routine SettingPopup::WaitLanguagePopup(std::string previous, std::shared_ptr<bool> confirmed) {
    // The box can also go by the back key, which runs neither button.
    while (UIInstanceManager::Instance()->IsCreated<CommonPopup>()) co_await engine::NextFrame();
    if (*confirmed) co_return;
    RestoreLanguage(previous);
    if (engine::Dropdown* list = m_LanguageDropdown.Get()) list->RefreshShownValue();
}

// ---- Hidden controls -------------------------------------------------------------------------

bool SettingPopup::ParseResolution(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos || text.find('x', x + 1) != std::string::npos) return false;
    const std::optional<int> w = ParseInt(text.substr(0, x));
    const std::optional<int> h = ParseInt(text.substr(x + 1));
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

void SettingPopup::OnTouchWindowModeButton(bool isOn) {
    if (m_ResolutionWidth < 1 || m_ResolutionHeight < 1) {
        m_ResolutionWidth = engine::Screen::Width();
        m_ResolutionHeight = engine::Screen::Height();
    }
    PlayUI(isOn ? kSOUND_TOGGLE_ON : kSOUND_TOGGLE_OFF);
    m_IsFullScreen = !isOn;
    engine::Screen::SetResolution(m_ResolutionWidth, m_ResolutionHeight, m_IsFullScreen);
    if (isOn != SettingManager::Settings()->IsWindowedMode) Store([isOn](Settings& s) { s.IsWindowedMode = isOn; });
}

void SettingPopup::OnResolutionValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    m_Resolution = OptionText(m_ResolutionDropdown.Get(), index);
    int width = 0, height = 0;
    if (ParseResolution(m_Resolution, width, height)) {
        m_ResolutionWidth = width;
        m_ResolutionHeight = height;
        engine::Screen::SetResolution(width, height, m_IsFullScreen);
    }
    if (index != SettingManager::Settings()->ResolutionIndex) Store([index](Settings& s) { s.ResolutionIndex = index; });
}

void SettingPopup::OnFrameValueChanged(int index) {
    PlayUI(kSOUND_SELECT);
    if (const std::optional<int> rate = ParseInt(OptionText(m_FrameDropdown.Get(), index))) engine::Application::SetTargetFrameRate(*rate);
    if (index != SettingManager::Settings()->FrameIndex) Store([index](Settings& s) { s.FrameIndex = index; });
}

// ---- Resets --------------------------------------------------------------------------------

void SettingPopup::SaveUserSettings() {
    SettingManager::Save();
    SettingManager::Refresh();
}

void SettingPopup::InitializeVolume() {
    for (engine::Ref<engine::Slider>* slider : {&m_MasterVolumeSlider, &m_BGMVolumeSlider, &m_SFXVolumeSlider, &m_VoiceVolumeSlider})
        if (engine::Slider* s = slider->Get()) s->SetValueWithoutNotify(kVOLUNE_DEFAULT);
    OnMasterVolumeChanged(kVOLUNE_DEFAULT);
    OnBGMVolumeChanged(kVOLUNE_DEFAULT);
    OnSFXVolumeChanged(kVOLUNE_DEFAULT);
    OnVoiceVolumeChanged(kVOLUNE_DEFAULT);
}

void SettingPopup::InitializeStory() {
    m_ScriptSpeedValue = kSTORY_DEFAULT;
    m_ScriptSpeedFloat = 1.0f;
    m_PageSpeedValue = kSTORY_DEFAULT;
    m_PageDelayFloat = 1.2f;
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
        engine::Ref<SettingPopup> self(&popup);
        engine::Transform* parent = root.GetTransform();
        // One column from near the top, its last toggle still above the screen's bottom; the back at the top right.
        float y = 380;
        auto volume = [&](const char* name, engine::Ref<engine::Slider>& slider, engine::Ref<engine::Text>& label) {
            engine::SceneObject* row = UIChild(parent, name, {900, 80}, {0, y});
            y -= 90;
            auto* s = UIChild(row->GetTransform(), "Slider", {600, 40})->AddComponent<engine::Slider>();
            s->SetMinValue(0);
            s->SetMaxValue(SettingPopup::kVOLUNE_DEFAULT);
            s->SetWholeNumbers(true);
            slider = s;
            label = UIChild(row->GetTransform(), "Value", {100, 60}, {380, 0})->AddComponent<engine::Text>();
        };
        volume("Master", popup.m_MasterVolumeSlider, popup.m_MasterVolumeValue);
        volume("BGM", popup.m_BGMVolumeSlider, popup.m_BGMVolumeValue);
        volume("SFX", popup.m_SFXVolumeSlider, popup.m_SFXVolumeValue);
        volume("Voice", popup.m_VoiceVolumeSlider, popup.m_VoiceVolumeValue);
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
        list("Language", popup.m_LanguageDropdown, {"Korean", "ChineseSimplified", "ChineseTraditional", "Japanese", "English"});
        popup.m_ResolutionObject = list("Resolution", popup.m_ResolutionDropdown, {"1280x720", "1600x900", "1920x1080", "2340x1080"});
        popup.m_FrameObject = list("Frame", popup.m_FrameDropdown, {"30", "60", "90", "120", "144"});
        popup.m_DisplayObject = UIChild(parent, "Display", {500, 70}, {0, y});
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
            if (SettingPopup* p = self.Get()) p->OnTouchBack();
        });
    });
}
