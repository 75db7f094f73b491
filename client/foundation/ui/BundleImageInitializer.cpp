/*
 * On Awake hands the image to SpriteManager; with no image it returns early and stays enabled.
 */
#include "client/foundation/ui/BundleImageInitializer.h"

void BundleImageInitializer::Awake() {
    engine::Image* image = m_Image.Get();
    if (!image) return;
    SpriteManager::Instance()->UpdateSprite(image, m_SpriteAtlas, m_SpriteName);
    DisposeObject();
}
