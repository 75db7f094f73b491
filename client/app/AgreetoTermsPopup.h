#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// A consent toggle of the terms popup, with its on and off looks.
class AgreeContentToggle : public SBehaviour {
public:
    engine::Ref<engine::Toggle> Toggle;
    engine::Ref<engine::SceneObject> ObjectOfOn;
    engine::Ref<engine::SceneObject> ObjectOfOff;

    bool IsActiveToggle() const;
    void SetIsActiveToggle(bool on);
    void OnValueChanged(bool isActiveToggle);

protected:
    bool WantsUpdate() const override { return false; }
};

// The consents of the device's first connection: terms and privacy (both
// required before confirming) and the two push consents. Closing it clears the
// first-connection flag, opens the sign-in and asks for the notification
// permission when a push consent was given.
class AgreetoTermsPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AgreetoTermsPopup")
    static constexpr int kSOUND_OPEN = 4;
    static constexpr const char* kCOLOR_NIGHT_ENABLED = "#9BAFB9";
    static constexpr const char* kCOLOR_NIGHT_DISABLED = "#414649";
    // Page addresses: keys of the deployment's page settings.
    static constexpr const char* kURL_AGREE_TO_TERMS_KOR = "TermsKOR";
    static constexpr const char* kURL_AGREE_TO_TERMS_ENG = "TermsENG";
    static constexpr const char* kURL_PRIVACY_POLICY_KOR = "PrivacyKOR";
    static constexpr const char* kURL_PRIVACY_POLICY_ENG = "PrivacyENG";

    engine::Ref<AgreeContentToggle> m_ToggleOfTermsContents;
    engine::Ref<AgreeContentToggle> m_ToggleOfPrivacyPolicy;
    engine::Ref<AgreeContentToggle> m_ToggleOfWeeklyPush;
    engine::Ref<AgreeContentToggle> m_ToggleOfNightPush;
    engine::Ref<engine::SceneObject> m_RootOfConfirmButton;
    engine::Ref<engine::Text> m_NightPushText;

    void Initialization() override;
    void OnValueChangedEssentialToggle(bool isOn);
    void OnTouchTermsContent();
    void OnTouchPrivacyPolicy();
    void OnTouchPushToggle();
    void OnTouchConfirm();
    void OnTouchAllAgreeStart();
    void DisposeObject() override;
    void OnEscapeEvent() override {}

    static void CheckPushPermission();

private:
    bool IsEssentialAgreed() const;
    static void OpenPage(const char* korean, const char* english);
};

// The full text of one agreement; nothing opens it in this edition.
class AgreetoTermsContentPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AgreetoTermsContentPopup")
    static constexpr int kSOUND_OPEN = 4;

    void Initialization() override;
    void OnEscapeEvent() override;
};

// Registers the templates of the terms popups (named by the Prefabs pack's entries).
void RegisterTermsTemplates();
