#pragma once
#include "client/foundation/core/EnumNames.h"

// The store a build targets.
enum class kSTORE_PLATFORM { Undefined = 0, Google = 1, AppStore = 2, Steam = 3, QPX = 4, Vantrel = 5 };
BRACKWEN_ENUM_NAMES(kSTORE_PLATFORM, Undefined, Google, AppStore, Steam, QPX, Vantrel)

// The server environment a build talks to.
enum class kBUILD_ENVIRONMENT { DEV = 1, QA = 2, LIVE = 3, DEV_QA = 4, AI_QA = 5, LIVE_QA = 6 };
BRACKWEN_ENUM_NAMES(kBUILD_ENVIRONMENT, DEV, QA, LIVE, DEV_QA, AI_QA, LIVE_QA)

// The edition; its name in lower case is the sign-in's "platform-type".
enum class kPLATFORM_TYPE { Firebase = 0, QPX = 1, Vantrel = 2, Steam = 3 };
BRACKWEN_ENUM_NAMES(kPLATFORM_TYPE, Firebase, QPX, Vantrel, Steam)

// Fixed at build time, apart from the player's censoring choice.
class Constants {
public:
    // The client version number; the platform data's entry with this code is used.
    static constexpr int kVERSION = 15;
    static constexpr const char* kVERSION_NAME = "1.4.0";
    static constexpr kBUILD_ENVIRONMENT kBUILD_TYPE = kBUILD_ENVIRONMENT::LIVE;
    static constexpr kPLATFORM_TYPE kPLATFORM = kPLATFORM_TYPE::Vantrel;
    // The content host's base URL (the pack check's AOS/<version>/ folders below it).
    static constexpr const char* kASSET_BUNDLE_URL_CLOUDFRONT = "https://cdn.brackwen.example/bundles/";

    static constexpr kSTORE_PLATFORM StorePlatform() { return kSTORE_PLATFORM::Vantrel; }
    // Whether characters are shown censored: the player's own setting, read at every call.
    static bool IsCensored();

    // Item codes the client names directly.
    static constexpr int GoldItemCode = 1001001;
    static constexpr int StaminaItemCode = 1011001;
    static constexpr int DungeonTicketItemCode = 1012001;
    static constexpr int ChallengeTicketItemCode = 1013001;
};
