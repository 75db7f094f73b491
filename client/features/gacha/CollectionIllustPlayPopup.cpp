/*
 * Fits an image into a box by resizing its transform, using the smaller of the two axis ratios.
 */
#include "client/features/gacha/CollectionIllustPlayPopup.h"

#include <algorithm>

#include "engine/assets/AssetTypes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

void CollectionIllustPlayPopup::MakeMaxSize(engine::Image* image, engine::Vector2 maxSize) {
    if (!image || !image->GetSprite()) return;
    const engine::Sprite& sprite = *image->GetSprite();
    if (sprite.Width() <= 0 || sprite.Height() <= 0) return;
    const float width = static_cast<float>(sprite.Width());
    const float height = static_cast<float>(sprite.Height());
    // A 2000 x 1000 sprite in a 1000 x 800 box gives min(0.5, 0.8) = 0.5, so 1000 x 500; a small
    // sprite is scaled up the same way.
    const float ratio = std::min(maxSize.x / width, maxSize.y / height);
    image->GetTransform()->SetSizeDelta({width * ratio, height * ratio});
}
