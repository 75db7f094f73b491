/*
 * Looks sprites up by atlas kind and name and puts them on images, loading an atlas through
 * ResourceManager on its first use and answering later lookups from the map.
 */
#include "client/net/SpriteManager.h"

#include "client/net/ResourceManager.h"
#include "engine/ui/Image.h"
#include "platform/Format.h"

void SpriteManager::SetSpritePath() { kBUNDLE_ATLAS_PATH_FORMAT = "Atlas/{0}"; }

std::shared_ptr<engine::Sprite> SpriteManager::LoadSpriteFromAtlas(kSPRITE sprite, const std::string& spriteName) {
    auto it = m_DictSprites.find(sprite);
    // A null entry counts as not loaded, so it is tried again.
    if (it == m_DictSprites.end() || !it->second) {
        std::string path = platform::Format(kBUNDLE_ATLAS_PATH_FORMAT, {EnumToString(sprite)});
        auto atlas = ResourceManager::Instance()->LoadBundle<engine::SpriteAtlas>(kBUNDLE::Atlas, path, ".spriteatlas");
        // A failed load stores nothing, so the next lookup asks ResourceManager again.
        if (!atlas) return nullptr;
        it = m_DictSprites.insert_or_assign(sprite, std::move(atlas)).first;
    }
    return it->second->GetSprite(spriteName);
}

void SpriteManager::UpdateSprite(engine::Image* image, kSPRITE sprite, const std::string& spriteName) {
    if (!image) return;
    auto found = LoadSpriteFromAtlas(sprite, spriteName);
    if (!found) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(std::move(found));
}
