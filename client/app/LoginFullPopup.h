/*
 * Declares the popup's mode, its login state and the scene references that the template fills in.
 * The three touch methods for Google, Apple and guest differ only in the type they pass to
 * OnTouchLogin, where the rules for accepting a tap are kept.
 */
#pragma once
#include "client/app/AccountProtectPopup.h"
#include "client/foundation/ui/SUI.h"

// The cloud edition's sign-in screen (guest, Google and Apple). This edition
// never opens it; the platform and network layers check for it and close it.
// Its closing opens the title screen.
class LoginFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("LoginFullPopup")
    enum class kTYPE { None = 0, Login = 1, Connect = 2 };
    static constexpr int kSOUND_OPEN = 4;
    static constexpr int kFORMAT_PUSH_AGREE_ALL = 358310;
    static constexpr int kFORMAT_PUSH_AGREE_WEEKLY = 358311;
    static constexpr int kFORMAT_PUSH_AGREE_NIGHT = 358312;

    // Holds the Google button; the next field holds the Apple one.
    engine::Ref<LoginButton> m_LoginButtonOfAOS;
    engine::Ref<LoginButton> m_LoginButtonOfIOS;
    engine::Ref<LoginButton> m_LoginButtonOfGuest;
    engine::Ref<engine::SceneObject> m_ObjectOfLogin;
    engine::Ref<engine::SceneObject> m_ObjectOfConnect;
    engine::Ref<engine::SceneObject> m_ObjectOfGuestNotice;
    engine::Ref<engine::SceneObject> m_ObjectOfStart;

    void Initialization() override;
    void UpdatePlatform();
    void UpdateLoginButton();
    void OnTouchGoogleLogin() { OnTouchLogin(kLOGIN_TYPE::Google); }
    void OnTouchAppleLogin() { OnTouchLogin(kLOGIN_TYPE::Apple); }
    void OnTouchGuestLogin() { OnTouchLogin(kLOGIN_TYPE::Guest); }
    void OnTouchLogin(kLOGIN_TYPE type);
    void OnSignInCallback(bool result);
    void OnTouchStart();
    void CheckPushSetting();
    void DisposeObject() override;

    kTYPE Type() const { return m_Type; }
    kLOGIN_TYPE LoginType() const { return m_LoginType; }

private:
    void BeginLogin(kLOGIN_TYPE type);

    // The method being tried or last accepted; None before the first attempt and after a failed
    // one.
    kLOGIN_TYPE m_LoginType = kLOGIN_TYPE::None;
    kTYPE m_Type = kTYPE::None;
    // True from BeginLogin until OnSignInCallback, whatever the result; taps on the login buttons
    // are ignored meanwhile.
    bool m_IsProgressingLogin = false;
};

void RegisterLoginFullTemplate();
