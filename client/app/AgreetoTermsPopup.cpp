/*
 * Builds and runs the popup that collects the terms, privacy and push consents.
 * RegisterTermsTemplates lays out the toggles and buttons and ties them to the popup's methods; a
 * toggle updates its own looks first and then tells the popup. Both closing buttons hand the
 * consents to DataManager and destroy the popup, after which DisposeObject goes on to the sign-in
 * and the permission request.
 */
#include "client/app/AgreetoTermsPopup.h"

#include "client/foundation/ui/SceneObjects.h"
#include "client/services/net/CountryCodeManager.h"
#include "client/app/PlatformManager.h"
#include "client/app/PlatformSettings.h"
#include "client/app/PushManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ColorHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/DateTime.h"
#include "platform/DeviceClock.h"

// ---- Toggle --------------------------------------------------------------------

bool AgreeContentToggle::IsActiveToggle() const {
    // A reference that is unset or whose toggle is gone counts as not agreed.
    const engine::Toggle* toggle = Toggle.Get();
    return toggle && toggle->IsOn();
}

void AgreeContentToggle::SetIsActiveToggle(bool on) {
    if (engine::Toggle* toggle = Toggle.Get()) toggle->SetIsOn(on);
}

void AgreeContentToggle::OnValueChanged(bool isActiveToggle) {
    if (engine::SceneObject* on = ObjectOfOn.Get()) on->SetActive(isActiveToggle);
    if (engine::SceneObject* off = ObjectOfOff.Get()) off->SetActive(!isActiveToggle);
}

// ---- Terms popup -----------------------------------------------------------------

namespace {
using sceneobjects::SetActive;
void SetToggleRootActive(const engine::Ref<AgreeContentToggle>& toggle, bool active) {
    if (AgreeContentToggle* t = toggle.Get()) t->GetSceneObject()->SetActive(active);
}
bool IsOn(const engine::Ref<AgreeContentToggle>& toggle) {
    const AgreeContentToggle* t = toggle.Get();
    return t && t->IsActiveToggle();
}
} // namespace

void AgreetoTermsPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    // Starts hidden and is shown by OnValueChangedEssentialToggle once both essential toggles are
    // on.
    SetActive(m_RootOfConfirmButton, false);
    // Hiding a push toggle does not take it out of use: OnTouchConfirm still reads its state.
    SetToggleRootActive(m_ToggleOfWeeklyPush, false);
    SetToggleRootActive(m_ToggleOfNightPush, false);
    // Night push can be chosen only together with weekly push. This sets the starting state, and
    // OnTouchPushToggle keeps the rule on later changes.
    if (AgreeContentToggle* night = m_ToggleOfNightPush.Get(); night && night->Toggle)
        night->Toggle->SetInteractable(IsOn(m_ToggleOfWeeklyPush));
}

bool AgreetoTermsPopup::IsEssentialAgreed() const { return IsOn(m_ToggleOfTermsContents) && IsOn(m_ToggleOfPrivacyPolicy); }

// The argument is ignored because the button depends on both toggles: with terms on and privacy
// switched off again, it disappears.
void AgreetoTermsPopup::OnValueChangedEssentialToggle(bool) { SetActive(m_RootOfConfirmButton, IsEssentialAgreed()); }

void AgreetoTermsPopup::OpenPage(const char* korean, const char* english) {
    // The country code is compared as text with the enum name "KR"; any other code opens the
    // English page.
    const bool korea = CountryCodeManager::Instance()->GetCountryCodeToString() == EnumToString(CountryCodeManager::kCOUNTRY_CODE_ADS::KR);
    UtilManager::Instance()->OpenURL(PlatformPage(korea ? korean : english), nullptr);
}

void AgreetoTermsPopup::OnTouchTermsContent() { OpenPage(kURL_AGREE_TO_TERMS_KOR, kURL_AGREE_TO_TERMS_ENG); }

void AgreetoTermsPopup::OnTouchPrivacyPolicy() { OpenPage(kURL_PRIVACY_POLICY_KOR, kURL_PRIVACY_POLICY_ENG); }

void AgreetoTermsPopup::OnTouchPushToggle() {
    const bool weekly = IsOn(m_ToggleOfWeeklyPush);
    AgreeContentToggle* night = m_ToggleOfNightPush.Get();
    if (night && night->Toggle) night->Toggle->SetInteractable(weekly);
    if (engine::Text* label = m_NightPushText.Get())
        label->SetColor(ColorHelper::HexToColor(weekly ? kCOLOR_NIGHT_ENABLED : kCOLOR_NIGHT_DISABLED).ToColor());
    if (weekly) {
        // The consent day is taken in the device's local time: at UTC+9, 20:00 UTC on the 1st is
        // recorded as 05:00 on the 2nd.
        const int64_t local = platform::UtcToLocalTime(platform::DeviceClock::UtcNowMilliseconds());
        DataManager* store = DataManager::Instance();
        store->SettingData().SetAGREE_PUSH_DAY(platform::DateTime::FromEpochMilliseconds(local));
        // Saved when the toggle is switched on rather than on confirmation, so the date can be
        // stored before the consent itself.
        store->LocalData().Save();
    } else if (night) {
        // Withdrawing weekly push clears night push too; otherwise it would stay on under a toggle
        // the player can no longer change.
        night->SetIsActiveToggle(false);
    }
}

void AgreetoTermsPopup::OnTouchConfirm() {
    // Checked again although the button is hidden without both consents, so the stored agreement
    // does not depend on what is visible.
    if (!IsEssentialAgreed()) return;
    DataManager* store = DataManager::Instance();
    store->SetAgreetoTermsData(true, true);
    store->SetAgreePush(IsOn(m_ToggleOfWeeklyPush), IsOn(m_ToggleOfNightPush));
    // The consents have to be stored before this, because the disposal leads to
    // CheckPushPermission, which reads the push consents back.
    UIInstanceManager::Instance()->Destroy<AgreetoTermsPopup>();
}

void AgreetoTermsPopup::OnTouchAllAgreeStart() {
    DataManager* store = DataManager::Instance();
    // Agrees to both essentials whatever the toggles show. Despite the method's name, the two push
    // consents are passed as false on the next line.
    store->SetAgreetoTermsData(true, true);
    store->SetAgreePush(false, false);
    store->LocalData().Save();
    UIInstanceManager::Instance()->Destroy<AgreetoTermsPopup>();
}

void AgreetoTermsPopup::DisposeObject() {
    // Still registered: every screen is being cleared for a scene change, not closed by the player.
    const bool clearing = UIInstanceManager::HasInstance() && UIInstanceManager::Instance()->IsRegisteredScreen(this);
    SUI::DisposeObject();
    // A popup that is merely cleared stops here: the first-connection flag is left as it was and
    // no sign-in opens.
    if (clearing) return;
    DataManager::Instance()->SetFirstConnection();
    PlatformManager::Instance()->OpenSignIn();
    CheckPushPermission();
}

void AgreetoTermsPopup::CheckPushPermission() {
    const SettingData& setting = DataManager::Instance()->SettingData();
    if (!setting.IS_AGREE_WEEKLY_PUSH && !setting.IS_AGREE_NIGHT_PUSH) return;
    // Takes back both consents, even if only one was given. It captures nothing and looks the
    // manager up when it runs, since the popup has already been through its disposal when the
    // request is made.
    auto withdraw = [] { DataManager::Instance()->SetAgreePush(false, false); };
    PushManager::Instance()->RequestPushPermissionAndroid(nullptr, withdraw, withdraw);
}

// ---- Terms content popup ------------------------------------------------------------

void AgreetoTermsContentPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
}

// Escape closes this popup, unlike the consent popup, whose handler is empty.
void AgreetoTermsContentPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<AgreetoTermsContentPopup>(); }

// ---- Templates ------------------------------------------------------------------------

namespace {
engine::SceneObject* AddButton(engine::Transform* parent, const char* name, engine::Vector2 position, std::function<void()> tap) {
    return UIButtonChild(parent, name, {360, 90}, position, std::move(tap));
}

AgreeContentToggle* AddToggle(engine::Transform* parent, const char* name, engine::Vector2 position,
                              std::function<void(bool)> changed) {
    engine::SceneObject* root = UIChild(parent, name, {560, 80}, position);
    auto* content = root->AddComponent<AgreeContentToggle>();
    root->AddComponent<engine::Image>();
    auto* toggle = root->AddComponent<engine::Toggle>();
    content->Toggle = toggle;
    engine::SceneObject* on = UIChild(root->GetTransform(), "On", {60, 60}, {-240, 0});
    engine::SceneObject* off = UIChild(root->GetTransform(), "Off", {60, 60}, {-240, 0});
    // OnValueChanged swaps the looks only when the value changes, so the starting look has to be
    // set here.
    on->SetActive(false);
    content->ObjectOfOn = on;
    content->ObjectOfOff = off;
    engine::Ref<AgreeContentToggle> self(content);
    // The looks change before the owner's callback runs. The callback may be null, as it is for
    // NightPush, and is therefore tested first.
    toggle->OnValueChanged().AddListener([self, changed = std::move(changed)](bool isOn) {
        if (AgreeContentToggle* t = self.Get()) t->OnValueChanged(isOn);
        if (changed) changed(isOn);
    });
    return content;
}
} // namespace

void RegisterTermsTemplates() {
    RegisterScreenTemplate<AgreetoTermsPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, AgreetoTermsPopup& popup) {
        engine::Ref<AgreetoTermsPopup> self(&popup);
        // Wraps a method without parameters as a tap handler. The reference is resolved at the
        // tap, not at the binding, so a tap that outlasts the popup does nothing.
        auto call = [self](void (AgreetoTermsPopup::*method)()) {
            return [self, method] {
                if (AgreetoTermsPopup* p = self.Get()) (p->*method)();
            };
        };
        auto essential = [self](bool isOn) {
            if (AgreetoTermsPopup* p = self.Get()) p->OnValueChangedEssentialToggle(isOn);
        };
        engine::Transform* parent = root.GetTransform();
        popup.m_ToggleOfTermsContents = AddToggle(parent, "Terms", {0, 200}, essential);
        AddButton(popup.m_ToggleOfTermsContents->CacheTransform(), "Page", {220, 0}, call(&AgreetoTermsPopup::OnTouchTermsContent));
        popup.m_ToggleOfPrivacyPolicy = AddToggle(parent, "Privacy", {0, 100}, essential);
        AddButton(popup.m_ToggleOfPrivacyPolicy->CacheTransform(), "Page", {220, 0}, call(&AgreetoTermsPopup::OnTouchPrivacyPolicy));
        popup.m_ToggleOfWeeklyPush = AddToggle(parent, "WeeklyPush", {0, 0}, [self](bool) {
            if (AgreetoTermsPopup* p = self.Get()) p->OnTouchPushToggle();
        });
        popup.m_ToggleOfNightPush = AddToggle(parent, "NightPush", {0, -100}, nullptr);
        popup.m_NightPushText = UIChild(popup.m_ToggleOfNightPush->CacheTransform(), "Label", {400, 60})->AddComponent<engine::Text>();
        // Stored because Initialization and the essential toggles switch its visibility. The
        // AgreeAll button is not stored and works without any toggle.
        popup.m_RootOfConfirmButton = AddButton(parent, "Confirm", {200, -260}, call(&AgreetoTermsPopup::OnTouchConfirm));
        AddButton(parent, "AgreeAll", {-200, -260}, call(&AgreetoTermsPopup::OnTouchAllAgreeStart));
    });
    RegisterScreenTemplate<AgreetoTermsContentPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, AgreetoTermsContentPopup&) {
        UIChild(root.GetTransform(), "Content", {1000, 600})->AddComponent<engine::Text>();
    });
}
