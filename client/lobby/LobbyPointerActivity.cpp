/*
 * Tells whether a press is on UI while a Selectable is the selected object.
 */
#include "client/lobby/LobbyPointerActivity.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

bool IsPointerUIActivityThisFrame() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    engine::SceneObject* selected = events->CurrentSelectedGameObject();
    if (!selected) return false;
    // Touches count in each frame they last, a mouse press just in the frame it goes down.
    if (!engine::Input::GetMouseButtonDown(0) && engine::Input::TouchCount() == 0) return false;
    if (!events->IsPointerOverGameObject()) return false;
    return selected->GetComponent<engine::Selectable>() != nullptr;
}
