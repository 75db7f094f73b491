#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Transform;

// Conversions between world points, screen pixels and rectangles. A null
// camera means screen-space overlay, where world space is screen pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 world);
    // The point where the screen ray meets the rectangle's plane, in world
    // space; false when the ray runs parallel to the plane or the rectangle is missing.
    static bool ScreenPointToWorldPointInRectangle(const Transform* rect, Vector2 screen, Camera* camera, Vector3& world);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screen, Camera* camera, Vector2& local);
    // Padding grows the rectangle: left, bottom, right, top.
    static bool RectangleContainsScreenPoint(const Transform* rect, Vector2 screen, Camera* camera, Vector4 padding = {});

    // The world point at the given distance in front of the camera under a screen point.
    static bool ScreenPointToCameraPlane(Camera* camera, Vector2 screen, float distance, Vector3& world);
    // World units covered by one screen pixel at the given distance from the camera.
    static float CameraUnitsPerPixel(Camera* camera, float distance);
};

} // namespace engine
