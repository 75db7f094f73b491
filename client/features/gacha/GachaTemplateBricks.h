#pragma once
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "engine/ui/Text.h"

// The button caption the gacha's template files are laid out with.
namespace gachatemplate {

// A button's dark caption, the text of `textId`, inset in the button.
inline engine::Text* ButtonLabel(engine::SceneObject* button, int textId, float fontSize) {
    engine::Vector2 size = button->GetTransform()->SizeDelta();
    engine::Text* text = templatebricks::Label(button->GetTransform(), "Text", {size.x - 16, size.y - 8}, {}, fontSize);
    text->SetText(TextManager::Instance()->GetBundleText(textId));
    text->SetColor(UIPalette::kINK_DARK);
    return text;
}

} // namespace gachatemplate
