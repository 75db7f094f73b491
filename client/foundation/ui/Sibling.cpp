/*
 * Applies the sibling index at start and again on every update.
 */
#include "client/foundation/ui/Sibling.h"

void Sibling::Start() {
    rectTransform = GetTransform();
    rectTransform->SetSiblingIndex(index);
}

void Sibling::Update() {
    if (auto* t = rectTransform.Get()) t->SetSiblingIndex(index);
}
