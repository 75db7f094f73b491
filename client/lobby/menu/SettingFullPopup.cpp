/*
 * Runs the settings popup: it loads the stored settings into the controls, stores each change and
 * shows a typing preview of the story speeds. Initialize fixes the order: values are put in
 * silently first and listeners are added afterwards, so opening the popup does not count as a
 * change. From then on a control calls its handler, which writes through Store only if the value
 * differs from the stored one. Alarm changes also save at once and bring the push consent in line
 * with the alarms. Account actions, further popups and web pages hang on plain touch handlers.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/lobby/menu/SettingFullPopup.h"

#include <algorithm>
#include <tuple>

#include "client/app/Initializer.h"
#include "client/app/PlatformManager.h"
#include "client/app/PlatformSettings.h"
#include "client/app/SettingManager.h"
#include "client/app/SettingRules.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/menu/SettingPopups.h"
#include "client/services/net/CountryCodeManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

namespace {
using Settings = SettingManager::UserSettings;

using SettingRules::Store;

void PlayUI(int key) { SoundManager::Instance()->PlayUI(key); }
void PlayToggle(bool on) { PlayUI(on ? SettingFullPopup::kSOUND_TOGGLE_ON : SettingFullPopup::kSOUND_TOGGLE_OFF); }

// Formats the bare number, so a slider step of 3 reads as "3".
void ShowValue(const engine::Ref<engine::Text>& label, float value) {
    if (engine::Text* text = label.Get()) text->SetText(platform::Format("{0}", {value}));
}

using sceneobjects::SetActive;

// Empty while no user data or user info is loaded; the label and the clipboard copy then get an
// empty text.
std::string UserId() {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

std::string LocalNowText() {
    return platform::DateTime::FromEpochMilliseconds(ServerClock::GetLocalCurrentTime()).ToString("yyyy-MM-dd HH:mm");
}

// For texts with one placeholder, filled with the local date and time down to the minute.
void ToastWithNow(int id) {
    UIToastCanvas::Instance()->ShowToast(TextManager::Instance()->GetBundleTextFormating(id, {LocalNowText()}));
}

// Only web addresses leave the client for the browser.
void OpenPage(const char* key) {
    const std::string address = PlatformPage(key);
    // rfind with position 0 tests only the start of the text, so a web prefix further in does not
    // count. The comparison is case-sensitive.
    if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        // An empty address is passed over silently as a page that is not set up. The warning names
        // the page's key and leaves out the address.
        if (!address.empty()) engine::Log::Warning(std::string("settings: page \"") + key + "\" is not a web address");
        return;
    }
    UtilManager::Instance()->OpenURL(address, nullptr);
}

bool IsKorea() {
    return CountryCodeManager::Instance()->GetCountryCodeToString() == EnumToString(CountryCodeManager::kCOUNTRY_CODE_ADS::KR);
}

// One entry per UTF-8 character.
std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0x41 is below 0x80 and gives 1, 0xEA shifted right by 4
        // is 0xE and gives 3. A byte that fits no pattern, such as a stray continuation byte,
        // counts as one character, so the loop always moves on.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the text yields the bytes that are left.
        length = std::min(length, text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

template <typename T>
void OpenOnTop() {
    // The popup is raised above the others first and shown after that. The work sits in the
    // callback because it needs the created popup.
    PrefabCreator::CreateOrGetBundleSUI<T>([](T* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
    });
}
} // namespace

// Makes OnEscapeEvent callable by name, which is how the end of the hide clip can reach it.
void SettingFullPopup::Awake() {
    SUI::Awake();
    RegisterAction("OnEscapeEvent", [this] { OnEscapeEvent(); });
}

void SettingFullPopup::Start() {
    SUI::Start();
    Initialize();
}

// Does nothing when the popup has no Animation component.
void SettingFullPopup::PlayClip(const std::string& clip) {
    if (engine::Animation* animation = GetComponent<engine::Animation>()) animation->Play(clip);
}

// Runs once, guarded by m_Initialized; a second pass would add every listener again and make each
// change count twice. The values are loaded before Wire and UpdateUI add listeners. The preview
// starts after loading, so the speed handlers called during the load find no running routine to
// restart.
void SettingFullPopup::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    PlayClip(m_Show);
    LoadUserSettings();
    ReadScreen();
    Wire();
    StartTypingLoop(TextManager::Instance()->GetBundleText(kPREVIEW));
    HideUnusedControls(m_CensoredVersion);
    SetActive(m_AlarmButton, false);
    UpdateUI();
    UpdateAccount();
    m_CurrentLanguage = GetCurrentLanguageFromDropdown();
}

// Puts the stored values into the controls without raising change events. The two speed handlers
// are called by hand, because they also write the label and work out the seconds or factor that
// belong to the step.
void SettingFullPopup::LoadUserSettings() {
    LoadStoredControls();
    const std::shared_ptr<Settings> stored = SettingManager::Settings();
    for (const auto& [slider, value, handler] : {std::tuple{&m_ScriptSpeedSlider, stored->ScriptSpeed, &SettingFullPopup::OnScriptSpeedChanged},
                                                 std::tuple{&m_PageSpeedSlider, stored->PageSpeed, &SettingFullPopup::OnPageSpeedChanged}}) {
        if (engine::Slider* s = slider->Get()) s->SetValueWithoutNotify(value);
        (this->*handler)(value);
    }
    // Read again, since the speed handlers above may have stored something in the meantime.
    const std::shared_ptr<Settings> now = SettingManager::Settings();
    // Pairs a toggle with its stored value so that one loop can fill all of them, skipping those
    // the popup does not have.
    struct Flag {
        engine::Ref<engine::Toggle>* Toggle;
        bool Value;
    };
    for (const Flag& f : {Flag{&m_SubwayModeToggle, now->IsSubwayMode}, Flag{&m_AutoLockToggle, now->IsAutoLock},
                          Flag{&m_UltimateSkipToggle, now->IsUltimateSkip}, Flag{&m_GuidingSkipToggle, now->IsGuidingSkip},
                          Flag{&m_StorySkipToggle, now->IsStorySkip}, Flag{&m_NightAlarmToggle, now->IsNightAlarm},
                          Flag{&m_StaminaToggle, now->IsStamina}, Flag{&m_ExplorationEndToggle, now->IsExplorationEnd},
                          Flag{&m_SeasonStartToggle, now->IsSeasonStart}, Flag{&m_SeasonEndToggle, now->IsSeasonEnd},
                          Flag{&m_EventToggle, now->IsEvent}, Flag{&m_WindowModeToggle, now->IsWindowedMode}})
        if (engine::Toggle* toggle = f.Toggle->Get()) toggle->SetIsOnWithoutNotify(f.Value);
    m_IsClickDropdown = true;
}

void SettingFullPopup::Wire() {
    WireControls();
    // The listeners hold a Ref and not this, so one that fires after the popup is gone does
    // nothing.
    engine::Ref<SettingFullPopup> self(this);
    auto slider = [self](engine::Ref<engine::Slider>& ref, void (SettingFullPopup::*handler)(float)) {
        if (engine::Slider* s = ref.Get())
            s->OnValueChanged().AddListener([self, handler](float value) {
                if (SettingFullPopup* p = self.Get()) (p->*handler)(value);
            });
    };
    slider(m_ScriptSpeedSlider, &SettingFullPopup::OnScriptSpeedChanged);
    slider(m_PageSpeedSlider, &SettingFullPopup::OnPageSpeedChanged);
}

// Besides filling the list texts this adds the toggle listeners, so it belongs to the one-time
// setup and is no general refresh. The subway and window mode toggles are loaded in
// LoadUserSettings but get no listener here.
void SettingFullPopup::UpdateUI() {
    FillListTexts();
    engine::Ref<SettingFullPopup> self(this);
    auto toggle = [self](engine::Ref<engine::Toggle>& ref, void (SettingFullPopup::*handler)(bool)) {
        if (engine::Toggle* t = ref.Get())
            t->OnValueChanged().AddListener([self, handler](bool on) {
                if (SettingFullPopup* p = self.Get()) (p->*handler)(on);
            });
    };
    toggle(m_AutoLockToggle, &SettingFullPopup::OnChangeAutoLockToggle);
    toggle(m_UltimateSkipToggle, &SettingFullPopup::OnChangeUltimateSkillSkipToggle);
    toggle(m_GuidingSkipToggle, &SettingFullPopup::OnChangeGuidingSkipToggle);
    toggle(m_StorySkipToggle, &SettingFullPopup::OnChangeStorySkipToggle);
    toggle(m_NightAlarmToggle, &SettingFullPopup::OnChangeNightAlarmToggle);
    toggle(m_StaminaToggle, &SettingFullPopup::OnChangeStaminaToggle);
    toggle(m_ExplorationEndToggle, &SettingFullPopup::OnChangeExplorationEndToggle);
    toggle(m_SeasonStartToggle, &SettingFullPopup::OnChangeSeasonStartToggle);
    toggle(m_SeasonEndToggle, &SettingFullPopup::OnChangeSeasonEndToggle);
    toggle(m_EventToggle, &SettingFullPopup::OnChangeEventToggle);
}

// The live server shows the fixed kLIVE_VERSION; every other one shows its own name followed by
// the build's version name.
std::string SettingFullPopup::VersionArgument() {
    if (BuildManageTool::Server() == kBUILD_ENVIRONMENT::LIVE) return kLIVE_VERSION;
    return platform::Format("{0} {1}", {EnumToString(BuildManageTool::Server()), std::string(BuildManageTool::VersionName())});
}

void SettingFullPopup::UpdateAccount() {
    TextManager* texts = TextManager::Instance();
    if (engine::Text* uid = m_UIDText.Get()) uid->SetText(UserId());
    if (engine::Text* version = m_VersionText.Get()) version->SetText(texts->GetBundleTextFormating(kTEXT_VERSION, {VersionArgument()}));
    SetActive(m_RootOfDefaultPlatform, false);
    for (const auto& object : m_ListOfVantrelPlatform) SetActive(object, true);
    UpdateLoginButtons();
}

// Reads the link state afresh from DataManager, so it can be called again after any change of the
// account.
void SettingFullPopup::UpdateLoginButtons() {
    DataManager* store = DataManager::Instance();
    for (const auto& ref : m_ListOfLoginButton)
        if (LoginButton* button = ref.Get()) button->SetActiveLinked(store->IsConnectPlatform(button->LoginType));
}

// ---- Closing -------------------------------------------------------------------------------

void SettingFullPopup::OnTouchBack() {
    // Marks the close as started by the button. OnEscapeEvent then skips the close sound, which
    // has already been played here before the clip.
    m_IsButtonEscape = true;
    PlayUI(kSOUND_CLOSE);
    engine::Animation* animation = GetComponent<engine::Animation>();
    // The hide clip ends in the escape; without one the escape comes at once.
    if (!animation || !animation->Play(m_Hide)) OnEscapeEvent();
}

// The one way out for the button and the escape. Destroy comes last, so nothing touches the
// popup's members after it.
void SettingFullPopup::OnEscapeEvent() {
    if (!m_IsButtonEscape) PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<SettingFullPopup>();
}

// Voices started from the popup would play on after it closes, so they are stopped before the base
// class cleans up.
void SettingFullPopup::DisposeObject() {
    SoundManager::Instance()->StopAllCV();
    SUI::DisposeObject();
}

// ---- Account -------------------------------------------------------------------------------

void SettingFullPopup::OnTouchUIDCopyButton() {
    UtilManager::SetClipboard(UserId());
    UIToastCanvas::Instance()->ShowToast(kUID_COPY, false);
}

// Only a guest can link an account; for others the touch has no effect.
void SettingFullPopup::OnTouchVantrelLink() {
    if (!VantrelManager::Instance()->IsGuest()) return;
    engine::Ref<SettingFullPopup> self(this);
    NetworkManager::Instance()->ReqConnectUser(kLOGIN_TYPE::Vantrel, [self](const platform::JSONNode&, bool isError) {
        // The answer may come after the popup has closed. The login type is therefore set through
        // DataManager without needing the popup, and only the button refresh asks whether it still
        // exists.
        if (isError) {
            PrefabCreator::CreateOrGetSUI<CommonPopup>([](CommonPopup* popup) {
                popup->SetEscapeEvent(true);
                popup->ShowOneButtonPopup(TextManager::Instance()->GetLocalText(kLOCAL_LINK_FAILED), std::nullopt, nullptr);
            });
        } else {
            DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Vantrel);
        }
        if (SettingFullPopup* p = self.Get()) p->UpdateLoginButtons();
    });
}

// Asks before signing out. A guest gets a message and a title of their own, other accounts a
// message without a title, and without a login nothing opens.
void SettingFullPopup::OnTouchLogoutButton() {
    const kLOGIN_TYPE type = DataManager::Instance()->SettingData().LOGIN_TYPE;
    if (type == kLOGIN_TYPE::None) return;
    TextManager* texts = TextManager::Instance();
    const bool guest = type == kLOGIN_TYPE::Guest;
    const std::string message = texts->GetBundleText(guest ? kTEXT_GUEST_LOGOUT : kTEXT_LOGOUT);
    const std::optional<std::string> title = guest ? std::optional<std::string>(texts->GetBundleText(kTEXT_GUEST_LOGOUT_TITLE)) : std::nullopt;
    const std::string confirm = texts->GetBundleText(kTEXT_LOGOUT_CONFIRM);
    // The texts are captured by value, so the callback does not depend on this function still
    // running.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([message, title, confirm](CommonPopup* popup) {
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [] {
                PlatformManager::Instance()->SignOut([](bool success) {
                    // The client restarts only after a sign-out that succeeded; if it fails, the
                    // player stays where they are.
                    if (success) Initializer::Instance()->ReStart();
                });
            },
            nullptr, message, title, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
        popup->ShowConfirmButtonText(confirm);
    });
}

// ---- Popups and pages ---------------------------------------------------------------------

void SettingFullPopup::OnTouchExchangeButton() { OpenOnTop<RedeemCodePopup>(); }
void SettingFullPopup::OnTouchDataResetButton() { OpenOnTop<DataResetPopup_1>(); }
void SettingFullPopup::OnTouchAdvertisement() {
    if (AdvertisementPopup* popup = PrefabCreator::CreateBundleSUI<AdvertisementPopup>()) popup->Show();
}
void SettingFullPopup::OnTouchCSButton() { OpenPage("ServicesCenter"); }
// The country code chooses between the two versions of a document, not the language set in the
// game. The same holds for the privacy page.
void SettingFullPopup::OnTouchServiceButton() { OpenPage(IsKorea() ? "TermsKOR" : "TermsENG"); }
void SettingFullPopup::OnTouchPersonalButton() { OpenPage(IsKorea() ? "PrivacyKOR" : "PrivacyENG"); }
void SettingFullPopup::OnTouchVantrelDiscord() { OpenPage("CommunityChat"); }
void SettingFullPopup::OnTouchVantrelForum() { OpenPage("CommunityForum"); }

// ---- Volumes -------------------------------------------------------------------------------

void SettingFullPopup::OnTouchVolumeRestore() { ResetVolumes(); }

// ---- Display and language ------------------------------------------------------------------

void SettingFullPopup::OnTouchScreenRestore() {
    // SetIsOn is used here and not the silent variant, so the usual change handling can follow the
    // reset.
    if (engine::Toggle* subway = m_SubwayModeToggle.Get()) subway->SetIsOn(false);
    if (engine::Dropdown* list = m_GraphicDropdown.Get()) {
        list->SetValue(kSCREEN_INDEX_DEFAULT);
        list->RefreshShownValue();
    }
}

// ---- Story ---------------------------------------------------------------------------------

float SettingFullPopup::ScriptSpeedFloatOf(int value) {
    // Turns the slider step into a factor on the typing clock. Step 5 and everything outside 1 to
    // 4 give full speed, so an unexpected stored value cannot stop the typing.
    switch (value) {
    case 1: return 0.2f;
    case 2: return 0.4f;
    case 3: return 0.6f;
    case 4: return 0.8f;
    default: return 1.0f;
    }
}

// Seconds to wait once a page is typed, so a higher step means a shorter wait: 5 seconds at step
// 1, 1.2 at step 5 and for any value not listed.
float SettingFullPopup::PageDelayFloatOf(int value) {
    switch (value) {
    case 1: return 5.0f;
    case 2: return 4.0f;
    case 3: return 3.0f;
    case 4: return 2.0f;
    default: return 1.2f;
    }
}

// Called by the slider, by the load and by the restore. The cast drops fractions, so 3.7 counts as
// step 3 and gives 0.6.
void SettingFullPopup::OnScriptSpeedChanged(float value) {
    ShowValue(m_ScriptSpeedValue, value);
    m_ScriptSpeedFloat = ScriptSpeedFloatOf(static_cast<int>(value));
    const std::shared_ptr<Settings> stored = SettingManager::Settings();
    // The derived factor is compared too, so a stored factor that no longer fits its step is
    // corrected even when the step has not changed.
    if (stored->ScriptSpeed != value || stored->ScriptSpeedFloat != m_ScriptSpeedFloat)
        Store([value, speed = m_ScriptSpeedFloat](Settings& s) {
            s.ScriptSpeed = value;
            s.ScriptSpeedFloat = speed;
        });
    // Restarts a running preview so that the new speed shows at once and not only on the next
    // round. While settings are loading there is no routine yet and this is skipped.
    if (m_TypingRoutine) StartTypingLoop(m_CurrentTypingText);
}

// Works like OnScriptSpeedChanged, with the wait after the page in place of the typing factor.
void SettingFullPopup::OnPageSpeedChanged(float value) {
    ShowValue(m_PageSpeedValue, value);
    m_PageDelayFloat = PageDelayFloatOf(static_cast<int>(value));
    const std::shared_ptr<Settings> stored = SettingManager::Settings();
    if (stored->PageSpeed != value || stored->PageDelayFloat != m_PageDelayFloat)
        Store([value, delay = m_PageDelayFloat](Settings& s) {
            s.PageSpeed = value;
            s.PageDelayFloat = delay;
        });
    if (m_TypingRoutine) StartTypingLoop(m_CurrentTypingText);
}

// The sliders are set silently and the handlers then called directly. That way each handler runs
// exactly once, also when a slider already stands at the default or is missing.
void SettingFullPopup::OnTouchStoryRestore() {
    for (engine::Ref<engine::Slider>* slider : {&m_ScriptSpeedSlider, &m_PageSpeedSlider})
        if (engine::Slider* s = slider->Get()) s->SetValueWithoutNotify(kSTORY_DEFAULT);
    OnScriptSpeedChanged(kSTORY_DEFAULT);
    OnPageSpeedChanged(kSTORY_DEFAULT);
}

// The old routine has to stop first, as two loops would share the label and m_TextQueueLocal and
// mix their characters. The text may be m_CurrentTypingText itself, as when a speed changes;
// assigning it to itself changes nothing.
void SettingFullPopup::StartTypingLoop(const std::string& text) {
    if (m_TypingRoutine) StopRoutine(m_TypingRoutine);
    m_CurrentTypingText = text;
    m_TypingRoutine = StartRoutine(TypingLoop());
}

engine::Routine SettingFullPopup::TypingLoop() {
    // Split once at the start, so another text needs a restart through StartTypingLoop. Whole
    // characters are needed because adding single bytes would show broken ones.
    const std::vector<std::string> characters = SplitCharacters(m_CurrentTypingText);
    const float typingTime = static_cast<float>(characters.size()) * kTYPING_SECONDS_PER_CHARACTER;
    for (;;) {
        const std::shared_ptr<Settings> stored = SettingManager::Settings();
        // The lower bound keeps t growing. With a factor of 0 it would never reach m_TypingDelay
        // and the first character would never appear.
        const float speed = std::max(stored->ScriptSpeedFloat, 0.0001f);
        // Length of a whole round, typing and wait together. The typing share comes from the
        // character count alone; the speed factor does not enter it.
        const float period = std::max(0.0f, typingTime + std::max(0.0f, stored->PageDelayFloat));
        const double start = engine::Time::TimeSinceStart();
        if (engine::Text* label = m_TypingLabel.Get()) label->SetText("");
        m_TextQueueLocal.assign(characters.begin(), characters.end());
        float t = 0;
        while (!m_TextQueueLocal.empty()) {
            co_await engine::NextFrame();
            // The factor slows the clock and leaves the delay as it is: at 0.2 a character takes
            // five times as long as at 1.0.
            t += engine::Time::DeltaTime() * speed;
            if (t < m_TypingDelay) continue;
            // The surplus is dropped, so at most one character appears per frame, even after a
            // long one.
            t = 0;
            if (engine::Text* label = m_TypingLabel.Get()) label->SetText(label->GetText() + m_TextQueueLocal.front());
            m_TextQueueLocal.pop_front();
        }
        // Only what is left of the period is waited for: with a period of 8 seconds and 6 spent
        // typing, 2 remain.
        const float left = period - static_cast<float>(engine::Time::TimeSinceStart() - start);
        if (left > 0) co_await engine::WaitSeconds(left);
        else co_await engine::NextFrame();
    }
}

// ---- System --------------------------------------------------------------------------------

void SettingFullPopup::OnChangeAutoLockToggle(bool isOn) {
    // The sound follows the touch, while the store happens only for a real change. The other three
    // toggles of this group work the same way.
    PlayToggle(isOn);
    if (isOn != SettingManager::Settings()->IsAutoLock) Store([isOn](Settings& s) { s.IsAutoLock = isOn; });
}
void SettingFullPopup::OnChangeUltimateSkillSkipToggle(bool isOn) {
    PlayToggle(isOn);
    if (isOn != SettingManager::Settings()->IsUltimateSkip) Store([isOn](Settings& s) { s.IsUltimateSkip = isOn; });
}
void SettingFullPopup::OnChangeGuidingSkipToggle(bool isOn) {
    PlayToggle(isOn);
    if (isOn != SettingManager::Settings()->IsGuidingSkip) Store([isOn](Settings& s) { s.IsGuidingSkip = isOn; });
}
void SettingFullPopup::OnChangeStorySkipToggle(bool isOn) {
    PlayToggle(isOn);
    if (isOn != SettingManager::Settings()->IsStorySkip) Store([isOn](Settings& s) { s.IsStorySkip = isOn; });
}

// Uses SetIsOn and not the silent variant, so the change handlers can store the new state.
void SettingFullPopup::InitializeSystem() {
    for (engine::Ref<engine::Toggle>* toggle : {&m_AutoLockToggle, &m_UltimateSkipToggle, &m_GuidingSkipToggle, &m_StorySkipToggle})
        if (engine::Toggle* t = toggle->Get()) t->SetIsOn(false);
}

// ---- Notifications -------------------------------------------------------------------------

namespace {
// Shared by all the alarm toggles; the member pointer says which setting is meant. The order
// counts: UpdatePushAgreeState reads the settings again, so the new value has to be stored before
// it runs.
void StoreAlarm(bool isOn, bool Settings::*field) {
    PlayToggle(isOn);
    if (isOn != (*SettingManager::Settings()).*field) Store([isOn, field](Settings& s) { s.*field = isOn; });
    SettingManager::Save();
    SettingFullPopup::UpdatePushAgreeState();
}
} // namespace

void SettingFullPopup::OnChangeNightAlarmToggle(bool isOn) {
    DataManager* store = DataManager::Instance();
    ::SettingData& setting = store->SettingData();
    if (!setting.IS_AGREE_WEEKLY_PUSH) {
        setting.IS_AGREE_WEEKLY_PUSH = true;
        ToastWithNow(kTEXT_PUSH_AGREE);
    }
    setting.IS_AGREE_NIGHT_PUSH = isOn;
    // The night consent lives in the local data, apart from the IsNightAlarm setting that
    // StoreAlarm writes next, so it needs a save of its own.
    store->LocalData().Save();
    StoreAlarm(isOn, &Settings::IsNightAlarm);
}
void SettingFullPopup::OnChangeStaminaToggle(bool isOn) { StoreAlarm(isOn, &Settings::IsStamina); }
void SettingFullPopup::OnChangeExplorationEndToggle(bool isOn) { StoreAlarm(isOn, &Settings::IsExplorationEnd); }
void SettingFullPopup::OnChangeSeasonStartToggle(bool isOn) { StoreAlarm(isOn, &Settings::IsSeasonStart); }
void SettingFullPopup::OnChangeSeasonEndToggle(bool isOn) { StoreAlarm(isOn, &Settings::IsSeasonEnd); }
void SettingFullPopup::OnChangeEventToggle(bool isOn) { StoreAlarm(isOn, &Settings::IsEvent); }

// Derives the push consent from the alarms: it is given as long as at least one is on. Toast and
// date belong to the change only. Turning on a first alarm stamps the day and tells the player, a
// second one changes nothing, and turning off the last one clears the day and tells them again.
void SettingFullPopup::UpdatePushAgreeState() {
    const std::shared_ptr<Settings> s = SettingManager::Settings();
    const bool any = s->IsNightAlarm || s->IsStamina || s->IsExplorationEnd || s->IsSeasonStart || s->IsSeasonEnd || s->IsEvent;
    DataManager* store = DataManager::Instance();
    ::SettingData& setting = store->SettingData();
    if (any && !setting.IS_AGREE_WEEKLY_PUSH) {
        setting.SetAGREE_PUSH_DAY(platform::DateTime::FromEpochMilliseconds(ServerClock::GetLocalCurrentTime()));
        setting.IS_AGREE_WEEKLY_PUSH = true;
        ToastWithNow(kTEXT_PUSH_AGREE);
    } else if (!any && setting.IS_AGREE_WEEKLY_PUSH) {
        // Zero ticks stand for no agreement day, cleared together with the flag so that the two
        // agree.
        setting.AGREE_PUSH_DAY_TICKS = 0;
        setting.IS_AGREE_WEEKLY_PUSH = false;
        ToastWithNow(kTEXT_PUSH_DISAGREE);
    }
    store->LocalData().Save();
}
