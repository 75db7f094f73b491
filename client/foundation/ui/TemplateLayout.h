#pragma once
#include <initializer_list>
#include <memory>

#include "client/foundation/ui/ScreenTemplate.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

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

// Where a rect is held in its parent, anchor and pivot together: the corners and edges
// and the centre, so that a layout reads as one line per widget.
namespace UIAnchor {
inline constexpr engine::Vector2 kCENTER{0.5f, 0.5f};
inline constexpr engine::Vector2 kTOP{0.5f, 1};
inline constexpr engine::Vector2 kBOTTOM{0.5f, 0};
inline constexpr engine::Vector2 kLEFT{0, 0.5f};
inline constexpr engine::Vector2 kRIGHT{1, 0.5f};
inline constexpr engine::Vector2 kTOP_LEFT{0, 1};
inline constexpr engine::Vector2 kTOP_RIGHT{1, 1};
inline constexpr engine::Vector2 kBOTTOM_LEFT{0, 0};
inline constexpr engine::Vector2 kBOTTOM_RIGHT{1, 0};
} // namespace UIAnchor

// Places a rect already made: anchor and pivot at `anchor`, its size, its offset from the anchor.
inline engine::SceneObject* UIPlace(engine::SceneObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                                    engine::Vector2 position = {}) {
    engine::Transform* t = obj->GetTransform();
    t->SetIsRect(true);
    t->SetAnchorMin(anchor);
    t->SetAnchorMax(anchor);
    t->SetPivot(anchor);
    t->SetSizeDelta(size);
    t->SetAnchoredPosition(position);
    return obj;
}

// A text's look in its box: the size its sample texts fit at, where the lines sit, whether they wrap.
inline engine::Text* UITextStyle(engine::Text* text, float fontSize,
                                 engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center, bool wrap = true) {
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetEnableWordWrapping(wrap);
    return text;
}

// A plain colour over the whole of `object`'s parent; it takes taps only when `raycast`.
inline engine::Image* UIFill(engine::SceneObject* object, engine::Color colour, bool raycast = false) {
    UIStretch(object->GetTransform());
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// A popup's frame behind its content: a dark panel over its whole rect, first of its
// children so that everything else draws above it; it keeps taps off the screen below.
inline engine::Image* UIPopupFrame(engine::Transform* popup) {
    engine::SceneObject* frame = engine::SceneObject::CreateUI("Frame", popup);
    UIStretch(frame->GetTransform());
    auto* image = frame->AddComponent<engine::Image>();
    image->SetColor({0.16f, 0.18f, 0.22f, 0.96f});
    return image;
}

// The clips of a template object, none playing by itself.
inline engine::Animation* UIClips(engine::SceneObject& obj,
                                  std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips) {
    auto* animation = obj.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    for (const auto& clip : clips) animation->AddClip(clip);
    return animation;
}

// A column of cells that scrolls up and down inside `view`: a clear hit area, clipped
// when `masked`, and a content box across the view's width that grows with its cells.
inline engine::ScrollRect* UIScrollColumn(engine::SceneObject& view, float spacing,
                                          engine::kTEXT_ANCHOR alignment = engine::kTEXT_ANCHOR::UpperCenter,
                                          bool masked = false) {
    view.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    if (masked) view.AddComponent<engine::Mask>();
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    engine::SceneObject* content = UIChild(view.GetTransform(), "Content", {0, 0});
    engine::Transform* c = content->GetTransform();
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 0});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildAlignment(alignment);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::kFIT_MODE::PreferredSize);
    scroll->SetContent(c);
    return scroll;
}

// A row of cells that scrolls sideways inside `view`: a clear hit area and a content
// box of `contentSize` laying its cells out `spacing` apart at their own sizes.
inline engine::ScrollRect* UIScrollRow(engine::SceneObject& view, float spacing, engine::Vector2 contentSize,
                                       engine::kTEXT_ANCHOR alignment = engine::kTEXT_ANCHOR::MiddleCenter) {
    view.AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    engine::SceneObject* content = engine::SceneObject::CreateUI("Content", view.GetTransform());
    content->GetTransform()->SetSizeDelta(contentSize);
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildAlignment(alignment);
    auto* scroll = view.AddComponent<engine::ScrollRect>();
    scroll->SetContent(content->GetTransform());
    scroll->SetVertical(false);
    return scroll;
}
