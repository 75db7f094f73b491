#pragma once
#include <functional>
#include <string>

#include "client/foundation/ui/TemplateLayout.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Bricks the screens' template files share.
namespace templatebricks {

// A coloured picture that takes no taps, pinned at `corner` of its parent.
inline engine::Image* Picture(engine::Transform* parent, const char* name, engine::Vector2 corner, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour) {
    auto* image = UIPinned(parent, name, corner, size, position)->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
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

// A touch handler that reaches `target` only while it lives.
template <typename T, typename F>
std::function<void()> Call(T& target, F action) {
    engine::Ref<T> self(&target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

} // namespace templatebricks
