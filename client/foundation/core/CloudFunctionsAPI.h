#pragma once
#include <array>
#include <string>
#include <string_view>

#include "client/foundation/core/Constants.h"
#include "client/foundation/core/EnumNames.h"

// Every address of the game's servers: per environment the base URL of each
// server kind (settings of the build, read from the built-in resource
// "Settings/ServerURL"), and one entry per endpoint. It sits below the request
// client because the content loader holds its pack host to the same origin rule.
class CloudFunctionsAPI {
public:
    enum class ServerType { Game = 0, Login = 1, LoginWaiting = 2, All = 3 };
    enum class HttpMethods { Get = 0, Post = 1 };

    static constexpr int kAPI_VERSION = 1;
    static constexpr const char* kSETTINGS_PATH = "Settings/ServerURL";
    static constexpr size_t kFUNCTION_COUNT = 110;

    // Whether a request changes the player's stored data. Each such request
    // carries one key ("Idempotency-Key"), kept by its retry copies, which the
    // server answers once: a retry after a lost answer, or the same request
    // reaching the server twice, is never applied twice.
    enum class Effect { Changes, Reads };
    static constexpr const char* kIDEMPOTENCY_KEY_HEADER = "Idempotency-Key";

    class FunctionData {
    public:
        FunctionData(std::string api, ServerType serverType, HttpMethods methodType, Effect effect = Effect::Changes)
            : m_ServerType(serverType), m_MethodType(methodType), m_Effect(effect), m_API(std::move(api)) {}
        FunctionData(const FunctionData&) = delete;
        FunctionData& operator=(const FunctionData&) = delete;

        // Recomputed on every read, for the build's environment.
        std::string URL() const { return URLFor(Constants::kBUILD_TYPE); }
        // Empty outside the six environments and for the kind All.
        std::string URLFor(kBUILD_ENVIRONMENT environment) const;
        HttpMethods MethodType() const { return m_MethodType; }
        ServerType GetServerType() const { return m_ServerType; }
        bool ChangesPlayerData() const { return m_Effect == Effect::Changes; }
        const std::string& API() const { return m_API; }

    private:
        const ServerType m_ServerType;
        const HttpMethods m_MethodType;
        const Effect m_Effect;
        const std::string m_API;
    };

    // The base URL of a server kind in an environment; empty when unknown.
    static std::string BaseURL(kBUILD_ENVIRONMENT environment, ServerType serverType);
    // Reads the settings resource again (the first URL read does it once).
    // False, with one error, when it is missing or malformed; the URLs it
    // could not give stay empty.
    static bool LoadSettings();
    // Aims one server kind of an environment elsewhere (the local server);
    // wins over the settings. The same rule as the settings applies: an
    // origin on HTTPS, or on HTTP at a loopback host. False when refused.
    static bool OverrideBaseURL(kBUILD_ENVIRONMENT environment, ServerType serverType, const std::string& origin);
    static void ClearOverrides();
    // Whether a text may serve as a base URL (see OverrideBaseURL).
    static bool IsAcceptedOrigin(std::string_view origin);

    // Every entry in the order of creation.
    static const std::array<const FunctionData*, kFUNCTION_COUNT>& AllFunctions();

    static const FunctionData kCHEAT_ITEM_ADD;
    static const FunctionData kCHEAT_ESPER_ADD;
    static const FunctionData kCHEAT_ESPER_ALL_ADD;
    static const FunctionData kCHEAT_GUIDE_ADD;
    static const FunctionData kCHEAT_GUIDE_ALL_ADD;
    static const FunctionData kCHEAT_CHIPSET_ADD;
    static const FunctionData kCHEAT_MAIL_ADD;
    static const FunctionData kCHEAT_INIT_USER;
    static const FunctionData kCHEAT_STAGE_CLEAR;
    static const FunctionData kCHEAT_PASS_EXP_ADD;
    static const FunctionData kCHEAT_GUIDE_STORY_OPEN_ALL;
    static const FunctionData kCHEAT_USER_LEVEL_UP;
    static const FunctionData kCHEAT_EXPLORATION_ALL_COMPLETE;
    static const FunctionData kCHEAT_TUTORIAL_CLEAR;
    static const FunctionData kCHEAT_REWIND_ATTENDANCE;
    static const FunctionData kCHEAT_RETURN_USER_ATTENDANCE;
    static const FunctionData kCONNECT;
    static const FunctionData kLOGOUT;
    static const FunctionData kSESSION;
    static const FunctionData kCONNECT_USER;
    static const FunctionData kGET_PLATFORM_DATA;
    static const FunctionData kAPPLE_CALLBACK;
    static const FunctionData kLOGIN_WAITING;
    static const FunctionData kSTART_GAME_INIT;
    static const FunctionData kUSER_INIT;
    static const FunctionData kGAME_UPDATE_LOBBY;
    static const FunctionData kGAME_SESSION_UPDATE;
    static const FunctionData kGAME_SET_NAME;
    static const FunctionData kGAME_CHANGE_NAME;
    static const FunctionData kGAME_CHANGE_TITLE;
    static const FunctionData kGAME_CHANGE_PROFILE;
    static const FunctionData kGAME_CHANGE_IMAGE;
    static const FunctionData kESPER_UPDATE_FAVORITE;
    static const FunctionData kESPER_UPDATE_LOCK;
    static const FunctionData kESPER_EQUIP_GUIDE;
    static const FunctionData kESPER_EQUIP_GUIDES;
    static const FunctionData kESPER_EQUIP_CHIPSET;
    static const FunctionData kESPER_EQUIP_CHIPSETS;
    static const FunctionData kESPER_LEVEL_UP;
    static const FunctionData kESPER_PROMOTION_UP;
    static const FunctionData kESPER_LIMITBREAK;
    static const FunctionData kESPER_SKILL_UP;
    static const FunctionData kGUIDE_UPDATE_FAVORITE;
    static const FunctionData kGUIDE_UPDATE_LOCK;
    static const FunctionData kGUIDE_LEVEL_UP;
    static const FunctionData kGUIDE_PROMOTION_UP;
    static const FunctionData kGUIDE_LIMITBREAK;
    static const FunctionData kCHIPSET_UPDATE_LOCK;
    static const FunctionData kCHIPSET_LEVEL_UP;
    static const FunctionData kCHIPSET_USE_GRANT_ESSENCE;
    static const FunctionData kCHIPSET_RESET_SUBSLOT_RANDOM;
    static const FunctionData kCHIPSET_RESET_SUBSLOT_TARGET;
    static const FunctionData kCHIPSET_UPDATE_SUBSLOT_LOCK;
    static const FunctionData kITEM_CHARGE;
    static const FunctionData kITEM_AUTO_CHARGE_STATE;
    static const FunctionData kITEM_ITEM_RESOLVE;
    static const FunctionData kITEM_EXCHANGE;
    static const FunctionData kITEM_MAKE;
    static const FunctionData kCHANGE_FORMATION;
    static const FunctionData kSTAGE_ENTER;
    static const FunctionData kSTAGE_END;
    static const FunctionData kSTAGE_SWEEP_REPEAT;
    static const FunctionData kSTAGE_SWEEP_TARGET;
    static const FunctionData kSTAGE_GUIDING_STORY_REWARD;
    static const FunctionData kCHALLENGE_ENTER;
    static const FunctionData kCHALLENGE_END;
    static const FunctionData kCHALLENGE_INFO;
    static const FunctionData kGACHA_DRAW;
    static const FunctionData kGACHA_RECORD;
    static const FunctionData kACHIEVEMENT_REWARD;
    static const FunctionData kACHIEVEMENT_REWARD_ALL;
    static const FunctionData kACHIEVEMENT_LIST;
    static const FunctionData kMAIL_LIST;
    static const FunctionData kMAIL_REWARD_ALL;
    static const FunctionData kMAIL_REWARD;
    static const FunctionData kMAIL_LOCK;
    static const FunctionData kMAIL_REMOVE_ALL;
    static const FunctionData kMAIL_REMOVE;
    static const FunctionData kMAIL_READ;
    static const FunctionData kSHOP_GET_LIST;
    static const FunctionData kSHOP_PURCHASE;
    static const FunctionData kSHOP_FLASH_SALE;
    static const FunctionData kSHOP_GET_VCOIN_INFO;
    static const FunctionData kSHOP_CREATE_STEAM_SHOP;
    static const FunctionData kNOTIFICATION_LIST;
    static const FunctionData kATTENDANCE_UPDATE;
    static const FunctionData kATTENDANCE_LIST;
    static const FunctionData kEXPLORATION_LIST;
    static const FunctionData kEXPLORATION_START;
    static const FunctionData kEXPLORATION_GIVEUP;
    static const FunctionData kEXPLORATION_REWARD;
    static const FunctionData kREDDOT_LIST;
    static const FunctionData kPASS_LIST;
    static const FunctionData kPASS_REWARD;
    static const FunctionData kPASS_REWARD_ALL;
    static const FunctionData kPASS_BUY_LEVEL;
    static const FunctionData kCOUPONE;
    static const FunctionData kROULETTE_SPIN;
    static const FunctionData kROULETTE_EXCHANGE;
    static const FunctionData kROULETTE_SPINRECORD;
    static const FunctionData kROULETTE_GETRECEIVED;
    static const FunctionData kTUTORIAL_SAVE;
    static const FunctionData kAICHAT_OPEN;
    static const FunctionData kAICHAT_GROUP_LIST;
    static const FunctionData kAICHAT_CHAT_LIST;
    static const FunctionData kAICHAT_SEND;
    static const FunctionData kAICHAT_INIT;
    static const FunctionData kAICHAT_SWAP;
    static const FunctionData kAICHAT_RETRY;
    static const FunctionData kAICHAT_GETREWARD;
};
BRACKWEN_ENUM_NAMES(CloudFunctionsAPI::ServerType, Game, Login, LoginWaiting, All)
