#pragma once
#include <initializer_list>
#include <memory>

#include "client/foundation/ui/ScreenTemplate.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"

// Bricks the built-in templates are laid out with, beside UIChild: one call per widget.

// A rect stretched over its parent, inset by the two offsets.
inline void UIStretch(engine::Transform* t, engine::Vector2 offsetMin = {}, engine::Vector2 offsetMax = {}) {
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 0.5f});
    t->SetOffsetMin(offsetMin);
    t->SetOffsetMax(offsetMax);
}

// A child held at a corner or edge of its parent: anchor and pivot both at `corner`.
inline engine::SceneObject* UIPinned(engine::Transform* parent, const char* name, engine::Vector2 corner,
                                     engine::Vector2 size, engine::Vector2 position) {
    engine::SceneObject* obj = UIChild(parent, name, size, position);
    obj->GetTransform()->SetAnchorMin(corner);
    obj->GetTransform()->SetAnchorMax(corner);
    obj->GetTransform()->SetPivot(corner);
    return obj;
}

// The clips of a template object, none playing by itself.
inline engine::Animation* UIClips(engine::SceneObject& obj,
                                  std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips) {
    auto* animation = obj.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    for (const auto& clip : clips) animation->AddClip(clip);
    return animation;
}
