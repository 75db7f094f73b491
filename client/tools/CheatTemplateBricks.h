/*
 * Small builders that put captions, buttons, input fields and scrolling lists under a parent
 * transform, on top of the shared template helpers. Caption underlies the others that show text:
 * Button and Input call it for their labels, so text setup goes through one path. Each function
 * returns the object or component a caller is likely to wire up next, and the parent passed in
 * must already exist.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

// The bricks the developer console's templates are laid out with.
namespace cheattemplate {

inline engine::Text* Caption(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                             const std::string& text, float fontSize,
                             engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center) {
    return templatebricks::Label(parent, name, size, position, fontSize, alignment, text);
}

// The tap handler is moved into the button. The colour is set on an Image that UIButtonChild must
// have put on the same object, since the result is used without a null check.
inline engine::SceneObject* Button(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                                   const std::string& text, std::function<void()> tap, engine::Color colour = UIPalette::kBUTTON_GREY) {
    engine::SceneObject* button = UIButtonChild(parent, name, size, position, std::move(tap));
    button->GetComponent<engine::Image>()->SetColor(colour);
    // The label is inset by 12 in width and 8 in height, so a 200 by 60 button gets a 188 by 52
    // caption, centred by the empty position.
    Caption(button->GetTransform(), "Label", {size.x - 12, size.y - 8}, {}, text, 26);
    return button;
}

// A text field with its placeholder two points smaller than its text.
inline engine::InputField* Input(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                                 const std::string& hint, float fontSize) {
    engine::SceneObject* field = UIChild(parent, name, size, position);
    auto* image = field->AddComponent<engine::Image>();
    image->SetColor({0.9f, 0.9f, 0.92f, 1});
    auto* input = field->AddComponent<engine::InputField>();
    // The image is added before the input so that it can be handed over as the input's target
    // graphic.
    input->SetTargetGraphic(engine::Ref<engine::Graphic>(image));
    auto* text = Caption(field->GetTransform(), "Text", {size.x - 24, size.y - 8}, {}, "", fontSize, engine::kTEXT_ALIGNMENT::Left);
    text->SetColor(UIPalette::kINK_DARK);
    input->SetTextComponent(text);
    // Same box and alignment as the text, so the hint sits where typed characters will appear; a
    // field of size 28 shows its hint at 26.
    auto* placeholder =
        Caption(field->GetTransform(), "Placeholder", {size.x - 24, size.y - 8}, {}, hint, fontSize - 2, engine::kTEXT_ALIGNMENT::Left);
    placeholder->SetColor({0.45f, 0.45f, 0.5f, 1});
    input->SetPlaceholder(placeholder);
    return input;
}

// A masked scrolling list named `name`, one way or the other.
inline engine::RecyclingScrollList* List(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                                         bool horizontal) {
    engine::SceneObject* view = UIChild(parent, name, size, position);
    view->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.25f});
    // The mask sits on the view and the content below it, so rows that scroll past the view's edge
    // are clipped.
    view->AddComponent<engine::Mask>();
    auto* list = view->AddComponent<engine::RecyclingScrollList>();
    // Exactly one axis is switched on, because the vertical flag is the negation of the horizontal
    // one.
    list->SetHorizontal(horizontal);
    list->SetVertical(!horizontal);
    list->SetContent(UIChild(view->GetTransform(), "Content", {})->GetTransform());
    return list;
}

} // namespace cheattemplate
