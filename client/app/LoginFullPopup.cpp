/*
 * Drives the sign-in screen from a tap on a login button to the linked mark on that button. A tap
 * goes through OnTouchLogin, which may sign out first, then BeginLogin, which hands over to
 * PlatformManager and gets the result back in OnSignInCallback. m_LoginType holds the method being
 * tried or last accepted, and m_IsProgressingLogin blocks taps in between. Callbacks hold a Ref
 * and check it, because the popup may be gone when they run.
 */
#include "client/app/LoginFullPopup.h"

#include "client/app/PlatformManager.h"
#include "client/app/TitleUI.h"
#include "client/data/player/DataManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/DateTime.h"
#include "platform/DeviceClock.h"

namespace {
using sceneobjects::SetActive;
// Does nothing when the button or its root is not set.
void ShowButton(const engine::Ref<LoginButton>& button) {
    if (LoginButton* b = button.Get(); b && b->ButtonRoot) b->ButtonRoot->SetActive(true);
}
} // namespace

void LoginFullPopup::Initialization() {
    SUI::Initialization();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN);
    m_Type = kTYPE::Login;
    UpdatePlatform();
    UpdateLoginButton();
}

// Shows the objects that belong to m_Type and hides the rest, so m_Type must be set before the
// call. In Login mode the start object stays hidden until a sign-in succeeds.
void LoginFullPopup::UpdatePlatform() {
    const bool login = m_Type == kTYPE::Login;
    SetActive(m_ObjectOfLogin, login);
    SetActive(m_ObjectOfGuestNotice, login);
    if (LoginButton* guest = m_LoginButtonOfGuest.Get(); guest && guest->ButtonRoot) guest->ButtonRoot->SetActive(login);
    SetActive(m_ObjectOfConnect, m_Type == kTYPE::Connect);
    SetActive(m_ObjectOfStart, m_Type == kTYPE::Connect);
}

void LoginFullPopup::UpdateLoginButton() {
    ShowButton(m_LoginButtonOfAOS);
    ShowButton(m_LoginButtonOfIOS);
    ShowButton(m_LoginButtonOfGuest);
}

void LoginFullPopup::OnTouchLogin(kLOGIN_TYPE type) {
    // Ignores taps while a sign-in is running, and a tap on the method that is already current.
    if (m_IsProgressingLogin || type == m_LoginType) return;
    switch (m_Type) {
    case kTYPE::None: return;
    case kTYPE::Connect: BeginLogin(type); return;
    case kTYPE::Login: break;
    }
    // In Login mode a method already stored in the settings rules out choosing another here.
    if (DataManager::Instance()->SettingData().LOGIN_TYPE != kLOGIN_TYPE::None) return;
    // With no current method the sign-in starts directly. Otherwise the current account is signed
    // out first: after Guest, a tap on Google starts Google only if the sign-out succeeds, and on
    // failure the guest choice stays as it was.
    if (m_LoginType == kLOGIN_TYPE::None) return BeginLogin(type);
    engine::Ref<LoginFullPopup> self(this);
    PlatformManager::Instance()->SignOut([self, type](bool isSuccess) {
        if (LoginFullPopup* popup = self.Get(); popup && isSuccess) popup->BeginLogin(type);
    });
}

void LoginFullPopup::BeginLogin(kLOGIN_TYPE type) {
    m_IsProgressingLogin = true;
    m_LoginType = type;
    engine::Ref<LoginFullPopup> self(this);
    PlatformManager* platform = PlatformManager::Instance();
    // The callback is added before SignIn is called, so a result that comes back during that call
    // is not missed.
    platform->AddSignInCallback([self](bool result) {
        if (LoginFullPopup* popup = self.Get()) popup->OnSignInCallback(result);
    });
    platform->SignIn(type);
}

void LoginFullPopup::OnSignInCallback(bool result) {
    m_IsProgressingLogin = false;
    if (result) {
        // All three marks are cleared first, so that just the button of the accepted method ends
        // up linked.
        for (const engine::Ref<LoginButton>* button : {&m_LoginButtonOfGuest, &m_LoginButtonOfAOS, &m_LoginButtonOfIOS})
            if (LoginButton* b = button->Get()) b->SetActiveLinked(false);
        // Anything other than Google or Apple falls to the guest button.
        const engine::Ref<LoginButton>& mine = m_LoginType == kLOGIN_TYPE::Google  ? m_LoginButtonOfAOS
                                               : m_LoginType == kLOGIN_TYPE::Apple ? m_LoginButtonOfIOS
                                                                                   : m_LoginButtonOfGuest;
        if (LoginButton* b = mine.Get()) b->SetActiveLinked(true);
        SetActive(m_ObjectOfGuestNotice, false);
        SetActive(m_ObjectOfStart, true);
        return;
    }
    // Clearing the method after a failure lets the same button be tapped again; OnTouchLogin would
    // otherwise ignore it as the current one.
    m_LoginType = kLOGIN_TYPE::None;
    if (m_Type == kTYPE::Login && DataManager::Instance()->SettingData().LOGIN_TYPE == kLOGIN_TYPE::None) {
        SetActive(m_ObjectOfGuestNotice, true);
        SetActive(m_ObjectOfStart, false);
    }
}

// Destroying the popup is all that is needed here, as DisposeObject opens the title screen.
void LoginFullPopup::OnTouchStart() { UIInstanceManager::Instance()->Destroy<LoginFullPopup>(); }

// Shows a toast with the current local time when at least one push agreement is set, and nothing
// when neither is.
void LoginFullPopup::CheckPushSetting() {
    const SettingData& setting = DataManager::Instance()->SettingData();
    const bool weekly = setting.IS_AGREE_WEEKLY_PUSH;
    const bool night = setting.IS_AGREE_NIGHT_PUSH;
    if (!weekly && !night) return;
    // Both agreements give 358310, weekly alone 358311 and night alone 358312.
    const int id = weekly && night ? kFORMAT_PUSH_AGREE_ALL : weekly ? kFORMAT_PUSH_AGREE_WEEKLY : kFORMAT_PUSH_AGREE_NIGHT;
    // The UTC milliseconds are shifted to local time before the conversion, so the formatted text
    // shows the device's local time.
    const platform::DateTime now = platform::DateTime::FromEpochMilliseconds(platform::UtcToLocalTime(platform::DeviceClock::UtcNowMilliseconds()));
    UIToastCanvas::Instance()->ShowToast(TextManager::Instance()->GetBundleTextFormating(id, {now.ToString("yyyy-MM-dd HH:mm")}));
}

void LoginFullPopup::DisposeObject() {
    // Read before the base class disposes the screen, since that may change the registration. If
    // the manager still lists this screen, the title screen is not opened.
    const bool clearing = UIInstanceManager::HasInstance() && UIInstanceManager::Instance()->IsRegisteredScreen(this);
    SUI::DisposeObject();
    if (!clearing) PrefabCreator::CreateBundleSUI<TitleUI>();
}

// Registers the template with a builder that creates the popup's objects and wires its buttons and
// fields.
void RegisterLoginFullTemplate() {
    RegisterScreenTemplate<LoginFullPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, LoginFullPopup& popup) {
        engine::Ref<LoginFullPopup> self(&popup);
        engine::Transform* parent = root.GetTransform();
        popup.m_ObjectOfLogin = UIChild(parent, "Login", {1000, 400});
        popup.m_ObjectOfConnect = UIChild(parent, "Connect", {1000, 400});
        popup.m_ObjectOfGuestNotice = UIChild(parent, "GuestNotice", {800, 80}, {0, -250});
        auto button = [&](const char* name, engine::Vector2 at, void (LoginFullPopup::*touch)()) {
            engine::SceneObject* object = UIChild(parent, name, {360, 90}, at);
            object->AddComponent<engine::Image>();  // the graphic taps land on
            object->AddComponent<engine::Button>()->OnClick().AddListener([self, touch] {
                if (LoginFullPopup* p = self.Get()) (p->*touch)();
            });
            return object;
        };
        // One row describes one login button: its name, method, tap handler, the popup field that
        // receives it and its horizontal position. The buttons are 360 wide and 400 apart, which
        // leaves a gap of 40.
        struct Kind {
            const char* Name;
            kLOGIN_TYPE Type;
            void (LoginFullPopup::*Touch)();
            engine::Ref<LoginButton> LoginFullPopup::*Field;
            float X;
        };
        for (const Kind& kind : {Kind{"Google", kLOGIN_TYPE::Google, &LoginFullPopup::OnTouchGoogleLogin, &LoginFullPopup::m_LoginButtonOfAOS, -400},
                                 Kind{"Apple", kLOGIN_TYPE::Apple, &LoginFullPopup::OnTouchAppleLogin, &LoginFullPopup::m_LoginButtonOfIOS, 0},
                                 Kind{"Guest", kLOGIN_TYPE::Guest, &LoginFullPopup::OnTouchGuestLogin, &LoginFullPopup::m_LoginButtonOfGuest, 400}}) {
            engine::SceneObject* object = button(kind.Name, {kind.X, 0}, kind.Touch);
            auto* login = object->AddComponent<LoginButton>();
            login->LoginType = kind.Type;
            login->ButtonRoot = object;
            login->LinkedObject = UIChild(object->GetTransform(), "Linked", {300, 80});
            login->UnLinkedObject = UIChild(object->GetTransform(), "UnLinked", {300, 80});
            // Buttons start unlinked; OnSignInCallback marks the accepted one.
            login->SetActiveLinked(false);
            popup.*kind.Field = login;
        }
        popup.m_ObjectOfStart = button("Start", {0, -350}, &LoginFullPopup::OnTouchStart);
    });
}
