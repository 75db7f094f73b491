#pragma once
#include "engine/scene/Transform.h"

enum class AnchorPresets {
    TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5, BottomLeft = 6,
    BottonCenter = 7, BottomRight = 8, BottomStretch = 9, VertStretchLeft = 10, VertStretchRight = 11,
    VertStretchCenter = 12, HorStretchTop = 13, HorStretchMiddle = 14, HorStretchBottom = 15, StretchAll = 16
};

class RectTransformExtensions {
public:
    // At the parent's origin, unscaled and unturned.
    static void Reset(engine::Transform& rectTransform);
    // Moves the rectangle to the offsets and snaps its anchors to the preset;
    // pivot and size stay. BottomStretch leaves the anchors as they are.
    static void SetAnchor(engine::Transform& source, AnchorPresets allign, float offsetX = 0, float offsetY = 0);
};
