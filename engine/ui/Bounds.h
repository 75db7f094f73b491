#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: a centre and half its size on each axis.
struct Bounds {
    Vector3 Center;
    Vector3 Extents;
    Vector3 Size() const { return Extents * 2.0f; }
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    bool Contains(Vector3 p) const {
        Vector3 a = Min(), b = Max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    static Bounds FromMinMax(Vector3 mn, Vector3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace engine
