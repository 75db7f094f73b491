/*
 * Runs a message popup whose closing is driven by its animation. UpdateUI stores the two callbacks
 * and the text, and Show plays the opening clip. Confirm and cancel call their callback and then
 * Hide, which only starts the hide clip. An event at the end of that clip leads to
 * OnHideAnimationEnd, which destroys the popup. The clip names and the event name link the
 * template to the methods, so they have to match on both sides.
 */
#include "client/features/character/growth/GuidingStoryConnectPopup.h"

#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
constexpr int kSOUND_SHOW = 4;
constexpr int kSOUND_HIDE = 5;
// Used for the length of both clips and for the time of the hide event, so the three change
// together.
constexpr float kCLIP_SECONDS = 0.25f;
} // namespace

void GuidingStoryConnectPopup::Awake() {
    SUI::Awake();
    // Ties the event name in the hide clip to the method that destroys the popup. Without it the
    // clip would end and the popup would stay.
    RegisterAction(kEVENT_HIDE_END, [this] { OnHideAnimationEnd(); });
}

void GuidingStoryConnectPopup::UpdateUI(std::function<void()> onConfirm, std::function<void()> onCancel, const std::string& message) {
    // Both callbacks are replaced on each call, so passing an empty function clears the earlier
    // one.
    m_OnConfirm = std::move(onConfirm);
    m_OnCancel = std::move(onCancel);
    if (engine::Text* text = m_TextOfMessage.Get()) text->SetText(message);
}

void GuidingStoryConnectPopup::Show() {
    SUI::Show();
    if (engine::Animation* animation = m_PopupAnimation.Get()) animation->Play(m_PopupAnimationShow);
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
}

// Does not remove the popup by itself: it starts the clip, and the clip's last event does the
// rest. Closing therefore needs m_PopupAnimation, which the template sets.
void GuidingStoryConnectPopup::Hide() {
    SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    if (engine::Animation* animation = m_PopupAnimation.Get()) animation->Play(m_PopupAnimationHide);
}

// Without an animation component the answer is false.
bool GuidingStoryConnectPopup::IsHiding() const {
    const engine::Animation* animation = m_PopupAnimation.Get();
    return animation && animation->IsPlaying(m_PopupAnimationHide);
}

void GuidingStoryConnectPopup::OnTouchConfirm() {
    // The callback runs before the hide clip starts, so the popup still exists while it works. An
    // empty callback is skipped and the popup closes all the same.
    if (m_OnConfirm) m_OnConfirm();
    Hide();
}

void GuidingStoryConnectPopup::OnTouchCancel() {
    if (m_OnCancel) m_OnCancel();
    Hide();
}

// Destroys the popup by its type. The object may be gone after this call, so nothing that uses its
// members should follow.
void GuidingStoryConnectPopup::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<GuidingStoryConnectPopup>(); }

void GuidingStoryConnectPopup::OnEscapeEvent() {
    // A second escape during the hide clip is ignored, so the clip does not start over.
    if (IsHiding()) return;
    SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    if (UIOrderManager::Instance()->GetTopSUI(ParentCanvasTag, true) != this) return;
    if (engine::Animation* animation = m_PopupAnimation.Get()) animation->Play(m_PopupAnimationHide);
}

void GuidingStoryConnectPopup::RegisterTemplate() {
    RegisterScreenTemplate<GuidingStoryConnectPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, GuidingStoryConnectPopup& popup) {
        engine::Transform* t = root.GetTransform();
        toasttemplate::Stretch(t);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        engine::SceneObject* window = UIChild(t, "Window", {760, 400});
        window->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.92f, 1});
        engine::Transform* w = window->GetTransform();
        auto* message = UIChild(w, "Message", {700, 220}, {0, 60})->AddComponent<engine::Text>();
        message->SetFontSize(28);
        message->SetRaycastTarget(false);
        popup.m_TextOfMessage = message;
        engine::Ref<GuidingStoryConnectPopup> self(&popup);
        // Takes the handler as a member function pointer, so one lambda builds both buttons. The
        // listener keeps a Ref because it outlives this builder.
        const auto button = [w, self](const char* name, float x, const char* caption, void (GuidingStoryConnectPopup::*action)()) {
            engine::SceneObject* b = UIButtonChild(w, name, {260, 80}, {x, -130}, [self, action] {
                if (GuidingStoryConnectPopup* p = self.Get()) (p->*action)();
            });
            b->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
            auto* label = UIChild(b->GetTransform(), "Label", {260, 80})->AddComponent<engine::Text>();
            label->SetFontSize(26);
            label->SetRaycastTarget(false);
            label->SetText(caption);
        };
        button("CancelButton", -170, "Cancel", &GuidingStoryConnectPopup::OnTouchCancel);
        button("ConfirmButton", 170, "OK", &GuidingStoryConnectPopup::OnTouchConfirm);
        auto* animation = root.AddComponent<engine::Animation>();
        // The clips wait for Show and Hide and do not start when the object appears.
        animation->SetPlayAutomatically(false);
        // The clips are created under the member strings that Play is given later, so a renamed
        // clip stays in step.
        animation->AddClip(engine::AnimationClip::Create(popup.m_PopupAnimationShow, kCLIP_SECONDS, engine::kWRAP_MODE::Once));
        auto hide = engine::AnimationClip::Create(popup.m_PopupAnimationHide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
        // Set at 0.25, the full length of the clip, so the popup is destroyed only after the hide
        // animation has played through.
        hide->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, kEVENT_HIDE_END));
        animation->AddClip(hide);
        popup.m_PopupAnimation = animation;
    });
}
