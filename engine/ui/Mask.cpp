/*
 * Limits raycasts to a rectangle, the whole one for Mask and one shrunk by padding for RectMask2D;
 * while disabled, both let every point pass.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetTransform(), screenPoint, eventCamera);
}

Rect RectMask2D::ClipRect() const {
    Rect r = GetTransform()->GetRect();
    // Width 100 with padding x 10 and z 20 starts 10 further in and is 70 wide; oversized padding
    // gives 0, not a negative size.
    return {r.x + m_Padding.x, r.y + m_Padding.y, std::max(0.0f, r.width - m_Padding.x - m_Padding.z),
            std::max(0.0f, r.height - m_Padding.y - m_Padding.w)};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetTransform(), screenPoint, eventCamera, local))
        return false;
    return ClipRect().Contains(local);
}

} // namespace engine
