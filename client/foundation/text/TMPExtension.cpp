/*
 * Looks up a text by id in the TextManager singleton and writes it into the given component. A
 * null component is passed over before the singleton is touched, while an id without a text writes
 * an empty string over what was shown.
 */
#include "client/foundation/text/TMPExtension.h"

#include "client/foundation/text/TextManager.h"

void TMPExtension::SetBundleText(engine::Text* text, int id) {
    if (text) text->SetText(TextManager::Instance()->GetBundleText(id));
}

void TMPExtension::SetBundleTextFormating(engine::Text* text, int id, std::initializer_list<platform::FormatArg> args) {
    if (text) text->SetText(TextManager::Instance()->GetBundleTextFormating(id, args));
}

void TMPExtension::SetLocalText(engine::Text* text, int id) {
    if (text) text->SetText(TextManager::Instance()->GetLocalText(id));
}

void TMPExtension::SetLocalTextFormating(engine::Text* text, int id, std::initializer_list<platform::FormatArg> args) {
    if (text) text->SetText(TextManager::Instance()->GetLocalTextFormating(id, args));
}
