#pragma once
#include <string>

#include "client/foundation/core/EnumNames.h"

// Asset pack kinds; each pack is named by its kind in lower case.
enum class kBUNDLE {
    Atlas = 0, Backgrounds = 1, Character = 2, Monster = 3, CharacterMD = 4, Spine = 5, Effect = 6, Prefabs = 7,
    Scripts = 8, Illust = 9, ScreenEffect = 10, Mission = 11, SOUND = 12, BGM = 13, TitleCharacter = 14, SFX = 15,
    Share = 16, Cutscene = 17, Lobby = 18, Font = 19, Textures = 20, CV = 21
};
BRACKWEN_ENUM_NAMES(kBUNDLE, Atlas, Backgrounds, Character, Monster, CharacterMD, Spine, Effect, Prefabs, Scripts, Illust,
                    ScreenEffect, Mission, SOUND, BGM, TitleCharacter, SFX, Share, Cutscene, Lobby, Font, Textures, CV)

// The pack's file name: the kind in lower case.
std::string BundleName(kBUNDLE kind);
