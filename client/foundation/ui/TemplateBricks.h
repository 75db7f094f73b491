#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Bricks the screens' template files share.
namespace templatebricks {

// The bundle text of `id`, for a caption laid out with its sample text.
inline std::string Caption(int id) { return TextManager::Instance()->GetBundleText(id); }

// A coloured picture pinned at `corner` of its parent; it takes taps only when `raycast`.
inline engine::Image* Picture(engine::Transform* parent, const char* name, engine::Vector2 corner, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour, bool raycast = false) {
    auto* image = UIPinned(parent, name, corner, size, position)->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// A text that takes no taps, pinned at `corner` of its parent, in `colour`; its lines wrap unless told.
inline engine::Text* PinnedLabel(engine::Transform* parent, const char* name, engine::Vector2 corner, engine::Vector2 size,
                                 engine::Vector2 position, float fontSize, engine::kTEXT_ALIGNMENT alignment, engine::Color colour,
                                 const std::string& text = {}, bool wrap = true) {
    auto* label = UITextStyle(UIPinned(parent, name, corner, size, position)->AddComponent<engine::Text>(), fontSize, alignment, wrap);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    if (!text.empty()) label->SetText(text);
    return label;
}

// A light text for a dark ground, pinned at `corner` of its parent, that takes no taps.
inline engine::Text* LightLabel(engine::Transform* parent, const char* name, engine::Vector2 corner, engine::Vector2 size,
                                engine::Vector2 position, float fontSize,
                                engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center) {
    return PinnedLabel(parent, name, corner, size, position, fontSize, alignment, UIPalette::kLIGHT);
}

// A coloured button pinned at `corner` of its parent, calling `tap` (when there is one).
inline engine::SceneObject* PinnedButton(engine::Transform* parent, const char* name, engine::Vector2 corner, engine::Vector2 size,
                                         engine::Vector2 position, std::function<void()> tap, engine::Color colour = UIPalette::kWHITE) {
    engine::SceneObject* button = UIPinned(parent, name, corner, size, position);
    button->AddComponent<engine::Image>()->SetColor(colour);
    auto* click = button->AddComponent<engine::Button>();
    if (tap) click->OnClick().AddListener(std::move(tap));
    return button;
}

// A text that takes no taps, placed at `position` from its parent's centre.
inline engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                           float fontSize, engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center,
                           const std::string& text = {}) {
    auto* label = UITextStyle(UIChild(parent, name, size, position)->AddComponent<engine::Text>(), fontSize, alignment);
    label->SetRaycastTarget(false);
    if (!text.empty()) label->SetText(text);
    return label;
}

// A coloured box that takes no taps, placed at `position` from its parent's centre.
inline engine::Image* Box(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                          engine::Color colour) {
    auto* image = UIChild(parent, name, size, position)->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// A text's size and its lines to the left.
inline engine::Text* LeftAligned(engine::Text* text, float fontSize) { return UITextStyle(text, fontSize, engine::kTEXT_ALIGNMENT::Left); }

// `object`, hidden until its screen shows it.
inline engine::SceneObject* Hidden(engine::SceneObject* object) {
    object->SetActive(false);
    return object;
}

// A rect child of `parent`, of no size unless given one.
inline engine::SceneObject* Node(engine::Transform* parent, const char* name, engine::Vector2 size = {}, engine::Vector2 position = {}) {
    return UIChild(parent, name, size, position);
}

// A clip fading the alpha of the object at `path` (the clip's own when empty) from `from` to `to`,
// raising `event` at its end when there is one.
inline std::shared_ptr<engine::AnimationClip> FadeClip(const std::string& name, float seconds, float from, float to,
                                                       const std::string& path = "", const char* event = nullptr) {
    auto clip = engine::AnimationClip::Create(name, seconds, engine::kWRAP_MODE::Once);
    clip->SetCurve(path, "m_Alpha", engine::AnimationCurve::Linear(0, from, seconds, to));
    if (event) clip->AddEvent(engine::AnimationEvent(seconds, event));
    return clip;
}

// A fade of `on` to the alpha `to`, played by its screen.
inline engine::TweenAnimation* FadeTween(engine::SceneObject& on, float to, float seconds) {
    auto* tween = on.AddComponent<engine::TweenAnimation>();
    tween->m_AnimationType = engine::kTWEEN_ANIMATION_TYPE::Fade;
    tween->m_EndValueFloat = to;
    tween->m_Duration = seconds;
    tween->m_AutoGenerate = false;
    tween->m_AutoPlay = false;
    return tween;
}

// A touch handler that reaches `target` only while it lives.
template <typename T, typename F>
std::function<void()> Call(T& target, F action) {
    engine::Ref<T> self(&target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

// A dark button calling `action` on `owner` while the owner lives, with an optional caption.
template <typename S, typename F>
engine::SceneObject* Tap(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, S* owner, F action,
                         const std::string& caption = {}) {
    engine::SceneObject* button = UIButtonChild(parent, name, size, position, Call(*owner, action));
    button->GetComponent<engine::Image>()->SetColor(UIPalette::kTAB_OFF);
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 24, engine::kTEXT_ALIGNMENT::Center, caption);
    return button;
}

} // namespace templatebricks
