#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace sceneobjects {

// Shows or hides the object if it is still alive.
inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Writes the text if the label is still alive.
inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

} // namespace sceneobjects
