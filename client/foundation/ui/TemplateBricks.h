#pragma once
#include <functional>

#include "client/foundation/ui/TemplateLayout.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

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

// A touch handler that reaches `target` only while it lives.
template <typename T, typename F>
std::function<void()> Call(T& target, F action) {
    engine::Ref<T> self(&target);
    return [self, action] {
        if (T* t = self.Get()) action(*t);
    };
}

} // namespace templatebricks
