/*
 * Builds the full address of each server function from two parts: the server's origin, which
 * depends on the build environment and server type, and the function's own path from a fixed
 * table. Origins come from a settings resource read on first need, or from overrides set at run
 * time, which win. Both kinds pass the same IsAcceptedOrigin test before they are stored, so a
 * lookup does not test them again. When no origin is known the address is empty, and callers must
 * be ready for that. The maps are shared static state without a lock.
 */
#include "client/foundation/core/CloudFunctionsAPI.h"

#include <map>
#include <utility>

#include "client/foundation/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/JSONNode.h"
#include "platform/TextUtil.h"

using CF = CloudFunctionsAPI;

namespace {

using Key = std::pair<kBUILD_ENVIRONMENT, CF::ServerType>;

// Keeps the two sources apart, so that settings can be reloaded without losing overrides and
// overrides can be cleared without reading the settings again.
struct BaseURLs {
    std::map<Key, std::string> Settings;
    std::map<Key, std::string> Overrides;
    // Means that a load was tried, not that it succeeded.
    bool Loaded = false;
};

// Built on first use, so it is ready even when another file's static initialiser asks for an
// address.
BaseURLs& URLs() {
    static BaseURLs urls;
    return urls;
}

// Values outside 1 to 6, such as 0, make URLFor return an empty address before any lookup is made.
bool IsKnownEnvironment(kBUILD_ENVIRONMENT environment) {
    const int value = static_cast<int>(environment);
    return value >= 1 && value <= 6;
}

// Expects the host without its port, and an IPv6 address with its brackets still on. "LocalHost"
// passes because case is ignored.
bool IsLoopbackHost(std::string_view host) {
    const std::string lower = platform::ToLowerInvariant(host);
    if (lower == "localhost" || lower == "[::1]") return true;
    return lower.starts_with("127.") && lower.find_first_not_of("0123456789.") == std::string::npos;
}

} // namespace

// Splits the text into scheme, host and port and judges the first two. With the scheme https and
// the rest "game.example:8443" the host is "game.example" and the origin is accepted; with the
// scheme http the same host is refused, but "localhost:8080" is accepted. The port is cut off
// without being checked.
bool CF::IsAcceptedOrigin(std::string_view origin) {
    const size_t schemeEnd = origin.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = platform::ToLowerInvariant(origin.substr(0, schemeEnd));
    std::string_view rest = origin.substr(schemeEnd + 3);
    // An origin only: no path, no trailing slash, no query, no user part.
    if (rest.empty() || rest.find_first_of("/?#@ ") != std::string_view::npos) return false;
    std::string_view host = rest;
    // A bracketed IPv6 host contains colons itself, so it is cut at the closing bracket:
    // "[::1]:8080" gives "[::1]". Cutting at the first colon would leave just "[".
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(0, close + 1);
    } else if (const size_t colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    // A rest such as ":8080" is not empty but leaves no host once the port is cut off.
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && IsLoopbackHost(host);
}

// Replaces all settings with what the resource holds now. True means that every environment had an
// accepted origin for each of the three server types; on false the accepted ones are still stored
// and usable, unless the document itself could not be read.
bool CF::LoadSettings() {
    BaseURLs& urls = URLs();
    // Set before anything can fail, so BaseURL does not read a missing or broken resource again on
    // each lookup. After a failure just a direct call to LoadSettings tries again.
    urls.Loaded = true;
    // Cleared before the read, so an origin that the new document lacks does not live on from an
    // earlier load; a failed read therefore leaves no settings at all.
    urls.Settings.clear();
    std::optional<std::string> text = engine::Resources::LoadText(kSETTINGS_PATH);
    if (!text) return false;
    platform::JSONNode root;
    std::string error;
    if (!platform::JSONNode::TryParse(*text, root, &error) || !root.IsObject()) {
        engine::Log::Error(std::string("server settings: ") + kSETTINGS_PATH + " is not a JSON object " + error);
        return false;
    }
    bool complete = true;
    // Walks the names declared for the enum, so an environment added there is expected in the
    // settings too, under exactly that name.
    for (const auto& [environment, environmentName] : BrackwenEnumNames(kBUILD_ENVIRONMENT{})) {
        const platform::JSONNode servers = root[environmentName];
        // ServerType::All is left out because it has no origin of its own; URLFor gives it an
        // empty address.
        for (ServerType kind : {ServerType::Game, ServerType::Login, ServerType::LoginWaiting}) {
            const std::string kindName = EnumToString(kind);
            const std::string origin = servers[kindName].Value();
            if (!IsAcceptedOrigin(origin)) {
                engine::Log::Error("server settings: " + std::string(environmentName) + "." + kindName +
                                   " is not an HTTPS origin (HTTP only on loopback): \"" + origin + "\"");
                // One bad entry does not stop the load: it is logged, left out of the map, and
                // remembered for the return value.
                complete = false;
                continue;
            }
            urls.Settings[{environment, kind}] = origin;
        }
    }
    return complete;
}

// A refused origin changes nothing, so an override set earlier for the same pair stays in force.
// An accepted one replaces it.
bool CF::OverrideBaseURL(kBUILD_ENVIRONMENT environment, ServerType serverType, const std::string& origin) {
    if (!IsAcceptedOrigin(origin)) {
        engine::Log::Error("server override refused (HTTPS, or HTTP on loopback only): \"" + origin + "\"");
        return false;
    }
    URLs().Overrides[{environment, serverType}] = origin;
    return true;
}

// Lookups fall back to the settings from here on; if those were never loaded, the next BaseURL
// loads them.
void CF::ClearOverrides() { URLs().Overrides.clear(); }

// Looks for an override first, then in the settings. The result is an origin without a trailing
// slash, since IsAcceptedOrigin refuses one, so a path that begins with a slash can be added
// directly.
std::string CF::BaseURL(kBUILD_ENVIRONMENT environment, ServerType serverType) {
    BaseURLs& urls = URLs();
    // Returns before the lazy load, so an overridden pair works even when there is no settings
    // resource.
    if (auto it = urls.Overrides.find({environment, serverType}); it != urls.Overrides.end()) return it->second;
    if (!urls.Loaded) LoadSettings();
    auto it = urls.Settings.find({environment, serverType});
    // Looks with find and not with the map's own index operator, which would add an empty entry
    // for each unknown pair.
    return it == urls.Settings.end() ? std::string() : it->second;
}

// Joins origin and path anew on each call, so an override set or cleared in between takes effect
// at the next request.
std::string CF::FunctionData::URLFor(kBUILD_ENVIRONMENT environment) const {
    if (!IsKnownEnvironment(environment)) return {};
    switch (m_ServerType) {
    case ServerType::Game:
    case ServerType::Login: {
        std::string path = m_API;
        // Replaces the three characters "{0}" with the API version. If the version were 2,
        // "/api/v{0}/mail/read" would become "/api/v2/mail/read". Just the first place is filled,
        // and a path without one is left as it is.
        if (const size_t at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, std::to_string(kAPI_VERSION));
        const std::string base = BaseURL(environment, m_ServerType);
        // No server, no address: a path alone would not reach anything.
        return base.empty() ? std::string() : base + path;
    }
    // This server is reached at its bare origin; the function's path is not added.
    case ServerType::LoginWaiting: return BaseURL(environment, m_ServerType);
    case ServerType::All: return {};
    }
    // Reached just by a value outside the enum, for instance one made by a cast; the switch
    // handles each named type itself.
    return {};
}

// Defined in the order of the table: one translation unit initialises them top to bottom.
// Reads: the sign-in and session requests (they change the session, not the
// player's data, and their answers carry session tokens) and the lists.
const CF::FunctionData CF::kCHEAT_ITEM_ADD("/api/v{0}/cheat/itemAdd", CF::ServerType::Game, CF::HttpMethods::Post);
// The cheat functions all go to the game server by POST, and none is marked as a read, since they
// change the player's data.
const CF::FunctionData CF::kCHEAT_ESPER_ADD("/api/v{0}/cheat/esperAdd", CF::ServerType::Game, CF::HttpMethods::Post);
// The constant and the path order their words differently here and in the guide row below. The
// path is what is sent, so search for that when matching a request to its row.
const CF::FunctionData CF::kCHEAT_ESPER_ALL_ADD("/api/v{0}/cheat/esperAddAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_GUIDE_ADD("/api/v{0}/cheat/guideAdd", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_GUIDE_ALL_ADD("/api/v{0}/cheat/guideAddAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_CHIPSET_ADD("/api/v{0}/cheat/chipsetAdd", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_MAIL_ADD("/api/v{0}/cheat/mailAdd", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_INIT_USER("/api/v{0}/cheat/initUser", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_STAGE_CLEAR("/api/v{0}/cheat/stageClear", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_PASS_EXP_ADD("/api/v{0}/cheat/passExpAdd", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_GUIDE_STORY_OPEN_ALL("/api/v{0}/cheat/guideStoryOpenAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_USER_LEVEL_UP("/api/v{0}/cheat/userLevelUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_EXPLORATION_ALL_COMPLETE("/api/v{0}/cheat/explorationCompleteAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_TUTORIAL_CLEAR("/api/v{0}/cheat/tutorialCompleteAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_REWIND_ATTENDANCE("/api/v{0}/cheat/rewindAttendance", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHEAT_RETURN_USER_ATTENDANCE("/api/v{0}/cheat/returnUserAttendance", CF::ServerType::Game, CF::HttpMethods::Post);
// From here to the Apple callback the functions use the Login server, so their origin is looked up
// apart from the game's and can be overridden alone.
const CF::FunctionData CF::kCONNECT("/api/v{0}/connect", CF::ServerType::Login, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kLOGOUT("/api/v{0}/logout", CF::ServerType::Login, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kSESSION("/api/v{0}/session", CF::ServerType::Login, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kCONNECT_USER("/api/v{0}/connectUser", CF::ServerType::Login, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kGET_PLATFORM_DATA("/api/v{0}/getPlatformData", CF::ServerType::Login, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kAPPLE_CALLBACK("/api/v{0}/appleCallBack", CF::ServerType::Login, CF::HttpMethods::Post, CF::Effect::Reads);
// The path given here is never used, because URLFor returns the origin alone for this server type.
const CF::FunctionData CF::kLOGIN_WAITING("", CF::ServerType::LoginWaiting, CF::HttpMethods::Post, CF::Effect::Reads);
// Back on the game server. This is marked as a read like the sign-in requests, while userInit
// below is not.
const CF::FunctionData CF::kSTART_GAME_INIT("/api/v{0}/users/startGameInit", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kUSER_INIT("/api/v{0}/users/userInit", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGAME_UPDATE_LOBBY("/api/v{0}/game/updateLobby", CF::ServerType::Game, CF::HttpMethods::Post);
// Marked as a read although its path says update: it renews the session and leaves the player's
// data alone.
const CF::FunctionData CF::kGAME_SESSION_UPDATE("/api/v{0}/game/sessionUpdate", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kGAME_SET_NAME("/api/v{0}/game/setName", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGAME_CHANGE_NAME("/api/v{0}/game/changeName", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGAME_CHANGE_TITLE("/api/v{0}/game/changeTitle", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGAME_CHANGE_PROFILE("/api/v{0}/game/changeProfile", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGAME_CHANGE_IMAGE("/api/v{0}/game/changeImage", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_UPDATE_FAVORITE("/api/v{0}/esper/updateFavorite", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_UPDATE_LOCK("/api/v{0}/esper/updateLock", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_EQUIP_GUIDE("/api/v{0}/esper/equipGuide", CF::ServerType::Game, CF::HttpMethods::Post);
// The plural constants for guides and chipsets send to paths ending in "Pairs", so they are
// functions of their own and not a repeated call of the singular ones.
const CF::FunctionData CF::kESPER_EQUIP_GUIDES("/api/v{0}/esper/equipGuidePairs", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_EQUIP_CHIPSET("/api/v{0}/esper/equipChipset", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_EQUIP_CHIPSETS("/api/v{0}/esper/equipChipsetPairs", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_LEVEL_UP("/api/v{0}/esper/levelUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_PROMOTION_UP("/api/v{0}/esper/promotionUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_LIMITBREAK("/api/v{0}/esper/limitBreak", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kESPER_SKILL_UP("/api/v{0}/esper/skillUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGUIDE_UPDATE_FAVORITE("/api/v{0}/guide/updateFavorite", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGUIDE_UPDATE_LOCK("/api/v{0}/guide/updateLock", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGUIDE_LEVEL_UP("/api/v{0}/guide/levelUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGUIDE_PROMOTION_UP("/api/v{0}/guide/promotionUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kGUIDE_LIMITBREAK("/api/v{0}/guide/limitBreak", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHIPSET_UPDATE_LOCK("/api/v{0}/chipset/updateLock", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHIPSET_LEVEL_UP("/api/v{0}/chipset/levelUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHIPSET_USE_GRANT_ESSENCE("/api/v{0}/chipset/useGrantEssence", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHIPSET_RESET_SUBSLOT_RANDOM("/api/v{0}/chipset/resetSubSlotRandom", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHIPSET_RESET_SUBSLOT_TARGET("/api/v{0}/chipset/resetSubSlotTarget", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHIPSET_UPDATE_SUBSLOT_LOCK("/api/v{0}/chipset/updateSubSlotLock", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kITEM_CHARGE("/api/v{0}/item/charge", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kITEM_AUTO_CHARGE_STATE("/api/v{0}/item/autoChargeState", CF::ServerType::Game, CF::HttpMethods::Post);
// The path has a single "item" where the constant has the word twice.
const CF::FunctionData CF::kITEM_ITEM_RESOLVE("/api/v{0}/item/resolve", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kITEM_EXCHANGE("/api/v{0}/item/exchange", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kITEM_MAKE("/api/v{0}/item/make", CF::ServerType::Game, CF::HttpMethods::Post);
// The formation function sits under "/battle/", as do the three challenge functions further down,
// while the stage functions have a prefix of their own.
const CF::FunctionData CF::kCHANGE_FORMATION("/api/v{0}/battle/changeFormation", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kSTAGE_ENTER("/api/v{0}/stage/enter", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kSTAGE_END("/api/v{0}/stage/end", CF::ServerType::Game, CF::HttpMethods::Post);
// The two sweeps differ by path: the repeat form uses "sweep" and the target form "sweepItem".
const CF::FunctionData CF::kSTAGE_SWEEP_REPEAT("/api/v{0}/stage/sweep", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kSTAGE_SWEEP_TARGET("/api/v{0}/stage/sweepItem", CF::ServerType::Game, CF::HttpMethods::Post);
// The path speaks of a side story where the constant says guiding story; both mean this one
// function.
const CF::FunctionData CF::kSTAGE_GUIDING_STORY_REWARD("/api/v{0}/stage/sideStoryReward", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHALLENGE_ENTER("/api/v{0}/battle/enterChallenge", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kCHALLENGE_END("/api/v{0}/battle/endChallenge", CF::ServerType::Game, CF::HttpMethods::Post);
// A read sent by POST: the HTTP method and the effect are set separately, so neither can be worked
// out from the other.
const CF::FunctionData CF::kCHALLENGE_INFO("/api/v{0}/battle/getChallengeInfo", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kGACHA_DRAW("/api/v{0}/gacha/draw", CF::ServerType::Game, CF::HttpMethods::Post);
// Listing past draws is a read, while the draw itself above is not.
const CF::FunctionData CF::kGACHA_RECORD("/api/v{0}/gacha/drawRecord", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
// Paths that begin with "getReward" hand something out and so are not marked as reads, here and in
// the mail, exploration, pass and chat rows. Go by the effect argument, not by the word "get".
const CF::FunctionData CF::kACHIEVEMENT_REWARD("/api/v{0}/achievement/getReward", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kACHIEVEMENT_REWARD_ALL("/api/v{0}/achievement/getRewardAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kACHIEVEMENT_LIST("/api/v{0}/achievement/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kMAIL_LIST("/api/v{0}/mail/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kMAIL_REWARD_ALL("/api/v{0}/mail/getRewardAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kMAIL_REWARD("/api/v{0}/mail/getReward", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kMAIL_LOCK("/api/v{0}/mail/lock", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kMAIL_REMOVE_ALL("/api/v{0}/mail/removeAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kMAIL_REMOVE("/api/v{0}/mail/remove", CF::ServerType::Game, CF::HttpMethods::Post);
// Not marked as a read in spite of its path: this one acts on a mail, while the plain listing is
// kMAIL_LIST.
const CF::FunctionData CF::kMAIL_READ("/api/v{0}/mail/read", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kSHOP_GET_LIST("/api/v{0}/shop/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kSHOP_PURCHASE("/api/v{0}/shop/purchase", CF::ServerType::Game, CF::HttpMethods::Post);
// Opening a flash sale is kept apart from the shop's two reads, the list and the coin information.
const CF::FunctionData CF::kSHOP_FLASH_SALE("/api/v{0}/shop/openFlashSale", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kSHOP_GET_VCOIN_INFO("/api/v{0}/shop/getVcoinInfo", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kSHOP_CREATE_STEAM_SHOP("/api/v{0}/shop/createSteamShop", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kNOTIFICATION_LIST("/api/v{0}/notification/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
// The attendance functions sit under "/event/", not under a prefix of their own. The update
// changes data; the list is a read.
const CF::FunctionData CF::kATTENDANCE_UPDATE("/api/v{0}/event/updateAttendance", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kATTENDANCE_LIST("/api/v{0}/event/getAttendanceList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kEXPLORATION_LIST("/api/v{0}/exploration/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kEXPLORATION_START("/api/v{0}/exploration/start", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kEXPLORATION_GIVEUP("/api/v{0}/exploration/giveUp", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kEXPLORATION_REWARD("/api/v{0}/exploration/getReward", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kREDDOT_LIST("/api/v{0}/reddot/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kPASS_LIST("/api/v{0}/pass/getList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kPASS_REWARD("/api/v{0}/pass/getReward", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kPASS_REWARD_ALL("/api/v{0}/pass/getRewardAll", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kPASS_BUY_LEVEL("/api/v{0}/pass/buyLevel", CF::ServerType::Game, CF::HttpMethods::Post);
// The constant is spelt with a final E, but the path sent is "coupon/use".
const CF::FunctionData CF::kCOUPONE("/api/v{0}/coupon/use", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kROULETTE_SPIN("/api/v{0}/roulette/spin", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kROULETTE_EXCHANGE("/api/v{0}/roulette/exchange", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kROULETTE_SPINRECORD("/api/v{0}/roulette/spinRecord", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
// This asks about rewards already received, so it is a read, unlike the "getReward" functions.
const CF::FunctionData CF::kROULETTE_GETRECEIVED("/api/v{0}/roulette/getReceivedRewardInfo", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kTUTORIAL_SAVE("/api/v{0}/tutorial/save", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kAICHAT_OPEN("/api/v{0}/aiChat/open", CF::ServerType::Game, CF::HttpMethods::Post);
// The one function in the table sent by GET. The chat list below it is also a read but goes by
// POST.
const CF::FunctionData CF::kAICHAT_GROUP_LIST("/api/v{0}/aiChat/getGroupList", CF::ServerType::Game, CF::HttpMethods::Get, CF::Effect::Reads);
const CF::FunctionData CF::kAICHAT_CHAT_LIST("/api/v{0}/aiChat/getChatList", CF::ServerType::Game, CF::HttpMethods::Post, CF::Effect::Reads);
const CF::FunctionData CF::kAICHAT_SEND("/api/v{0}/aiChat/send", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kAICHAT_INIT("/api/v{0}/aiChat/init", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kAICHAT_SWAP("/api/v{0}/aiChat/swap", CF::ServerType::Game, CF::HttpMethods::Post);
const CF::FunctionData CF::kAICHAT_RETRY("/api/v{0}/aiChat/retry", CF::ServerType::Game, CF::HttpMethods::Post);
// The last row of the table. A new function needs its definition here, its entry in AllFunctions
// and a matching kFUNCTION_COUNT.
const CF::FunctionData CF::kAICHAT_GETREWARD("/api/v{0}/aiChat/getReward", CF::ServerType::Game, CF::HttpMethods::Post);

// Lets callers walk the whole table, in the same order as the definitions above. The entries point
// at the constants themselves, so a pointer from here compares equal to the address of the named
// constant.
const std::array<const CF::FunctionData*, CF::kFUNCTION_COUNT>& CF::AllFunctions() {
    // The array's size is fixed by kFUNCTION_COUNT. Too many entries do not compile, but too few
    // do, and leave null pointers at the end, so the count has to be changed together with the
    // list.
    static const std::array<const FunctionData*, kFUNCTION_COUNT> kALL = {
        &CF::kCHEAT_ITEM_ADD,
        &CF::kCHEAT_ESPER_ADD,
        &CF::kCHEAT_ESPER_ALL_ADD,
        &CF::kCHEAT_GUIDE_ADD,
        &CF::kCHEAT_GUIDE_ALL_ADD,
        &CF::kCHEAT_CHIPSET_ADD,
        &CF::kCHEAT_MAIL_ADD,
        &CF::kCHEAT_INIT_USER,
        &CF::kCHEAT_STAGE_CLEAR,
        &CF::kCHEAT_PASS_EXP_ADD,
        &CF::kCHEAT_GUIDE_STORY_OPEN_ALL,
        &CF::kCHEAT_USER_LEVEL_UP,
        &CF::kCHEAT_EXPLORATION_ALL_COMPLETE,
        &CF::kCHEAT_TUTORIAL_CLEAR,
        &CF::kCHEAT_REWIND_ATTENDANCE,
        &CF::kCHEAT_RETURN_USER_ATTENDANCE,
        &CF::kCONNECT,
        &CF::kLOGOUT,
        &CF::kSESSION,
        &CF::kCONNECT_USER,
        &CF::kGET_PLATFORM_DATA,
        &CF::kAPPLE_CALLBACK,
        &CF::kLOGIN_WAITING,
        &CF::kSTART_GAME_INIT,
        &CF::kUSER_INIT,
        &CF::kGAME_UPDATE_LOBBY,
        &CF::kGAME_SESSION_UPDATE,
        &CF::kGAME_SET_NAME,
        &CF::kGAME_CHANGE_NAME,
        &CF::kGAME_CHANGE_TITLE,
        &CF::kGAME_CHANGE_PROFILE,
        &CF::kGAME_CHANGE_IMAGE,
        &CF::kESPER_UPDATE_FAVORITE,
        &CF::kESPER_UPDATE_LOCK,
        &CF::kESPER_EQUIP_GUIDE,
        &CF::kESPER_EQUIP_GUIDES,
        &CF::kESPER_EQUIP_CHIPSET,
        &CF::kESPER_EQUIP_CHIPSETS,
        &CF::kESPER_LEVEL_UP,
        &CF::kESPER_PROMOTION_UP,
        &CF::kESPER_LIMITBREAK,
        &CF::kESPER_SKILL_UP,
        &CF::kGUIDE_UPDATE_FAVORITE,
        &CF::kGUIDE_UPDATE_LOCK,
        &CF::kGUIDE_LEVEL_UP,
        &CF::kGUIDE_PROMOTION_UP,
        &CF::kGUIDE_LIMITBREAK,
        &CF::kCHIPSET_UPDATE_LOCK,
        &CF::kCHIPSET_LEVEL_UP,
        &CF::kCHIPSET_USE_GRANT_ESSENCE,
        &CF::kCHIPSET_RESET_SUBSLOT_RANDOM,
        &CF::kCHIPSET_RESET_SUBSLOT_TARGET,
        &CF::kCHIPSET_UPDATE_SUBSLOT_LOCK,
        &CF::kITEM_CHARGE,
        &CF::kITEM_AUTO_CHARGE_STATE,
        &CF::kITEM_ITEM_RESOLVE,
        &CF::kITEM_EXCHANGE,
        &CF::kITEM_MAKE,
        &CF::kCHANGE_FORMATION,
        &CF::kSTAGE_ENTER,
        &CF::kSTAGE_END,
        &CF::kSTAGE_SWEEP_REPEAT,
        &CF::kSTAGE_SWEEP_TARGET,
        &CF::kSTAGE_GUIDING_STORY_REWARD,
        &CF::kCHALLENGE_ENTER,
        &CF::kCHALLENGE_END,
        &CF::kCHALLENGE_INFO,
        &CF::kGACHA_DRAW,
        &CF::kGACHA_RECORD,
        &CF::kACHIEVEMENT_REWARD,
        &CF::kACHIEVEMENT_REWARD_ALL,
        &CF::kACHIEVEMENT_LIST,
        &CF::kMAIL_LIST,
        &CF::kMAIL_REWARD_ALL,
        &CF::kMAIL_REWARD,
        &CF::kMAIL_LOCK,
        &CF::kMAIL_REMOVE_ALL,
        &CF::kMAIL_REMOVE,
        &CF::kMAIL_READ,
        &CF::kSHOP_GET_LIST,
        &CF::kSHOP_PURCHASE,
        &CF::kSHOP_FLASH_SALE,
        &CF::kSHOP_GET_VCOIN_INFO,
        &CF::kSHOP_CREATE_STEAM_SHOP,
        &CF::kNOTIFICATION_LIST,
        &CF::kATTENDANCE_UPDATE,
        &CF::kATTENDANCE_LIST,
        &CF::kEXPLORATION_LIST,
        &CF::kEXPLORATION_START,
        &CF::kEXPLORATION_GIVEUP,
        &CF::kEXPLORATION_REWARD,
        &CF::kREDDOT_LIST,
        &CF::kPASS_LIST,
        &CF::kPASS_REWARD,
        &CF::kPASS_REWARD_ALL,
        &CF::kPASS_BUY_LEVEL,
        &CF::kCOUPONE,
        &CF::kROULETTE_SPIN,
        &CF::kROULETTE_EXCHANGE,
        &CF::kROULETTE_SPINRECORD,
        &CF::kROULETTE_GETRECEIVED,
        &CF::kTUTORIAL_SAVE,
        &CF::kAICHAT_OPEN,
        &CF::kAICHAT_GROUP_LIST,
        &CF::kAICHAT_CHAT_LIST,
        &CF::kAICHAT_SEND,
        &CF::kAICHAT_INIT,
        &CF::kAICHAT_SWAP,
        &CF::kAICHAT_RETRY,
        &CF::kAICHAT_GETREWARD
    };
    // The array is static, so the reference stays valid after the call and can be kept.
    return kALL;
}
