/*
 * Turns pointer drags into movement of the target's anchored position. Starting a drag records
 * where the pointer and the target stood, each drag step places the target at that start plus the
 * pointer's whole travel, and release can start a coroutine that carries on with the last measured
 * velocity. Drag and glide write through the same clamp, and both rely on the begin handler having
 * reset the state first.
 */
#include "client/features/collection/UIPanController.h"

#include <algorithm>

#include "client/foundation/ui/CanvasManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

using engine::Vector2;

namespace {
engine::Camera* PressCamera(const engine::Canvas* canvas) {
    // An overlay canvas is drawn without a camera, so null is passed for it; the mode is read from
    // the root canvas, not a nested one.
    if (!canvas) return nullptr;
    const engine::Canvas* root = canvas->RootCanvas();
    return root->RenderMode() == engine::kRENDER_MODE::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}
} // namespace

bool UIPanController::ToCanvasLocal(const engine::PointerEventData& eventData, Vector2& local) const {
    const engine::Transform* rect = m_CanvasRectTrans.Get();
    if (!rect) return false;
    const engine::Canvas* canvas = rect->GetSceneObject()->GetComponent<engine::Canvas>();
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.Position, PressCamera(canvas), local);
}

Vector2 UIPanController::Clamp(Vector2 position) const {
    // The minimum wins over the maximum when the bounds cross.
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {clamp(position.x, m_MinPosition.x, m_MaxPosition.x), clamp(position.y, m_MinPosition.y, m_MaxPosition.y)};
}

void UIPanController::OnBeginDrag(engine::PointerEventData& eventData) {
    m_Velocity = {};
    m_CanvasRectTrans = nullptr;
    if (CanvasManager::HasInstance())
        if (engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)) m_CanvasRectTrans = canvas->GetTransform();
    if (m_InertiaCoroutine) {
        StopRoutine(m_InertiaCoroutine);
        m_InertiaCoroutine.reset();
    }
    Vector2 local;
    // OnDrag uses the same fallback to the raw screen position, so that the two points can be
    // subtracted in one space.
    m_DragStartPos = ToCanvasLocal(eventData, local) ? local : eventData.Position;
    if (engine::Transform* target = m_TargetToPan.Get()) m_StartPosition = target->AnchoredPosition();
}

void UIPanController::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform* target = m_TargetToPan.Get();
    if (!target) return;
    Vector2 local;
    const Vector2 point = ToCanvasLocal(eventData, local) ? local : eventData.Position;
    const Vector2 wanted = point - m_DragStartPos + m_StartPosition;
    // A drag within one frame has no time to measure a speed by.
    const float dt = engine::Time::DeltaTime();
    // Measured from the unclamped goal: 10 units in a 0.02 s frame give 500 per second, even when
    // a bound holds the target back.
    if (dt > 0) m_Velocity = (wanted - target->AnchoredPosition()) / dt;
    target->SetAnchoredPosition(Clamp(wanted));
}

void UIPanController::OnEndDrag(engine::PointerEventData&) {
    if (m_IsInertia) m_InertiaCoroutine = StartRoutine(ApplyInertia());
}

engine::Routine UIPanController::ApplyInertia() {
    while (true) {
        if (m_Velocity.Magnitude() <= 1) {
            m_Velocity = {};
            co_return;
        }
        const float dt = engine::Time::DeltaTime();
        if (engine::Transform* target = m_TargetToPan.Get()) target->SetAnchoredPosition(Clamp(target->AnchoredPosition() + m_Velocity * dt));
        // With a decay of 5 and a 0.02 s frame, a velocity of 100 drops to 90. Clamp01 keeps a
        // long frame from reversing the direction.
        m_Velocity = m_Velocity + (Vector2{} - m_Velocity) * engine::Clamp01(dt * m_InertiaDecay);
        co_await engine::NextFrame();
    }
}
