#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/SpriteKind.h"
#include "engine/assets/AssetTypes.h"

namespace engine {
class Image;
class SpriteRenderer;
}

// A second sprite loader with its own atlas cache, used by a few callers (enemy
// slot portraits, guide list slots, the battle HUD's world sprites and the
// template image initialiser). Atlases are at "Atlas/<kind>", or
// "Atlas/<kind>/<kind>" for world sprites.
class SpriteManager : public SingletonObject<SpriteManager> {
public:
    static inline const std::string kSPRITE_PATH_CHARACTER = "Textures/Character/{0}.png";
    static inline const std::string kSPRITE_NAME_CHARACTER_SLOT = "{0}_SLOT";
    static inline std::string kEMPTY_SPRITE_PATH;
    static inline std::string kBUNDLE_ATLAS_PATH_FORMAT;
    static inline std::string kBUNDLE_ATLAS_PATH_FORMAT_LOCALIZED;
    // Separate from the asset path layer's: both may hold the same kind.
    static inline std::map<kSPRITE, std::shared_ptr<engine::SpriteAtlas>> kDICT_SPRITES;

    // Start-up sets the paths before the first lookup.
    static void SetSpritePath();

    // The sprite of that name in the kind's atlas, or null. An atlas that is
    // missing, or was released with its pack, is fetched again.
    std::shared_ptr<engine::Sprite> LoadSpriteFromAtlas(kSPRITE sprite, const std::string& spriteName, bool isLocalized);
    // A sprite found is shown and the target enabled; none disables it.
    void UpdateSprite(engine::Image* image, kSPRITE sprite, const std::string& spriteName);
    void UpdateSprite(engine::SpriteRenderer* spriteRenderer, kSPRITE sprite, const std::string& spriteName);
    // The "<name>_SLOT" sub-sprite of "Textures/Character/<name>.png"; whatever comes back is set.
    void UpdateCharacterSlotImage(engine::Image* image, const std::string& spriteFileName);
    // The sub-sprite of that name of the asset at prefix + spritePath in the kind's pack.
    std::shared_ptr<engine::Sprite> LoadSubSprite(kBUNDLE bundle, const std::string& spritePath, const std::string& subSpriteName);
    // From the GuideIcon atlas, then native size.
    void UpdateGuideSlotImage(engine::Image* image, const std::string& spriteName);
    // Shows this manager's own empty sprite (the whole texture kEMPTY_SPRITE_PATH).
    void SetEmptySprite(engine::Image* image);

    // Nothing calls these in the game.
    void Clear() { kDICT_SPRITES.clear(); }
    void UpdateTexture(engine::Image* image, kBUNDLE bundle, const std::string& path);
    void UpdateMaxSize(engine::Image* image, int size);
    void UpdateMaxHorizontalSize(engine::Image* image, int size);
    // Fetches again every cached atlas that was released.
    void SafeReinitialize();

    // The asset path layer above the content fetches sub-sprites and fits
    // images; the runner's wiring installs both. Without them LoadSubSprite
    // gives null and the fitting leaves the image as it is.
    using SubSpriteLoader = std::function<std::shared_ptr<engine::Sprite>(kBUNDLE bundle, const std::string& spritePath,
                                                                          const std::string& subSpriteName)>;
    // `isHorizontal`: the width is then set to `size` exactly, the height kept in proportion.
    using MaxSizeFitter = std::function<void(engine::Image* image, int size, bool isHorizontal)>;
    static void SetSubSpriteLoader(SubSpriteLoader loader);
    static void SetMaxSizeFitter(MaxSizeFitter fitter);

private:
    std::shared_ptr<engine::SpriteAtlas> FetchAtlas(kSPRITE sprite, bool isLocalized) const;

    std::shared_ptr<engine::Sprite> m_NullSprite;
};
