#pragma once
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

// Clips the maskable graphics below it to its rectangle; raycasts outside the
// rectangle miss what it clips.
class Mask : public Behaviour {
public:
    bool ShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool v) { m_ShowMaskGraphic = v; }
    // A disabled mask lets every point through.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const;

private:
    bool m_ShowMaskGraphic = true;
};

// A rectangular mask without a graphic; padding shrinks the clip rectangle
// (left, bottom, right, top) and softness feathers its edges in pixels.
class RectMask2D : public Behaviour {
public:
    Vector4 Padding() const { return m_Padding; }
    void SetPadding(Vector4 p) { m_Padding = p; }
    Vector2 Softness() const { return m_Softness; }
    void SetSoftness(Vector2 s) { m_Softness = {std::max(0.0f, s.x), std::max(0.0f, s.y)}; }
    // The clip rectangle in local space, padding applied.
    Rect ClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const;

private:
    Vector4 m_Padding;
    Vector2 m_Softness;
};

} // namespace engine
