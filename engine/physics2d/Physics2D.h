#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vector2 Point;
    Vector2 Normal;
    float Distance = 0;
    explicit operator bool() const { return Collider != nullptr; }
};

// Point and ray queries over the enabled 2D colliders of active objects. Layer masks hold one
// bit per object layer. Among equal distances the collider nearest the viewer (smallest world
// z) wins, then scene order.
class Physics2D {
public:
    static constexpr int kALL_LAYERS = -1;

    // A zero direction tests the origin point alone (distance 0). A non-finite origin or
    // direction hits nothing.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = kALL_LAYERS);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = kALL_LAYERS);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kALL_LAYERS);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kALL_LAYERS);
};

} // namespace engine
