#pragma once
#include "client/foundation/core/EnumNames.h"

// Sprite atlas kinds; each names its atlas in the Atlas pack.
enum class kSPRITE {
    Common = 0, Item = 1, GuideIcon = 2, Stage = 3, Inventory = 4, Team = 5, CharacterInfo = 6, Lobby = 7,
    DailyDungeon = 8, Gacha = 9, Combination = 10, Collection = 11, Achievement = 12, Shop = 13, Challenge = 14,
    InGame = 15, Tutorial = 16
};
BRACKWEN_ENUM_NAMES(kSPRITE, Common, Item, GuideIcon, Stage, Inventory, Team, CharacterInfo, Lobby, DailyDungeon, Gacha,
                    Combination, Collection, Achievement, Shop, Challenge, InGame, Tutorial)
