#pragma once
#include "client/foundation/core/EnumNames.h"

// The store a build targets.
enum class kSTORE_PLATFORM { Undefined = 0, Google = 1, AppStore = 2, Steam = 3, QPX = 4, Vantrel = 5 };
BRACKWEN_ENUM_NAMES(kSTORE_PLATFORM, Undefined, Google, AppStore, Steam, QPX, Vantrel)

// Fixed at build time, apart from the player's censoring choice.
class Constants {
public:
    // The client version number; the platform data's entry with this code is used.
    static constexpr int kVERSION = 15;

    static constexpr kSTORE_PLATFORM StorePlatform() { return kSTORE_PLATFORM::Vantrel; }
    // Whether characters are shown censored: the player's own setting, read at every call.
    static bool IsCensored();

    // Item codes the client names directly.
    static constexpr int GoldItemCode = 1001001;
    static constexpr int StaminaItemCode = 1011001;
    static constexpr int DungeonTicketItemCode = 1012001;
};
