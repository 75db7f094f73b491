/*
 * Each layout pass lets the base class fit the axis, then clamps the result; axis 0 is width and 1
 * is height.
 */
#include "client/foundation/ui/ContentSizeFitterEx.h"

#include <algorithm>

#include "engine/scene/Transform.h"

void ContentSizeFitterEx::SetLayoutHorizontal() {
    ContentSizeFitter::SetLayoutHorizontal();
    Limit(0);
}

void ContentSizeFitterEx::SetLayoutVertical() {
    ContentSizeFitter::SetLayoutVertical();
    Limit(1);
}

void ContentSizeFitterEx::Limit(int axis) {
    engine::Transform* rect = GetTransform();
    // Must be read after the base pass, as the clamp works on the fitted size: 2500 wide becomes
    // 1920 with the default range.
    float fitted = axis == 0 ? rect->RectWidth() : rect->RectHeight();
    float low = axis == 0 ? sizeMin.x : sizeMin.y;
    float high = axis == 0 ? sizeMax.x : sizeMax.y;
    // The minimum first, so a maximum below it wins.
    rect->SetSizeWithCurrentAnchors(axis, std::min(std::max(fitted, low), high));
}
