/*
 * Builds and runs the common message box, which has a row of two buttons and a row of one. A show
 * call starts the show clip, turns on one row and puts the caller's actions into the buttons'
 * OnClick lists. Hide empties those lists and starts the hide clip, whose last event reaches
 * OnHideAnimationEnd and there destroys the popup. In between the box still exists, and IsHiding
 * keeps a further hide or escape from acting on it.
 */
#include "client/ui/common/CommonPopup.h"

#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
// Length of both clips and also the time of the hide clip's end event, so the event stays at the
// end when this changes.
constexpr float kCLIP_SECONDS = 0.25f;


CommonPopupButton* MakeButton(engine::Transform* parent, const char* name, engine::Vector2 position) {
    engine::SceneObject* obj = UIChild(parent, name, {240, 80}, position);
    auto* button = obj->AddComponent<CommonPopupButton>();
    button->m_Background = obj->AddComponent<engine::Image>();
    engine::SceneObject* caption = UIChild(obj->GetTransform(), "Text", {220, 60});
    button->m_Text = caption->AddComponent<engine::Text>();
    engine::Ref<CommonPopupButton> self(button);
    obj->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CommonPopupButton* b = self.Get()) b->OnTouchButton();
    });
    return button;
}

void BuildCommonPopup(engine::SceneObject& root) {
    engine::Transform* rootTransform = root.GetTransform();
    rootTransform->SetIsRect(true);
    // Anchors in opposite corners with a size delta of zero stretch the root over its whole
    // parent.
    rootTransform->SetAnchorMin({0, 0});
    rootTransform->SetAnchorMax({1, 1});
    rootTransform->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<CommonPopup>();
    // OnEscapeEvent looks for the topmost popup under this same tag.
    popup->ParentCanvasTag = kTAG::PopupCanvas;

    // The dimmed background takes taps outside the window: an escape.
    engine::SceneObject* background = UIChild(rootTransform, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    // Dim, so that the screen behind shows through.
    background->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    engine::Ref<CommonPopup> self(popup);
    background->AddComponent<engine::Button>()->OnClick().AddListener([self] {
        if (CommonPopup* p = self.Get()) p->OnEscapeEvent();
    });

    engine::SceneObject* window = UIChild(rootTransform, "Window", {720, 420});
    window->AddComponent<engine::Image>();
    engine::Transform* w = window->GetTransform();
    popup->m_Title = UIChild(w, "Title", {640, 60}, {0, 160})->AddComponent<engine::Text>();
    popup->m_Message = UIChild(w, "Message", {640, 200}, {0, 30})->AddComponent<engine::Text>();

    engine::SceneObject* two = UIChild(w, "TwoButton", {720, 100}, {0, -150});
    popup->m_TwoButton = two;
    CommonPopupButton* left = MakeButton(two->GetTransform(), "Left", {-150, 0});
    CommonPopupButton* right = MakeButton(two->GetTransform(), "Right", {150, 0});
    // The show calls and ButtonAt find the buttons through this list, by position.
    popup->m_TwoButtons = {{CommonPopup::kPOSITION::Left, left}, {CommonPopup::kPOSITION::Right, right}};
    popup->m_ComfirmText = right->m_Text;

    engine::SceneObject* one = UIChild(w, "OneButton", {720, 100}, {0, -150});
    popup->m_OneButton = one;
    popup->m_OneButtonClick = MakeButton(one->GetTransform(), "Confirm", {0, 0});

    auto* animation = root.AddComponent<engine::Animation>();
    // Show and Hide start the clips by name; nothing should play just because the object was made.
    animation->SetPlayAutomatically(false);
    popup->m_PopupAnimation = animation;
    popup->m_PopupAnimationShow = "CommonPopup_Show";
    popup->m_PopupAnimationHide = "CommonPopup_Hide";
    animation->AddClip(engine::AnimationClip::Create(popup->m_PopupAnimationShow, kCLIP_SECONDS, engine::kWRAP_MODE::Once));
    auto hide = engine::AnimationClip::Create(popup->m_PopupAnimationHide, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
    // The event carries the name of an action that Awake registers. Without it the hide clip would
    // run out and the box would never be destroyed.
    hide->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, CommonPopup::kHIDE_ANIMATION_END));
    animation->AddClip(hide);
}
} // namespace

void CommonPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<CommonPopup>();
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildCommonPopup);
}

void CommonPopup::Awake() {
    SUI::Awake();
    // Registered under the name the hide clip's event carries; the two have to stay the same
    // constant.
    RegisterAction(kHIDE_ANIMATION_END, [this] { OnHideAnimationEnd(); });
    RegisterAction(kESCAPE_EVENT, [this] { OnEscapeEvent(); });
}

CommonPopupButton* CommonPopup::ButtonAt(kPOSITION position) const {
    for (const PositionPopupButton& entry : m_TwoButtons)
        if (entry.Position == position) return entry.Button.Get();
    return nullptr;
}

void CommonPopup::SetTexts(const std::string& message, const std::optional<std::string>& title) {
    if (engine::Text* text = m_Message.Get()) text->SetText(message);
    // No title leaves the text already there, while an empty string would blank it.
    if (engine::Text* text = m_Title.Get(); text && title) text->SetText(*title);
}

void CommonPopup::DestroyAtHideEnd() {
    // Captures nothing, so it holds no pointer to the popup that it destroys.
    m_OnHideAnimationEnd = [] { UIInstanceManager::Instance()->Destroy<CommonPopup>(); };
}

void CommonPopup::ShowConfirmCancelPopup(Action onConfirm, Action onCancel, const std::string& message,
                                         const std::optional<std::string>& title, CommonPopupButton::kTYPE leftButton,
                                         CommonPopupButton::kTYPE rightButton) {
    using kTYPE = CommonPopupButton::kTYPE;
    // Comes first because it switches both button rows off; the wanted row is switched on at the
    // end.
    Show();
    m_IsOneButton = false;
    // Remembers which side OnTouchConfirm presses. Cancel on the left and Confirm on the right
    // gives Right, which is also the result when neither side confirms.
    m_ConfirmPosition = leftButton == kTYPE::Confirm || leftButton == kTYPE::VantrelAccountConnect ? kPOSITION::Left : kPOSITION::Right;
    auto typeOf = [&](kPOSITION position) { return position == kPOSITION::Left ? leftButton : rightButton; };
    // Actions go by button type, not by side, so swapping the two types moves the actions along
    // with them. A None button gets no action.
    auto actionOf = [&](kTYPE type) -> Action {
        switch (type) {
        case kTYPE::Cancel: return onCancel;
        case kTYPE::Confirm:
        case kTYPE::VantrelAccountConnect: return onConfirm;
        case kTYPE::None: break;
        }
        return nullptr;
    };
    for (PositionPopupButton& entry : m_TwoButtons) {
        CommonPopupButton* button = entry.Button.Get();
        if (!button) continue;
        const kTYPE type = typeOf(entry.Position);
        button->UpdateButton(type);
        // A box shown again over an open one forgets the earlier message's
        // actions, so that one press cannot run a stale confirm.
        button->OnClick.clear();
        // An empty action is not stored, so the list never holds a function that would throw when
        // called.
        if (Action action = actionOf(type)) button->OnClick.push_back(std::move(action));
    }
    // The single button belongs to the row that is hidden now, but an action left from an earlier
    // message could still be held there.
    if (CommonPopupButton* one = m_OneButtonClick.Get()) one->OnClick.clear();
    DestroyAtHideEnd();
    SetTexts(message, title);
    if (auto* two = m_TwoButton.Get()) two->SetActive(true);
    if (auto* one = m_OneButton.Get()) one->SetActive(false);
}

void CommonPopup::ShowOneButtonPopup(const std::string& message, const std::optional<std::string>& title, Action onConfirm) {
    Show();
    m_IsOneButton = true;
    SetTexts(message, title);
    if (auto* two = m_TwoButton.Get()) two->SetActive(false);
    if (auto* one = m_OneButton.Get()) one->SetActive(true);
    // The same cleaning in the other direction: actions of an earlier two-button message must not
    // outlive it.
    for (PositionPopupButton& entry : m_TwoButtons)
        if (CommonPopupButton* button = entry.Button.Get()) button->OnClick.clear();
    if (CommonPopupButton* button = m_OneButtonClick.Get()) {
        button->UpdateButton(CommonPopupButton::kTYPE::Confirm);
        button->OnClick.clear();
        if (onConfirm) button->OnClick.push_back(std::move(onConfirm));
    }
    DestroyAtHideEnd();
}

void CommonPopup::OneButtonPopup(const std::string& message, const std::string& title, Action onConfirm) {
    // Here an empty title means no title given, so the text already in the box stays.
    ShowOneButtonPopup(message, title.empty() ? std::nullopt : std::optional<std::string>(title), std::move(onConfirm));
}

void CommonPopup::ShowConfirmButtonText(const std::string& text) {
    if (engine::Text* caption = m_ComfirmText.Get()) caption->SetText(text);
}

void CommonPopup::OnHideAnimationEnd() {
    // Moved to a local first, because the action destroys this popup and a function must not be
    // destroyed while it runs. The member is set to null explicitly, as a moved-from std::function
    // has no specified content; a second call then finds nothing to do.
    Action action = std::move(m_OnHideAnimationEnd);
    m_OnHideAnimationEnd = nullptr;
    if (action) action();
}

void CommonPopup::OnTouchConfirm() {
    // Goes through the button's own touch handler, so a confirm from code takes the same path as a
    // tap.
    CommonPopupButton* button = m_IsOneButton ? m_OneButtonClick.Get() : ButtonAt(m_ConfirmPosition);
    if (button) button->OnTouchButton();
}

bool CommonPopup::IsHiding() const {
    engine::Animation* animation = m_PopupAnimation.Get();
    // False without an animation component as well; such a box ends inside Hide and has no hiding
    // phase.
    return animation && animation->IsPlaying(m_PopupAnimationHide);
}

void CommonPopup::Show() {
    // Both rows start off, and the caller turns on the one it needs. Show alone therefore gives a
    // box without buttons.
    if (auto* two = m_TwoButton.Get()) two->SetActive(false);
    if (auto* one = m_OneButton.Get()) one->SetActive(false);
    SBehaviour::Show();
    if (engine::Animation* animation = m_PopupAnimation.Get()) animation->Play(m_PopupAnimationShow);
    SoundManager::Instance()->PlayUI(kSOUND_SHOW, false);
}

void CommonPopup::Hide() {
    engine::Animation* animation = m_PopupAnimation.Get();
    // A second call during the clip is dropped, so the clip is not started over and its end is not
    // put off.
    if (IsHiding()) return;
    // One decision per box: once it hides, no button of it acts any more.
    for (PositionPopupButton& entry : m_TwoButtons)
        if (CommonPopupButton* button = entry.Button.Get()) button->OnClick.clear();
    if (CommonPopupButton* one = m_OneButtonClick.Get()) one->OnClick.clear();
    // Without a hide clip nothing would ever end the box: it ends at once.
    if (!animation || !animation->Play(m_PopupAnimationHide)) OnHideAnimationEnd();
}

void CommonPopup::OnEscapeEvent() {
    // A box that must be answered switches the background escape off; both cases return before the
    // sound.
    if (!m_IsBackgroundEscape || IsHiding()) return;
    // Only the topmost popup of the canvas closes, so one escape does not take away a box lying
    // under another.
    if (UIOrderManager::Instance()->GetTopSUI(ParentCanvasTag, true) == this) Hide();
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE, true);
}
