/*
 * Moves a content rectangle relative to a viewport, measuring both in the viewport's local space.
 * Drags, wheel steps, the glide and normalised positions each work out a target position and hand
 * it to one setter, which tells subclasses and listeners. A single offset calculation yields the
 * correction that brings the content back to its bounds, and the movement type decides how it is
 * applied. While a drag runs, the late update samples the velocity; after release it uses that
 * velocity to glide or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinAt(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float MaxAt(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float SizeAt(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// Dampens a pull past the edge: 100 units in a view of 200 show as about 43. The result keeps the
// sign of the pull and approaches the view size without reaching it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}
} // namespace

Transform* ScrollRect::Viewport() const {
    if (Transform* v = m_Viewport.Get()) return v;
    return GetTransform();
}

// A null result, for an overlay canvas or no canvas, makes the conversions take world space as
// screen pixels.
Camera* ScrollRect::EventCamera() const {
    Canvas* c = GetComponentInParent<Canvas>();
    if (!c) return nullptr;
    Canvas* root = c->RootCanvas();
    return root->RenderMode() == kRENDER_MODE::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}

void ScrollRect::OnEnable() {
    // Forgets the previous position, so the first late update after enabling takes no velocity
    // from a move made while disabled.
    m_HasPrev = false;
    m_Dragging = false;
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = {};
}

Rect ScrollRect::ViewBounds() const { return Viewport()->GetRect(); }

Rect ScrollRect::ContentBounds() const {
    Transform* content = m_Content.Get();
    if (!content) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Transform* viewport = Viewport();
    // The box starts inverted, so the first corner sets all four sides. Using all corners also
    // covers a rotated or scaled content.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3& c : corners) {
        Vector3 p = viewport->InverseTransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // A content smaller than the view is treated as the view's size, placed by its pivot.
    Rect view = ViewBounds();
    Vector2 pivot = content->Pivot();
    float w = x1 - x0, h = y1 - y0;
    // A content of 100 in a view of 300 with pivot 0.5 is widened by 200 and its left edge moves
    // 100 to the left; with pivot 0 the edge stays.
    if (w < view.width) {
        float diff = view.width - w;
        x0 -= diff * pivot.x;
        w = view.width;
    }
    if (h < view.height) {
        float diff = view.height - h;
        y0 -= diff * pivot.y;
        h = view.height;
    }
    return {x0, y0, w, h};
}

Vector2 ScrollRect::ContentPosition() const {
    Transform* content = m_Content.Get();
    return content ? content->AnchoredPosition() : Vector2{};
}

// An axis that is switched off keeps its current value, and an unchanged position raises no event.
// OnContentMoved runs before the event, so listeners find subclasses already up to date.
void ScrollRect::SetContentPosition(Vector2 p) {
    Transform* content = m_Content.Get();
    if (!content) return;
    Vector2 cur = content->AnchoredPosition();
    if (!m_Horizontal) p.x = cur.x;
    if (!m_Vertical) p.y = cur.y;
    if (p == cur) return;
    content->SetAnchoredPosition(p);
    OnContentMoved();
    m_OnValueChanged.Invoke(NormalizedPosition());
}

float ScrollRect::NormalizedPositionOnAxis(int axis) const {
    if (!m_Content) return 0;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    float hidden = SizeAt(content, axis) - SizeAt(view, axis);
    // With nothing to scroll the division would be by about zero, so the answer is just one end or
    // the other.
    if (hidden <= 0.0001f) return MinAt(view, axis) > MinAt(content, axis) ? 1.0f : 0.0f;
    // A content of 800 starting at -200 in a view of 300 starting at 0 hides 500 and gives 200 /
    // 500 = 0.4.
    return (MinAt(view, axis) - MinAt(content, axis)) / hidden;
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    if (!m_Content) return;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    float hidden = SizeAt(content, axis) - SizeAt(view, axis);
    // Inverts the formula of NormalizedPositionOnAxis to find where the content's lower edge must
    // lie.
    float targetMin = MinAt(view, axis) - value * hidden;
    Vector2 pos = ContentPosition();
    float move = targetMin - MinAt(content, axis);
    if (std::fabs(move) < 0.01f) return;
    At(pos, axis) += move;
    bool h = m_Horizontal, v = m_Vertical;
    // SetContentPosition holds back a disabled axis, so both are enabled for this call to let code
    // scroll an axis that users cannot.
    m_Horizontal = m_Vertical = true;
    SetContentPosition(pos);
    m_Horizontal = h;
    m_Vertical = v;
    At(m_Velocity, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPositionOnAxis(p.x, 0);
    SetNormalizedPositionOnAxis(p.y, 1);
}

// The result is the correction to add to the moved position, zero if no edge is exposed. With a
// view of 0 to 300 and a content of -500 to 300, a delta of -50 puts the upper edge at 250 and
// yields +50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_Movement == kMOVEMENT_TYPE::Unrestricted || !m_Content) return offset;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !m_Horizontal) || (axis == 1 && !m_Vertical)) continue;
        float mn = MinAt(content, axis) + At(delta, axis);
        float mx = MaxAt(content, axis) + At(delta, axis);
        if (mn > MinAt(view, axis))
            At(offset, axis) = MinAt(view, axis) - mn;
        else if (mx < MaxAt(view, axis))
            At(offset, axis) = MaxAt(view, axis) - mx;
    }
    return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.Button != 0 || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.Position, EventCamera(), local))
        return;
    // Pointer and content start positions are kept for the whole drag; each move is measured from
    // them.
    m_PointerStartLocal = local;
    m_ContentStartPosition = ContentPosition();
    m_Velocity = {};
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || eventData.Button != 0 || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.Position, EventCamera(), local))
        return;
    // Computed from the start of the drag rather than added up per event, so movement lost at an
    // edge does not shift the content under the pointer.
    Vector2 pos = m_ContentStartPosition + (local - m_PointerStartLocal);
    Vector2 offset = CalculateOffset(pos - ContentPosition());
    // The full correction puts the content back on its edge; elastic movement then gives part of
    // the overshoot back. A pull 100 past the edge of a view of 200 ends about 43 beyond it.
    pos += offset;
    if (m_Movement == kMOVEMENT_TYPE::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled()) return;
    Vector2 delta = eventData.ScrollDelta;
    delta.y *= -1; // wheel up shows what is above
    if (m_Vertical && !m_Horizontal) {
        // With one axis enabled the stronger wheel component drives it, so a sideways wheel still
        // scrolls a vertical view.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 pos = ContentPosition() + delta * m_ScrollSensitivity;
    // Elastic content may overshoot here, as the late update pulls it back.
    if (m_Movement == kMOVEMENT_TYPE::Clamped) pos += CalculateOffset(pos - ContentPosition());
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    if (!m_Content) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!m_Dragging && (offset.x != 0 || offset.y != 0 || m_Velocity.x != 0 || m_Velocity.y != 0)) {
        Vector2 pos = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(m_Velocity, axis);
            if (m_Movement == kMOVEMENT_TYPE::Elastic && At(offset, axis) != 0) {
                // The target is the current position plus the correction, so the content eases
                // back to its edge.
                At(pos, axis) = engine::SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), v, m_Elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (m_Inertia) {
                // The power of dt makes the decay independent of the frame rate: at rate 0.135 a
                // velocity of 1000 is 135 after one second.
                v *= std::pow(m_Deceleration, dt);
                // Slow remainders are cut to zero, which lets the glide end instead of decaying
                // for ever.
                if (std::fabs(v) < 1) v = 0;
                At(pos, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // The glide may have carried the content past an edge, so clamped movement corrects it
        // before it is applied.
        if (m_Movement == kMOVEMENT_TYPE::Clamped) {
            Vector2 off = CalculateOffset(pos - ContentPosition());
            pos += off;
        }
        SetContentPosition(pos);
    }
    if (m_Dragging && m_Inertia && dt > 0 && m_HasPrev) {
        Vector2 newVelocity = (ContentPosition() - m_PrevPosition) / dt;
        // Blends towards the newest speed to even out jerky input: a frame of 0.02 s takes 20
        // percent of it, one of 0.1 s or longer takes all. This is the velocity left for the glide
        // after release.
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Recorded in every pass with a content, dragging or not, so the first sample of a drag is
    // measured against the preceding late update.
    m_PrevPosition = ContentPosition();
    m_HasPrev = true;
}

} // namespace engine
