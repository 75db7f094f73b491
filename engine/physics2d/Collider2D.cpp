/*
 * Answers point, ray and bounds queries for a box placed by its transform, which may turn or skew
 * it. The queries start from WorldCorners, worked out anew on each call, so they follow the
 * transform as it is then. OverlapPoint and IntersectRay turn world points into box coordinates
 * that run from 0 to 1 along two edges.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    // One NaN or infinite part rejects the whole size; negative parts lose their sign.
    if (std::isfinite(size.x) && std::isfinite(size.y)) m_Size = {std::fabs(size.x), std::fabs(size.y)};
}

// The order matters to the queries: c[3] - c[0] is the box's x edge and c[1] - c[0] its y edge.
std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
    Transform* t = GetTransform();
    Vector2 o = Offset();
    Vector2 h = m_Size * 0.5f;
    auto at = [&](float x, float y) { return static_cast<Vector2>(t->TransformPoint({o.x + x, o.y + y, 0})); };
    return {at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    // The box is the parallelogram c0 + u * (c3 - c0) + v * (c1 - c0), u and v in [0, 1].
    auto c = WorldCorners();
    Vector2 eu = c[3] - c[0];
    Vector2 ev = c[1] - c[0];
    Vector2 d = p - c[0];
    float det = eu.x * ev.y - eu.y * ev.x;
    constexpr float kEPS = 1e-5f;
    if (std::fabs(det) < 1e-12f) {
        // Flattened to a segment or a point: on it or not.
        Vector2 axis = eu.Magnitude() >= ev.Magnitude() ? eu : ev;
        float len2 = axis.x * axis.x + axis.y * axis.y;
        if (len2 < 1e-12f) return d.Magnitude() <= kEPS;
        // Position along the longer edge, 0 to 1 on the segment; `off` is what remains sideways.
        float s = (d.x * axis.x + d.y * axis.y) / len2;
        Vector2 off = d - axis * s;
        return s >= -kEPS && s <= 1 + kEPS && off.Magnitude() <= kEPS * std::sqrt(len2) + kEPS;
    }
    // Cramer's rule: edges (2, 0) and (0, 1) with d (1, 0.5) give det 2, u 0.5 and v 0.5, which is
    // inside.
    float u = (d.x * ev.y - d.y * ev.x) / det;
    float v = (eu.x * d.y - eu.y * d.x) / det;
    return u >= -kEPS && u <= 1 + kEPS && v >= -kEPS && v <= 1 + kEPS;
}

bool BoxCollider2D::IntersectRay(Vector2 origin, Vector2 dir, float maxDistance, float& distance,
                                 Vector2& normal) const {
    if (OverlapPoint(origin)) {
        distance = 0;
        normal = -dir;
        return true;
    }
    auto c = WorldCorners();
    Vector2 axes[2] = {c[3] - c[0], c[1] - c[0]};
    float det = axes[0].x * axes[1].y - axes[0].y * axes[1].x;
    if (std::fabs(det) < 1e-12f) return false;
    // Box coordinates (u, v) of a point, both in [0, 1] inside.
    auto toBox = [&](Vector2 w) {
        return Vector2{(w.x * axes[1].y - w.y * axes[1].x) / det, (axes[0].x * w.y - axes[0].y * w.x) / det};
    };
    Vector2 start = toBox(origin - c[0]);
    Vector2 step = toBox(dir);
    // Clips the ray to the span where both coordinates are within 0 to 1. Distances count in
    // lengths of dir.
    float tMin = 0, tMax = maxDistance;
    int enterAxis = -1;
    bool enterFar = false;
    for (int axis = 0; axis < 2; ++axis) {
        float s = axis == 0 ? start.x : start.y;
        float d = axis == 0 ? step.x : step.y;
        // The ray runs parallel to this pair of edges, so it misses unless it starts between them.
        if (std::fabs(d) < 1e-12f) {
            if (s < 0 || s > 1) return false;
            continue;
        }
        // From u -1 with step 0.5 the ray enters at 2 and leaves at 4. A negative step reverses
        // the two, so it enters at the far side.
        float t0 = (0 - s) / d, t1 = (1 - s) / d;
        bool farSide = t1 < t0;
        if (farSide) std::swap(t0, t1);
        if (t0 > tMin) {
            tMin = t0;
            enterAxis = axis;
            enterFar = farSide;
        }
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (enterAxis < 0) return false;
    // Outward normal of the edge crossed: perpendicular to the other axis, away from the box.
    Vector2 edge = axes[1 - enterAxis];
    Vector2 n{edge.y, -edge.x};
    float len = n.Magnitude();
    if (len < 1e-12f) return false;
    n = n / len;
    float facing = n.x * axes[enterAxis].x + n.y * axes[enterAxis].y;
    // The normal should point along the axis when entering at the far side and against it at the
    // near side.
    if ((facing > 0) != enterFar) n = -n;
    distance = tMin;
    normal = n;
    return true;
}

// The upright rectangle around the corners, larger than a turned box: a square of side 2 at 45
// degrees gives about 2.83.
Rect BoxCollider2D::Bounds() const {
    auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
