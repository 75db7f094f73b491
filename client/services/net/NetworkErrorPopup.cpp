/*
 * Shows one error at a time and keeps later ones in a first-in, first-out queue. Both callback
 * overloads of UpdateUI pack a Form for Open, which either queues it or fills in the buttons and
 * callbacks and shows the message. A tap runs the chosen callback and starts the hide clip, whose
 * end event leads to OnHideAnimationEnd, where the next waiting form opens.
 */
#include "client/services/net/NetworkErrorPopup.h"

#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/text/TextManager.h"
#include "platform/Format.h"

void NetworkErrorPopup::Awake() { RegisterAction(kHIDE_END_ACTION, [this] { OnHideAnimationEnd(); }); }

void NetworkErrorPopup::UpdateUI(int errorCode, std::function<void()> callback) {
    std::string message = TextManager::Instance()->GetServerErrorText(errorCode);
    if (message.empty()) message = platform::Format("ERROR : {0}", {errorCode});
    Open({std::move(message), false, std::move(callback), nullptr});
}

void NetworkErrorPopup::UpdateUI(const std::string& errorMessage, std::function<void()> onConfirmCallback,
                                 std::function<void()> onCancelCallback) {
    Open({errorMessage, true, std::move(onConfirmCallback), std::move(onCancelCallback)});
}

void NetworkErrorPopup::Open(Form form) {
    if (m_IsOpen) {
        m_Waiting.push_back(std::move(form));
        return;
    }
    m_OnConfirmCallback = std::move(form.Confirm);
    m_OnCancelCallback = std::move(form.Cancel);
    if (auto* one = m_ObjectOfOneButton.Get()) one->SetActive(!form.TwoButtons);
    if (auto* two = m_ObjectOfTwoButton.Get()) two->SetActive(form.TwoButtons);
    UpdateUI(form.Message);
}

void NetworkErrorPopup::UpdateUI(const std::string& errorMessage) {
    m_IsOpen = true;
    m_IsClosing = false;
    Show();
    if (auto* animation = m_PopupAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_PopupAnimationShow);
    if (auto* text = m_Message.Get()) text->SetText(errorMessage);
}

void NetworkErrorPopup::OnTouchConfirm() { Close(m_OnConfirmCallback); }

void NetworkErrorPopup::OnTouchCancel() { Close(m_OnCancelCallback); }

void NetworkErrorPopup::Close(const std::function<void()>& action) {
    // One answer per popup: a second tap during the hide clip does nothing.
    if (!m_IsOpen || m_IsClosing) return;
    m_IsClosing = true;
    // The copy keeps the function alive while it runs, even if it changes the member that action
    // refers to. The popup still counts as open here, so an error raised by the callback waits its
    // turn.
    std::function<void()> run = action;
    if (run) run();
    engine::Animation* animation = m_PopupAnimation.Get();
    // Without a hide clip no end event would come, so the popup is closed at once.
    if (animation && animation->HasClip(m_PopupAnimationHide)) animation->Play(m_PopupAnimationHide);
    else OnHideAnimationEnd();
}

void NetworkErrorPopup::OnHideAnimationEnd() {
    if (!m_IsOpen) return;
    // Must be cleared before the next Open, which would otherwise put the form back into the
    // queue.
    m_IsOpen = false;
    m_IsClosing = false;
    Hide();
    if (m_Waiting.empty()) return;
    Form next = std::move(m_Waiting.front());
    m_Waiting.pop_front();
    Open(std::move(next));
}
