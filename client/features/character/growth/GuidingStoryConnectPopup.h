#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

// A message with confirm and cancel, leading a player to the growth screens
// when an esper has not unlocked a guiding story yet. Closed at the end of its
// hide clip.
class GuidingStoryConnectPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GuidingStoryConnectPopup")
    static constexpr const char* kEVENT_HIDE_END = "OnHideAnimationEnd";
    engine::Ref<engine::Text> m_TextOfMessage;
    engine::Ref<engine::Animation> m_PopupAnimation;
    std::string m_PopupAnimationShow = "GuidingStoryConnectPopup_Show";
    std::string m_PopupAnimationHide = "GuidingStoryConnectPopup_Hide";
    std::function<void()> m_OnConfirm;
    std::function<void()> m_OnCancel;

    static void RegisterTemplate();

    void UpdateUI(std::function<void()> onConfirm, std::function<void()> onCancel, const std::string& message);
    using SUI::UpdateUI;
    void Show() override;
    void Hide() override;
    void OnTouchConfirm();
    void OnTouchCancel();
    void OnHideAnimationEnd();
    void OnEscapeEvent() override;
    bool IsHiding() const;

protected:
    void Awake() override;
};
