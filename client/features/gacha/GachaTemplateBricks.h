#pragma once
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Text.h"

// The captions the gacha's template files are laid out with.
namespace gachatemplate {

// A caption that takes no taps.
inline engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float fontSize,
                           engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center) {
    auto* text = UIChild(parent, name, size, at)->AddComponent<engine::Text>();
    UITextStyle(text, fontSize, alignment);
    text->SetRaycastTarget(false);
    return text;
}

// A button's dark caption, the text of `textId`, inset in the button.
inline engine::Text* ButtonLabel(engine::SceneObject* button, int textId, float fontSize) {
    engine::Vector2 size = button->GetTransform()->SizeDelta();
    engine::Text* text = Label(button->GetTransform(), "Text", {size.x - 16, size.y - 8}, {}, fontSize);
    text->SetText(TextManager::Instance()->GetBundleText(textId));
    text->SetColor({0.1f, 0.1f, 0.12f, 1});
    return text;
}

} // namespace gachatemplate
