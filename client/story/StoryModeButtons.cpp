/*
 * Adds outside listeners to the four story controls, keyed by owner, and keeps the row's
 * visibility, touch state and automatic-mode animation in step with the scene. The row is
 * initialised inactive and shown when the scene loader signals that the screen brightens; after
 * that, notices steer it through Notify. The button group's alpha and raycast flag are shared
 * state: hiding the row clears both, opening the backlog clears only the raycast flag, and the
 * notice to show the buttons reads the two together to tell these cases apart.
 */
#include "client/story/StoryModeButtons.h"

#include "client/app/SceneLoader.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryScene.h"

namespace Brackwen::StoryMode {

// When the control is absent the listener is dropped without a message, and the other Add methods
// do the same.
void StoryModeButtons::AddOnView(const void* owner, std::function<void()> listener) {
    if (engine::Button* button = m_ViewButton.Get()) button->OnClick().AddListener(owner, std::move(listener));
}
void StoryModeButtons::RemoveOnView(const void* owner) {
    if (engine::Button* button = m_ViewButton.Get()) button->OnClick().RemoveListeners(owner);
}
void StoryModeButtons::AddOnAuto(const void* owner, std::function<void(bool)> listener) {
    if (engine::Toggle* toggle = m_AutoModeToggle.Get()) toggle->OnValueChanged().AddListener(owner, std::move(listener));
}
void StoryModeButtons::RemoveOnAuto(const void* owner) {
    if (engine::Toggle* toggle = m_AutoModeToggle.Get()) toggle->OnValueChanged().RemoveListeners(owner);
}
void StoryModeButtons::AddOnLog(const void* owner, std::function<void()> listener) {
    if (engine::Button* button = m_LogButton.Get()) button->OnClick().AddListener(owner, std::move(listener));
}
void StoryModeButtons::RemoveOnLog(const void* owner) {
    if (engine::Button* button = m_LogButton.Get()) button->OnClick().RemoveListeners(owner);
}
void StoryModeButtons::AddOnSkip(const void* owner, std::function<void()> listener) {
    if (engine::Button* button = m_SkipButton.Get()) button->OnClick().AddListener(owner, std::move(listener));
}
void StoryModeButtons::RemoveOnSkip(const void* owner) {
    if (engine::Button* button = m_SkipButton.Get()) button->OnClick().RemoveListeners(owner);
}

void StoryModeButtons::Initialization() {
    SUI::Initialization();
    UpdateUI(false, false);
    // Hidden under the loading screen; it appears as the scene comes into view.
    CacheGameObject()->SetActive(false);
    // The loader's event can fire after the buttons are gone, so the callback holds a Ref and
    // returns when it no longer resolves.
    engine::Ref<StoryModeButtons> self(this);
    SceneLoader::Instance()->OnSceneFadeOutGettingLight.Add([self] {
        StoryModeButtons* buttons = self.Get();
        if (!buttons) return;
        buttons->Show();
        if (engine::Animation* animation = buttons->m_RootAnimation.Get())
            AnimationExtension::PlayNaturally(*animation, buttons->m_AnimationAppearance);
    });
}

void StoryModeButtons::Show() {
    SUI::Show();
    // Without a manager or a registered scene, automatic mode counts as off.
    const StoryScene* scene = StoryManager::HasInstance() ? StoryManager::Instance()->GetStoryScene() : nullptr;
    // View mode hides and shows this row again, so the animation is set anew from the scene's flag
    // at each showing.
    OnToggleAuto(scene && scene->IsEnabledAuto());
}

// Changes only the animation. The scene's own flag is set by the listener that StoryScene adds
// through AddOnAuto.
void StoryModeButtons::OnToggleAuto(bool isOn) {
    engine::Animation* animation = m_RootAnimation.Get();
    if (!animation) return;
    if (isOn) {
        AnimationExtension::PlayNaturally(*animation, m_AnimationAutoClick);
        AnimationExtension::BlendNaturally(*animation, m_AnimationAutoLoop);
    } else {
        animation->Stop(m_AnimationAutoClick);
        animation->Stop(m_AnimationAutoLoop);
    }
}

void StoryModeButtons::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for another type instead of throwing, so notices of
    // other kinds are ignored.
    const auto* value = std::any_cast<kNOTIFY>(&notice);
    if (!value) return;
    engine::CanvasGroup* group = m_ButtonGroup.Get();
    switch (*value) {
    case kNOTIFY::ShowButtons:
        // Only what HideButtons hid comes back: an open backlog keeps the group opaque but untouchable.
        if (group && group->Alpha() < 1 && !group->BlocksRaycasts()) {
            group->SetAlpha(1);
            group->SetBlocksRaycasts(true);
        }
        break;
    case kNOTIFY::HideButtons:
        if (group) {
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
        }
        break;
    case kNOTIFY::DisableSkip:
        // No notice here turns the skip button on again; it stays off for the life of this row.
        if (engine::Button* skip = m_SkipButton.Get()) skip->GetSceneObject()->SetActive(false);
        break;
    case kNOTIFY::ShownLog: OnShowLog(); break;
    case kNOTIFY::HiddenLog: OnHideLog(); break;
    }
}

void StoryModeButtons::OnShowLog() {
    // The opposite tween is completed first, so a quick open and close does not leave both running
    // at once.
    if (DOTweenAnimationArray* off = m_OffLogTween.Get()) off->DOComplete(false);
    if (DOTweenAnimationArray* on = m_OnLogTween.Get()) on->CreateAndPlayVOID();
    if (engine::CanvasGroup* group = m_ButtonGroup.Get()) group->SetBlocksRaycasts(false);
}

void StoryModeButtons::OnHideLog() {
    if (DOTweenAnimationArray* on = m_OnLogTween.Get()) on->DOComplete(false);
    if (DOTweenAnimationArray* off = m_OffLogTween.Get()) off->CreateAndPlayVOID();
    if (engine::CanvasGroup* group = m_ButtonGroup.Get()) group->SetBlocksRaycasts(true);
}

void StoryModeButtons::DisposeObject() {
    // Drops the listeners of every owner; StoryScene, for one, adds its four and does not remove
    // them itself.
    if (engine::Toggle* toggle = m_AutoModeToggle.Get()) toggle->OnValueChanged().RemoveAllListeners();
    for (const auto& button : {m_ViewButton, m_LogButton, m_SkipButton})
        if (engine::Button* b = button.Get()) b->OnClick().RemoveAllListeners();
    SUI::DisposeObject();
}

} // namespace Brackwen::StoryMode
