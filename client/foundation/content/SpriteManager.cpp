/*
 * Finds sprites by atlas kind and name and puts them on images and world renderers. Lookups go
 * through a static atlas cache, which is filled from the Atlas pack on a miss and refilled when a
 * cached atlas was released. Sub-sprites and size fitting are passed to two installed hooks, so
 * this code does not depend on the layer that supplies them. SetSpritePath has to run before the
 * first lookup, because the path formats are empty until then.
 */
#include "client/foundation/content/SpriteManager.h"

#include <vector>

#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/core/InstalledHook.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "platform/Format.h"

namespace {
using SubSpriteLoad = std::shared_ptr<engine::Sprite>(kBUNDLE, const std::string&, const std::string&);
// Kept inside a function so that the hook is built on first use, whichever of the setter and the
// reader comes first.
InstalledHook<SubSpriteLoad>& SubSpriteLoaderHook() {
    static InstalledHook<SubSpriteLoad> hook("the sub-sprite loader");
    return hook;
}
InstalledHook<void(engine::Image*, int, bool)>& MaxSizeFitterHook() {
    static InstalledHook<void(engine::Image*, int, bool)> hook("the image size fitting");
    return hook;
}
} // namespace

void SpriteManager::SetSubSpriteLoader(SubSpriteLoader loader) { SubSpriteLoaderHook().Set(std::move(loader)); }
void SpriteManager::SetMaxSizeFitter(MaxSizeFitter fitter) { MaxSizeFitterHook().Set(std::move(fitter)); }

void SpriteManager::SetSpritePath() {
    kEMPTY_SPRITE_PATH = "Textures/Empty";
    kBUNDLE_ATLAS_PATH_FORMAT = "Atlas/{0}";
    kBUNDLE_ATLAS_PATH_FORMAT_LOCALIZED = "Atlas/{0}/{1}";
}

std::shared_ptr<engine::SpriteAtlas> SpriteManager::FetchAtlas(kSPRITE sprite, bool isLocalized) const {
    const std::string kind(EnumToString(sprite));
    // For kSPRITE::Item the plain path is "Atlas/Item" and the localized one "Atlas/Item/Item";
    // LoadBundle puts the pack prefix before it and the extension after it.
    const std::string path = isLocalized ? platform::Format(kBUNDLE_ATLAS_PATH_FORMAT_LOCALIZED, {kind, kind})
                                         : platform::Format(kBUNDLE_ATLAS_PATH_FORMAT, {kind});
    return ResourceManager::Instance()->LoadBundle<engine::SpriteAtlas>(kBUNDLE::Atlas, path, ".spriteatlas");
}

std::shared_ptr<engine::Sprite> SpriteManager::LoadSpriteFromAtlas(kSPRITE sprite, const std::string& spriteName, bool isLocalized) {
    auto it = kDICT_SPRITES.find(sprite);
    if (it == kDICT_SPRITES.end() || !it->second || it->second->IsReleased()) {
        auto atlas = FetchAtlas(sprite, isLocalized);
        // Nothing is stored on a failed fetch, so the next lookup tries the pack again.
        if (!atlas) return nullptr;
        // A plain insert would keep the released atlas already stored under this kind;
        // insert_or_assign replaces it.
        it = kDICT_SPRITES.insert_or_assign(sprite, std::move(atlas)).first;
    }
    return it->second->GetSprite(spriteName);
}

void SpriteManager::UpdateSprite(engine::Image* image, kSPRITE sprite, const std::string& spriteName) {
    if (!image) return;
    auto found = LoadSpriteFromAtlas(sprite, spriteName, false);
    if (!found) {
        // The old sprite stays set but hidden, and the next successful update enables the image
        // again.
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(std::move(found));
}

void SpriteManager::UpdateSprite(engine::SpriteRenderer* spriteRenderer, kSPRITE sprite, const std::string& spriteName) {
    if (!spriteRenderer) return;
    auto found = LoadSpriteFromAtlas(sprite, spriteName, true);
    if (!found) {
        spriteRenderer->SetEnabled(false);
        return;
    }
    spriteRenderer->SetEnabled(true);
    spriteRenderer->SetSprite(std::move(found));
}

std::shared_ptr<engine::Sprite> SpriteManager::LoadSubSprite(kBUNDLE bundle, const std::string& spritePath,
                                                             const std::string& subSpriteName) {
    const auto* loader = SubSpriteLoaderHook().Get();
    return loader ? (*loader)(bundle, spritePath, subSpriteName) : nullptr;
}

void SpriteManager::UpdateCharacterSlotImage(engine::Image* image, const std::string& spriteFileName) {
    if (!image) return;
    // Unlike UpdateSprite this leaves the enabled state alone, so a failed lookup sets a null
    // sprite on an image that may still be enabled.
    image->SetSprite(LoadSubSprite(kBUNDLE::Textures, platform::Format(kSPRITE_PATH_CHARACTER, {spriteFileName}),
                                   platform::Format(kSPRITE_NAME_CHARACTER_SLOT, {spriteFileName})));
}

void SpriteManager::UpdateGuideSlotImage(engine::Image* image, const std::string& spriteName) {
    if (!image) return;
    UpdateSprite(image, kSPRITE::GuideIcon, spriteName);
    image->SetNativeSize();
}

void SpriteManager::SetEmptySprite(engine::Image* image) {
    if (!image) return;
    // Loaded once and then shared by each image emptied this way; a failed load leaves the member
    // null, so the next call tries again.
    if (!m_NullSprite) m_NullSprite = ResourceManager::LoadResourceSprite(kEMPTY_SPRITE_PATH);
    image->SetEnabled(true);
    image->SetSprite(m_NullSprite);
}

void SpriteManager::UpdateTexture(engine::Image* image, kBUNDLE bundle, const std::string& path) {
    if (!image) return;
    image->SetSprite(ResourceManager::Instance()->LoadBundle<engine::Sprite>(bundle, path, ".png"));
    image->SetNativeSize();
}

void SpriteManager::UpdateMaxSize(engine::Image* image, int size) {
    // The last argument picks the fitting mode: false here, true in UpdateMaxHorizontalSize.
    if (const auto* fitter = MaxSizeFitterHook().Get()) (*fitter)(image, size, false);
}

void SpriteManager::UpdateMaxHorizontalSize(engine::Image* image, int size) {
    if (const auto* fitter = MaxSizeFitterHook().Get()) (*fitter)(image, size, true);
}

void SpriteManager::SafeReinitialize() {
    if (kDICT_SPRITES.empty()) return;
    // The kinds are copied first, so no iterator into the map is held while its entries are
    // replaced.
    std::vector<kSPRITE> kinds;
    for (const auto& [kind, atlas] : kDICT_SPRITES) kinds.push_back(kind);
    for (kSPRITE kind : kinds) {
        const auto& atlas = kDICT_SPRITES[kind];
        if (atlas && !atlas->IsReleased()) continue;
        // When the fetch fails the released atlas stays in the map, and LoadSpriteFromAtlas will
        // notice that and fetch again on demand.
        if (auto fresh = FetchAtlas(kind, false)) kDICT_SPRITES[kind] = std::move(fresh);
    }
}
