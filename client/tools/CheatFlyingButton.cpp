/*
 * Moves the floating button with the pointer and brings it to rest against an edge of its canvas.
 * Start and a change of canvas size go through Measure, which places the button at once; the end
 * of a drag starts a slide from where it was dropped. Both ways meet in UpdatePosition, which asks
 * SnapToEdge for the target and stops a running slide first, so two movements never compete for
 * the position.
 */
#include "client/tools/CheatFlyingButton.h"

#include <algorithm>
#include <cmath>

#include "client/tools/CheatConsole.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

engine::Vector2 CanvasSize(const engine::Canvas* canvas) {
    if (!canvas) return {};
    const engine::Rect rect = canvas->GetSceneObject()->GetTransform()->GetRect();
    return {rect.width, rect.height};
}

} // namespace

// Works with distances from the left and bottom edges, then converts back to the canvas centre. On
// a 1280 by 720 canvas with a half size of 55, a button at (500, 100) is 140 from the right edge
// and 260 from the top, so it goes to the right edge and rests at (585, 100).
engine::Vector2 CheatFlyingButton::SnapToEdge(engine::Vector2 p, engine::Vector2 canvas, engine::Vector2 half) {
    const float w = canvas.x, h = canvas.y;
    const float left = w / 2 + p.x, right = w - left;
    const float bottom = h / 2 + p.y, top = h - bottom;
    // A canvas smaller than the button leaves it centred on that axis rather than past an edge.
    auto clamp = [](float v, float low, float high) { return low <= high ? std::clamp(v, low, high) : (low + high) / 2; };
    float x = 0, y = 0;
    // A tie between the two axes goes to the top or bottom edge.
    if (std::min(left, right) < std::min(bottom, top)) {
        x = left < right ? half.x : w - half.x;
        y = clamp(bottom, half.y, h - half.y);
    } else {
        y = bottom < top ? half.y : h - half.y;
        x = clamp(left, half.x, w - half.x);
    }
    return {x - w / 2, y - h / 2};
}

void CheatFlyingButton::Measure() {
    m_ButtonRectTransform = CacheTransform();
    m_CanvasSize = CanvasSize(m_Canvas.Get());
    const engine::Rect rect = m_ButtonRectTransform->GetRect();
    m_HalfSize = {rect.width / 2, rect.height / 2};
    const engine::Vector2 position = m_ButtonRectTransform->AnchoredPosition();
    // The exact centre stands for a button not placed yet: half the canvas width to the right is
    // the right edge itself, and the snap then pulls the button inside.
    if (position.x == 0 && position.y == 0) {
        m_NormalizedPosition = {0.5f, 0};
    } else {
        const float length = std::sqrt(position.x * position.x + position.y * position.y);
        m_NormalizedPosition = length <= 0.00001f ? engine::Vector2{} : engine::Vector2{position.x / length, position.y / length};
    }
    UpdatePosition(true);
}

void CheatFlyingButton::Start() { Measure(); }

void CheatFlyingButton::Update() {
    const engine::Vector2 size = CanvasSize(m_Canvas.Get());
    const float dx = size.x - m_CanvasSize.x, dy = size.y - m_CanvasSize.y;
    // Compares the squared change, so rounding noise in the size does not place the button anew
    // each frame.
    if (dx * dx + dy * dy >= 1e-10f) Measure();
}

void CheatFlyingButton::UpdatePosition(bool immediately) {
    engine::Transform* rect = m_ButtonRectTransform.Get();
    if (!rect) return;
    const engine::Vector2 canvas = m_CanvasSize;
    const engine::Vector2 p = immediately ? engine::Vector2{canvas.x * m_NormalizedPosition.x, canvas.y * m_NormalizedPosition.y}
                                          : rect->AnchoredPosition();
    const engine::Vector2 target = SnapToEdge(p, canvas, m_HalfSize);
    // An empty canvas would divide by zero, so the last fraction is kept.
    if (canvas.x > 0 && canvas.y > 0) m_NormalizedPosition = {target.x / canvas.x, target.y / canvas.y};
    StopSlide();
    if (immediately) rect->SetAnchoredPosition(target);
    else m_MoveToPosCoroutine = StartRoutine(MoveToPosAnimation(target));
}

// Moves in a straight line on unscaled time, so a paused game does not stop it. The clamp makes
// the last step land exactly on the target, and releasing the handle at the end makes IsSliding
// false.
engine::Routine CheatFlyingButton::MoveToPosAnimation(engine::Vector2 target) {
    engine::Transform* rect = m_ButtonRectTransform.Get();
    if (!rect) co_return;
    const engine::Vector2 start = rect->AnchoredPosition();
    float progress = 0;
    while (progress < 1) {
        co_await engine::NextFrame();
        progress += kSLIDE_SPEED * engine::Time::UnscaledDeltaTime();
        const float t = std::clamp(progress, 0.0f, 1.0f);
        rect->SetAnchoredPosition({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t});
    }
    m_MoveToPosCoroutine.reset();
}

void CheatFlyingButton::StopSlide() {
    if (!m_MoveToPosCoroutine) return;
    StopRoutine(m_MoveToPosCoroutine);
    m_MoveToPosCoroutine.reset();
}

void CheatFlyingButton::OnPointerClick(engine::PointerEventData&) {
    // A click that arrives before OnEndDrag belongs to the drag and must not open the panel.
    if (m_IsPopupBeingDragged) return;
    if (CheatConsole* console = CheatConsole::Instance()) console->UpdateCheatOpen(true);
}

void CheatFlyingButton::OnBeginDrag(engine::PointerEventData&) {
    m_IsPopupBeingDragged = true;
    // A slide left running would keep overwriting the dragged position.
    StopSlide();
}

void CheatFlyingButton::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform* rect = m_ButtonRectTransform.Get();
    if (!rect || !m_Canvas) return;
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(m_Canvas->GetSceneObject()->GetTransform(), eventData.Position,
                                                                         nullptr, local))
        rect->SetAnchoredPosition(local);
}

void CheatFlyingButton::OnEndDrag(engine::PointerEventData&) {
    m_IsPopupBeingDragged = false;
    UpdatePosition(false);
}
