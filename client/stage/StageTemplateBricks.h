/*
 * Makes a near-white caption that lets touches through to the widget behind it. The colour is set
 * after UITextStyle so that it has the last word over whatever the style put there.
 */
#pragma once
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Text.h"

// A light caption placed by anchor, for the stage screens' small widgets.
inline engine::Text* StageCaption(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 size,
                                  engine::Vector2 position, float fontSize,
                                  engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center) {
    auto* text = UIPlace(UIChild(parent, name, {}), anchor, size, position)->AddComponent<engine::Text>();
    UITextStyle(text, fontSize, alignment);
    text->SetColor({0.95f, 0.95f, 0.97f, 1});
    text->SetRaycastTarget(false);
    return text;
}
