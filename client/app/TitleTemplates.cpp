/*
 * Registers how the screens of the title road are built, partly here and partly through the
 * register functions of the screens' own files. Each template is a function that receives the root
 * object and the screen, adds the children and ties the buttons to the screen's methods. Nothing
 * is built during registration; the functions run when a screen is created.
 */
#include "client/app/TitleTemplates.h"

#include "client/app/AccountProtectPopup.h"
#include "client/app/AgreetoTermsPopup.h"
#include "client/app/FileAccessPopup.h"
#include "client/app/LoginFullPopup.h"
#include "client/services/net/MaintenancePopup.h"
#include "client/app/SettingPopup.h"
#include "client/app/TitleSplash.h"
#include "client/app/TitleUI.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/app/GameNoticePopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// T is deduced from both the handler and the screen, so the handler has to be declared in the
// screen's own class. A pointer to an inherited method has the base class's type and would not
// compile here.
template <typename T>
void AddButton(engine::SceneObject& root, const char* name, engine::Vector2 at, void (T::*touch)(), T& screen) {
    // A weak reference, not the plain pointer, so a tap that arrives after the screen is gone does
    // nothing.
    engine::Ref<T> self(&screen);
    engine::SceneObject* button = UIChild(root.GetTransform(), name, {360, 90}, at);
    button->AddComponent<engine::Image>();  // the graphic taps land on
    button->AddComponent<engine::Button>()->OnClick().AddListener([self, touch] {
        if (T* s = self.Get()) (s->*touch)();
    });
}
} // namespace

void RegisterTitleTemplates() {
    RegisterTitleSplashTemplates();
    // Centred boxes: the message over its buttons.
    RegisterScreenTemplate<FileAccessPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, FileAccessPopup& popup) {
        UIPlace(&root, UIAnchor::kCENTER, {1100, 700});
        UIPopupFrame(root.GetTransform());
        UITextStyle(UIChild(root.GetTransform(), "Message", {1000, 400}, {0, 60})->AddComponent<engine::Text>(), 36);
        AddButton(root, "Confirm", {0, -250}, &FileAccessPopup::OnTouchConfirm, popup);
    });
    RegisterScreenTemplate<MaintenancePopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, MaintenancePopup& popup) {
        UIPlace(&root, UIAnchor::kCENTER, {1100, 700});
        UIPopupFrame(root.GetTransform());
        // The popup keeps this text so that its message can be set later.
        popup.m_TextOfMain = UITextStyle(UIChild(root.GetTransform(), "Message", {1000, 400}, {0, 60})->AddComponent<engine::Text>(), 36);
        // The two buttons sit 400 apart and are 360 wide, which leaves a gap of 40 between them.
        AddButton(root, "WebPage", {-200, -250}, &MaintenancePopup::OnTouchWebPage, popup);
        AddButton(root, "Close", {200, -250}, &MaintenancePopup::OnEscapeEvent, popup);
    });
    RegisterTermsTemplates();
    RegisterAccountTemplates();
    RegisterLoginFullTemplate();
    RegisterTitleUITemplate();
    RegisterSettingPopupTemplate();
    GameNoticePopup::RegisterTemplate();
}
