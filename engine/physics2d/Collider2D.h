#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A 2D shape on the xy plane of its object's transform, for point and ray tests only: there are
// no contacts and no forces. Only enabled colliders on active objects take part.
class Collider2D : public Behaviour {
public:
    Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset) { m_Offset = offset; }
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

    // Whether the world point (its z ignored) lies inside or on the edge.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // The world-space box around the shape.
    virtual Rect Bounds() const = 0;
    // Where a ray from the origin along the unit direction first meets the shape within
    // maxDistance: its distance and the outward normal there. A ray starting inside meets it at
    // distance 0 with the normal against the direction.
    virtual bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                              Vector2& normal) const = 0;

private:
    Vector2 m_Offset;
    bool m_IsTrigger = false;
};

// A rectangle of the given size around the offset, in the object's local space; the object's
// position, rotation and scale (its parents' included) place it in the world, seen from the
// front (world z dropped). A zero size on an axis makes it a segment.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_Size; }
    // Negative sizes read as their size.
    void SetSize(Vector2 size);

    // Bottom-left, top-left, top-right, bottom-right, on the world xy plane.
    std::array<Vector2, 4> WorldCorners() const;
    bool OverlapPoint(Vector2 worldPoint) const override;
    Rect Bounds() const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
                      Vector2& normal) const override;

private:
    Vector2 m_Size{1, 1};
};

} // namespace engine
