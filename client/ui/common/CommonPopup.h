#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "client/ui/common/CommonPopupButton.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

// The shared message box, built in (it is needed before the asset packs are
// present): one or two buttons, shown and hidden by clips; the end of the hide
// clip destroys it.
class CommonPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CommonPopup")
    enum class kPOSITION { Left = 0, Right = 1 };
    struct PositionPopupButton {
        kPOSITION Position = kPOSITION::Left;
        engine::Ref<CommonPopupButton> Button;
    };
    using Action = std::function<void()>;

    static constexpr const char* kHIDE_ANIMATION_END = "OnHideAnimationEnd";
    static constexpr const char* kESCAPE_EVENT = "OnEscapeEvent";
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_ESCAPE = 5;

    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Message;
    engine::Ref<engine::Text> m_ComfirmText;
    engine::Ref<engine::SceneObject> m_TwoButton;
    std::vector<PositionPopupButton> m_TwoButtons;
    engine::Ref<engine::SceneObject> m_OneButton;
    engine::Ref<CommonPopupButton> m_OneButtonClick;
    engine::Ref<engine::Animation> m_PopupAnimation;
    std::string m_PopupAnimationShow;
    std::string m_PopupAnimationHide;
    // When false the back key and the background do nothing; callers set it before showing.
    bool m_IsBackgroundEscape = true;
    Action m_OnHideAnimationEnd;

    // Registers the built-in template (once).
    static void RegisterTemplate();

    // Either action may be empty; a title of nullopt keeps the template's title.
    void ShowConfirmCancelPopup(Action onConfirm, Action onCancel, const std::string& message,
                                const std::optional<std::string>& title, CommonPopupButton::kTYPE leftButton,
                                CommonPopupButton::kTYPE rightButton);
    void ShowOneButtonPopup(const std::string& message, const std::optional<std::string>& title, Action onConfirm);
    // The one-button layout; an empty title keeps the template's title.
    void OneButtonPopup(const std::string& message, const std::string& title, Action onConfirm);
    void ShowConfirmButtonText(const std::string& text);
    void SetEscapeEvent(bool isBackgroundEscape) { m_IsBackgroundEscape = isBackgroundEscape; }
    void SetHideAnimationEnd(Action action) { m_OnHideAnimationEnd = std::move(action); }
    void OnHideAnimationEnd();
    // Presses the button that confirms in the current layout.
    void OnTouchConfirm();

    void Show() override;
    // Plays the hide clip; the box stays until its end.
    void Hide() override;
    void OnEscapeEvent() override;

    bool IsOneButton() const { return m_IsOneButton; }
    bool IsHiding() const;

protected:
    void Awake() override;

private:
    CommonPopupButton* ButtonAt(kPOSITION position) const;
    void SetTexts(const std::string& message, const std::optional<std::string>& title);
    void DestroyAtHideEnd();

    bool m_IsOneButton = false;
    kPOSITION m_ConfirmPosition = kPOSITION::Right;
};
