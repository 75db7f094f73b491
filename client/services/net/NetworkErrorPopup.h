#pragma once
#include <deque>
#include <functional>
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

// The request manager's error popup: one button for a server error, two for
// a failure the player may retry. It lives on the manager's template for the
// whole process. An error that arrives while it is up waits until it has
// closed, so the buttons of the first (a retry, a return to the title) keep
// their meaning.
class NetworkErrorPopup : public SUI {
public:
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";

    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Message;
    engine::Ref<engine::SceneObject> m_ObjectOfOneButton;
    engine::Ref<engine::SceneObject> m_ObjectOfTwoButton;
    engine::Ref<engine::Animation> m_PopupAnimation;
    std::string m_PopupAnimationShow;
    std::string m_PopupAnimationHide;
    std::function<void()> m_OnConfirmCallback;
    std::function<void()> m_OnCancelCallback;

    using SUI::UpdateUI;
    // The server-error text of the code, or "ERROR : <code>" when it has none.
    void UpdateUI(int errorCode, std::function<void()> callback);
    void UpdateUI(const std::string& errorMessage, std::function<void()> onConfirmCallback,
                  std::function<void()> onCancelCallback);
    void UpdateUI(const std::string& errorMessage);

    void OnTouchConfirm();
    void OnTouchCancel();
    // The end of the hide clip.
    void OnHideAnimationEnd();

    // From the show until the hide clip has ended.
    bool IsOpen() const { return m_IsOpen; }
    size_t WaitingCount() const { return m_Waiting.size(); }

protected:
    void Awake() override;

private:
    struct Form {
        std::string Message;
        bool TwoButtons = false;
        std::function<void()> Confirm;
        std::function<void()> Cancel;
    };
    void Open(Form form);
    void Close(const std::function<void()>& action);

    std::deque<Form> m_Waiting;
    bool m_IsOpen = false;
    bool m_IsClosing = false;
};
