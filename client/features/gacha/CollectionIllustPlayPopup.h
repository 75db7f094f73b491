#pragma once
#include "engine/core/Math.h"

namespace engine {
class Image;
}

// The archive's full-screen illustration player. Here only its fitting rule.
class CollectionIllustPlayPopup {
public:
    // Sizes the image to its sprite's own size scaled to fit inside `maxSize`, aspect
    // kept. An image without a sprite, or a sprite without a size, is left as it is.
    static void MakeMaxSize(engine::Image* image, engine::Vector2 maxSize);
};
