#pragma once
#include <map>
#include <memory>
#include <string>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/Singleton.h"
#include "engine/assets/AssetTypes.h"

namespace engine {
class Image;
}

// Sprite atlas kinds; each names its atlas in the Atlas pack.
enum class kSPRITE {
    Common = 0, Item = 1, GuideIcon = 2, Stage = 3, Inventory = 4, Team = 5, CharacterInfo = 6, Lobby = 7,
    DailyDungeon = 8, Gacha = 9, Combination = 10, Collection = 11, Achievement = 12, Shop = 13, Challenge = 14,
    InGame = 15, Tutorial = 16
};
BRACKWEN_ENUM_NAMES(kSPRITE, Common, Item, GuideIcon, Stage, Inventory, Team, CharacterInfo, Lobby, DailyDungeon, Gacha,
                    Combination, Collection, Achievement, Shop, Challenge, InGame, Tutorial)

// Sprites from the atlases of the Atlas pack, with its own cache of atlases.
class SpriteManager : public SingletonObject<SpriteManager> {
public:
    static inline std::string kBUNDLE_ATLAS_PATH_FORMAT;

    // Start-up sets the atlas path before the first lookup.
    static void SetSpritePath();

    // The sprite of that name in the atlas of the kind, or null.
    std::shared_ptr<engine::Sprite> LoadSpriteFromAtlas(kSPRITE sprite, const std::string& spriteName);
    // Shows the sprite on the image and enables it; disables the image when the sprite is missing.
    void UpdateSprite(engine::Image* image, kSPRITE sprite, const std::string& spriteName);

private:
    std::map<kSPRITE, std::shared_ptr<engine::SpriteAtlas>> m_DictSprites;
};
