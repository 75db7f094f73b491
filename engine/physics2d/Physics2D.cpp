/*
 * Answers ray and point queries by testing the colliders of the scene walk one by one, with no
 * spatial index. The other queries all end up in RaycastAll: a point query is a ray with a zero
 * direction, and the single-result forms take the front of the sorted list. Input checks, layer
 * filtering and ordering therefore live in one place.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
bool InMask(const Collider2D* c, int mask) {
    int layer = c->GetSceneObject()->Layer();
    // The range check must come before the shift, which is undefined for a negative count or one
    // of 32 and more.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

float Depth(const Collider2D* c) { return c->GetTransform()->Position().z; }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    // Infinity is a valid distance, so only NaN and negative values are refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0) return hits;
    float length = direction.Magnitude();
    for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
        if (!InMask(c, layerMask)) continue;
        RaycastHit2D hit;
        if (length < 1e-12f) {
            if (!c->OverlapPoint(origin)) continue;
            hit = {c, origin, Vector2{}, 0};
        } else {
            // A unit direction makes d a world distance: (0, 5) becomes (0, 1).
            Vector2 dir = direction / length;
            float d = 0;
            Vector2 n;
            if (!c->IntersectRay(origin, dir, distance, d, n)) continue;
            hit = {c, origin + dir * d, n, d};
        }
        hits.push_back(hit);
    }
    // Point hits all have distance 0, so depth orders them; the stable sort keeps the walk's order
    // on a full tie.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        return Depth(a.Collider) < Depth(b.Collider);
    });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (const RaycastHit2D& hit : RaycastAll(point, Vector2{}, 0, layerMask)) out.push_back(hit.Collider);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
