#pragma once
#include <string>

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The two bricks the guide screen's templates are laid out with.
namespace guidetemplate {

// A caption that takes no taps.
inline engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize,
                           const std::string& text = {}) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// A dark button calling `action` on its owner while the owner lives, with an optional caption.
template <typename S, typename F>
engine::SceneObject* Tap(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, S* owner, F action,
                         const std::string& caption = {}) {
    engine::Ref<S> self(owner);
    engine::SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) action(*s);
    });
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    if (!caption.empty()) Label(button->GetTransform(), "Label", size, {}, 24, caption);
    return button;
}

} // namespace guidetemplate
