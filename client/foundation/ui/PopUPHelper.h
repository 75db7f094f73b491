#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class PopUPHelper {
public:
    // Moves the tooltip onto the popup canvas, centred on it. The callers place
    // the visible box inside the tooltip next to the anchor themselves; the
    // anchor's screen point only decides whether the move happens.
    // `pixelOffset` does not change the placement.
    static void CenterTooltipOn(engine::Transform* anchor, engine::Transform* tooltip, engine::Vector2 pixelOffset);
};
