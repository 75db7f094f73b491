#pragma once
#include <cstdint>
#include <functional>

#include "client/foundation/core/Edition.h"
#include "client/foundation/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The store a build targets.
enum class kSTORE_PLATFORM { Undefined = 0, Google = 1, AppStore = 2, Steam = 3, QPX = 4, Vantrel = 5 };
BRACKWEN_ENUM_NAMES(kSTORE_PLATFORM, Undefined, Google, AppStore, Steam, QPX, Vantrel)

// The server environment a build talks to.
enum class kBUILD_ENVIRONMENT { DEV = 1, QA = 2, LIVE = 3, DEV_QA = 4, AI_QA = 5, LIVE_QA = 6 };
BRACKWEN_ENUM_NAMES(kBUILD_ENVIRONMENT, DEV, QA, LIVE, DEV_QA, AI_QA, LIVE_QA)

enum class kCENSORED_VERSION { CENSORED = 0, UNCENSORED = 1 };
BRACKWEN_ENUM_NAMES(kCENSORED_VERSION, CENSORED, UNCENSORED)

// The edition; its name in lower case is the sign-in's "platform-type".
enum class kPLATFORM_TYPE { Firebase = 0, QPX = 1, Vantrel = 2, Steam = 3 };
BRACKWEN_ENUM_NAMES(kPLATFORM_TYPE, Firebase, QPX, Vantrel, Steam)

// Fixed at build time, apart from the server environment (tools may change it)
// and the player's censoring choice.
class Constants {
public:
    // The client version number; the platform data's entry with this code is used.
    static constexpr int kVERSION = 15;
    static constexpr const char* kVERSION_NAME = "1.4.0";
    static constexpr int kSERVER_VERSION = 1;
    static inline kBUILD_ENVIRONMENT kBUILD_TYPE = kBUILD_ENVIRONMENT::LIVE;
    static constexpr kCENSORED_VERSION kCENSORED_TYPE = kCENSORED_VERSION::UNCENSORED;
    // The edition is chosen when the build is configured.
    static constexpr kPLATFORM_TYPE kPLATFORM = kPLATFORM_TYPE::BRACKWEN_EDITION;
    // The content host's base URL (the pack check's AOS/<version>/ folders below it).
    static constexpr const char* kASSET_BUNDLE_URL_CLOUDFRONT = "https://cdn.brackwen.example/bundles/";
    static inline const engine::Vector2 kSCREEN_SIZE_BASIC{1560, 720};
    static inline const engine::Vector2 kSCREEN_SIZE_MAX{1560, 720};

    static constexpr int64_t kSEC_MS = 1000;
    static constexpr int64_t kMIN_MS = 60000;
    static constexpr int64_t kHOUR_MS = 3600000;
    static constexpr int64_t kDAY_MS = 86400000;
    static constexpr int64_t kKOREA_GMT = 32400000;
    // Origin of every epoch-millisecond time: 1970-01-01 00:00:00 UTC.
    static constexpr int64_t kEPOCH_00 = 0;

    // The store that takes the payments: the publisher's coin in its edition,
    // the edition's own store in the others.
    static constexpr kSTORE_PLATFORM StorePlatform() {
        switch (kPLATFORM) {
        case kPLATFORM_TYPE::Firebase: return kSTORE_PLATFORM::Google;
        case kPLATFORM_TYPE::QPX: return kSTORE_PLATFORM::QPX;
        case kPLATFORM_TYPE::Steam: return kSTORE_PLATFORM::Steam;
        case kPLATFORM_TYPE::Vantrel: break;
        }
        return kSTORE_PLATFORM::Vantrel;
    }
    // Whether characters are shown censored: the player's own setting, read at every call.
    static bool IsCensored();
    static bool IsCensoredOrQPX() { return IsCensored(); }
    // The settings are the app shell's; the runner's wiring installs how the
    // choice is read. Without it nothing is censored.
    static void SetCensorshipSetting(std::function<bool()> isCensored);

    // Item codes the client names directly: the item kind times 1000 plus a running number.
    static constexpr int GoldItemCode = 1001001;
    static constexpr int LeptoniumItemCode = 1002001;
    static constexpr int GreenLeptoniumItemCode = 1003001;
    static constexpr int BlueChipItemCode = 1007001;
    static constexpr int PurpleChipItemCode = 1007002;
    static constexpr int StaminaItemCode = 1011001;
    static constexpr int DungeonTicketItemCode = 1012001;
    static constexpr int AIChattingTicketItemCode = 1015001;
    static constexpr int ChallengeTicketItemCode = 1013001;
};

// Shows the build constants to tools and the settings popups.
class BuildManageTool : public engine::Behaviour {
public:
    static constexpr kCENSORED_VERSION CensoredVersion() { return Constants::kCENSORED_TYPE; }
    static constexpr kPLATFORM_TYPE Platform() { return Constants::kPLATFORM; }
    static constexpr const char* VersionName() { return Constants::kVERSION_NAME; }
    static constexpr int Version() { return Constants::kVERSION; }
    static kBUILD_ENVIRONMENT Server() { return Constants::kBUILD_TYPE; }
    static void SetServer(kBUILD_ENVIRONMENT environment) { Constants::kBUILD_TYPE = environment; }

protected:
    bool WantsUpdate() const override { return false; }
};
