/*
 * Turns each frame's mouse state into the scale and position of one view transform. Initialize has
 * to run once the view stands at its starting place, because both ResetCamera and the zoom step
 * work from what it records. ControlView then handles reset, zoom and drag in that order, carrying
 * the press state and last pointer between frames.
 */
#include "client/tools/ViewController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace Brackwen::StageNodeTool {

void ViewController::Initialize() {
    if (engine::Transform* view = m_ViewCanvas.Get()) {
        m_DefaultCanvasSize = view->LocalScale();
        m_DefaultCanvasPos = view->LocalPosition();
    }
}

void ViewController::ResetCamera() {
    if (engine::Transform* view = m_ViewCanvas.Get()) {
        view->SetLocalScale(m_DefaultCanvasSize);
        view->SetLocalPosition(m_DefaultCanvasPos);
    }
}

void ViewController::ControlView(engine::Vector2 screenPointer, bool isPlaceMode) {
    engine::Transform* view = m_ViewCanvas.Get();
    if (!view) return;
    if (engine::Input::GetMouseButtonDown(2)) ResetCamera();
    if (const float wheel = engine::Input::MouseScrollDelta().y; wheel != 0) {
        const float s = view->LocalScale().z;
        // Relative to the starting scale, so that each notch feels the same at any zoom.
        const float base = m_DefaultCanvasSize.z != 0 ? m_DefaultCanvasSize.z : 1;
        // With a base of 0.8 and power 0.1, one notch takes 0.8 to 0.9 and 1.6 to 1.8, an eighth
        // more each time.
        const float scale = std::clamp(s + wheel * m_ZoomPower * (s / base), m_ZoomMin, m_ZoomMax);
        view->SetLocalScale({scale, scale, scale});
    }
    const engine::Vector3 pointer{screenPointer.x, screenPointer.y, 0};
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::EventSystem* events = engine::EventSystem::Current();
        // Decided at the press and kept until release, so a drag begun on a control never moves
        // the view, even after the pointer leaves it.
        m_IsFirstClickOverUI = events && events->IsPointerOverGameObject();
        m_MousePositionDelta = pointer;
    }
    if (engine::Input::GetMouseButton(0) && !m_IsFirstClickOverUI && !isPlaceMode) {
        view->SetLocalPosition(view->LocalPosition() + (pointer - m_MousePositionDelta) * (m_MovePower * engine::Time::DeltaTime()));
        // Moves the reference point along, so the next frame adds only its own movement.
        m_MousePositionDelta = pointer;
    }
    if (engine::Input::GetMouseButtonUp(0)) m_IsFirstClickOverUI = false;
}

} // namespace Brackwen::StageNodeTool
