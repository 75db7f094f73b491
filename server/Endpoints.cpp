/*
 * Holds the fixed list of request paths and translates between short names and full paths.
 * Endpoints owns the one list, FindEndpoint strips the prefix from a full path and returns a
 * pointer into that list, and FullPath goes the other way and puts the prefix before a short name.
 * The list is built on the first call and never changed afterwards, so the pointers and references
 * handed out stay valid while the program runs, and threads can read it without a lock.
 */
#include "server/Endpoints.h"

#include <algorithm>

namespace server {

// Rows are filled by position, and a short row takes the defaults of Endpoint: {"stage/enter",
// Post, true} is a Game path that Changes data. A row that is to say Reads must therefore also
// spell out its server, which comes before the effect. A row that leaves the effect out counts as
// a change. Only "connect" and "getPlatformData" go without a token, and only
// "aiChat/getGroupList" is a Get. A new name is written without the prefix and without a leading
// slash, or its usual full path will not match.
const std::vector<Endpoint>& Endpoints() {
    // The client's endpoint table, in its order; the login-queue channel is
    // not a REST path and is left out. Reads: the sign-in and session paths
    // (they change the session, not the player's data, and their answers carry
    // session tokens, which the server never keeps), and the lists, which may
    // bring a day's state up to date but are safe to send again.
    static const std::vector<Endpoint> kEndpoints = {
        {"cheat/itemAdd", kENDPOINT_METHOD::Post, true},
        {"cheat/esperAdd", kENDPOINT_METHOD::Post, true},
        {"cheat/esperAddAll", kENDPOINT_METHOD::Post, true},
        {"cheat/guideAdd", kENDPOINT_METHOD::Post, true},
        {"cheat/guideAddAll", kENDPOINT_METHOD::Post, true},
        {"cheat/chipsetAdd", kENDPOINT_METHOD::Post, true},
        {"cheat/mailAdd", kENDPOINT_METHOD::Post, true},
        {"cheat/initUser", kENDPOINT_METHOD::Post, true},
        {"cheat/stageClear", kENDPOINT_METHOD::Post, true},
        {"cheat/passExpAdd", kENDPOINT_METHOD::Post, true},
        {"cheat/guideStoryOpenAll", kENDPOINT_METHOD::Post, true},
        {"cheat/userLevelUp", kENDPOINT_METHOD::Post, true},
        {"cheat/explorationCompleteAll", kENDPOINT_METHOD::Post, true},
        {"cheat/tutorialCompleteAll", kENDPOINT_METHOD::Post, true},
        {"cheat/rewindAttendance", kENDPOINT_METHOD::Post, true},
        {"cheat/returnUserAttendance", kENDPOINT_METHOD::Post, true},
        {"connect", kENDPOINT_METHOD::Post, false, kENDPOINT_SERVER::Login, kENDPOINT_EFFECT::Reads},
        {"logout", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Login, kENDPOINT_EFFECT::Reads},
        {"session", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Login, kENDPOINT_EFFECT::Reads},
        {"connectUser", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Login, kENDPOINT_EFFECT::Reads},
        {"getPlatformData", kENDPOINT_METHOD::Post, false, kENDPOINT_SERVER::Login, kENDPOINT_EFFECT::Reads},
        {"appleCallBack", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Login, kENDPOINT_EFFECT::Reads},
        {"users/startGameInit", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"users/userInit", kENDPOINT_METHOD::Post, true},
        {"game/updateLobby", kENDPOINT_METHOD::Post, true},
        {"game/sessionUpdate", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"game/setName", kENDPOINT_METHOD::Post, true},
        {"game/changeName", kENDPOINT_METHOD::Post, true},
        {"game/changeTitle", kENDPOINT_METHOD::Post, true},
        {"game/changeProfile", kENDPOINT_METHOD::Post, true},
        {"game/changeImage", kENDPOINT_METHOD::Post, true},
        {"esper/updateFavorite", kENDPOINT_METHOD::Post, true},
        {"esper/updateLock", kENDPOINT_METHOD::Post, true},
        {"esper/equipGuide", kENDPOINT_METHOD::Post, true},
        {"esper/equipGuidePairs", kENDPOINT_METHOD::Post, true},
        {"esper/equipChipset", kENDPOINT_METHOD::Post, true},
        {"esper/equipChipsetPairs", kENDPOINT_METHOD::Post, true},
        {"esper/levelUp", kENDPOINT_METHOD::Post, true},
        {"esper/promotionUp", kENDPOINT_METHOD::Post, true},
        {"esper/limitBreak", kENDPOINT_METHOD::Post, true},
        {"esper/skillUp", kENDPOINT_METHOD::Post, true},
        {"guide/updateFavorite", kENDPOINT_METHOD::Post, true},
        {"guide/updateLock", kENDPOINT_METHOD::Post, true},
        {"guide/levelUp", kENDPOINT_METHOD::Post, true},
        {"guide/promotionUp", kENDPOINT_METHOD::Post, true},
        {"guide/limitBreak", kENDPOINT_METHOD::Post, true},
        {"chipset/updateLock", kENDPOINT_METHOD::Post, true},
        {"chipset/levelUp", kENDPOINT_METHOD::Post, true},
        {"chipset/useGrantEssence", kENDPOINT_METHOD::Post, true},
        {"chipset/resetSubSlotRandom", kENDPOINT_METHOD::Post, true},
        {"chipset/resetSubSlotTarget", kENDPOINT_METHOD::Post, true},
        {"chipset/updateSubSlotLock", kENDPOINT_METHOD::Post, true},
        {"item/charge", kENDPOINT_METHOD::Post, true},
        {"item/autoChargeState", kENDPOINT_METHOD::Post, true},
        {"item/resolve", kENDPOINT_METHOD::Post, true},
        {"item/exchange", kENDPOINT_METHOD::Post, true},
        {"item/make", kENDPOINT_METHOD::Post, true},
        {"battle/changeFormation", kENDPOINT_METHOD::Post, true},
        {"stage/enter", kENDPOINT_METHOD::Post, true},
        {"stage/end", kENDPOINT_METHOD::Post, true},
        {"stage/sweep", kENDPOINT_METHOD::Post, true},
        {"stage/sweepItem", kENDPOINT_METHOD::Post, true},
        {"stage/sideStoryReward", kENDPOINT_METHOD::Post, true},
        {"battle/enterChallenge", kENDPOINT_METHOD::Post, true},
        {"battle/endChallenge", kENDPOINT_METHOD::Post, true},
        {"battle/getChallengeInfo", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"gacha/draw", kENDPOINT_METHOD::Post, true},
        {"gacha/drawRecord", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"achievement/getReward", kENDPOINT_METHOD::Post, true},
        {"achievement/getRewardAll", kENDPOINT_METHOD::Post, true},
        {"achievement/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"mail/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"mail/getRewardAll", kENDPOINT_METHOD::Post, true},
        {"mail/getReward", kENDPOINT_METHOD::Post, true},
        {"mail/lock", kENDPOINT_METHOD::Post, true},
        {"mail/removeAll", kENDPOINT_METHOD::Post, true},
        {"mail/remove", kENDPOINT_METHOD::Post, true},
        {"mail/read", kENDPOINT_METHOD::Post, true},
        {"shop/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"shop/purchase", kENDPOINT_METHOD::Post, true},
        {"shop/openFlashSale", kENDPOINT_METHOD::Post, true},
        {"shop/getVcoinInfo", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"shop/createSteamShop", kENDPOINT_METHOD::Post, true},
        {"notification/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"event/updateAttendance", kENDPOINT_METHOD::Post, true},
        {"event/getAttendanceList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"exploration/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"exploration/start", kENDPOINT_METHOD::Post, true},
        {"exploration/giveUp", kENDPOINT_METHOD::Post, true},
        {"exploration/getReward", kENDPOINT_METHOD::Post, true},
        {"reddot/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"pass/getList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"pass/getReward", kENDPOINT_METHOD::Post, true},
        {"pass/getRewardAll", kENDPOINT_METHOD::Post, true},
        {"pass/buyLevel", kENDPOINT_METHOD::Post, true},
        {"coupon/use", kENDPOINT_METHOD::Post, true},
        {"roulette/spin", kENDPOINT_METHOD::Post, true},
        {"roulette/exchange", kENDPOINT_METHOD::Post, true},
        {"roulette/spinRecord", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"roulette/getReceivedRewardInfo", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"tutorial/save", kENDPOINT_METHOD::Post, true},
        {"aiChat/open", kENDPOINT_METHOD::Post, true},
        {"aiChat/getGroupList", kENDPOINT_METHOD::Get, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"aiChat/getChatList", kENDPOINT_METHOD::Post, true, kENDPOINT_SERVER::Game, kENDPOINT_EFFECT::Reads},
        {"aiChat/send", kENDPOINT_METHOD::Post, true},
        {"aiChat/init", kENDPOINT_METHOD::Post, true},
        {"aiChat/swap", kENDPOINT_METHOD::Post, true},
        {"aiChat/retry", kENDPOINT_METHOD::Post, true},
        {"aiChat/getReward", kENDPOINT_METHOD::Post, true},
    };
    // The static list is initialised once even when several threads make the first call together;
    // later calls only return the reference.
    return kEndpoints;
}

// Compares the rest of the path exactly and with case: "/api/v1/gacha/draw" finds the row
// "gacha/draw", while "/api/v1/gacha", "/api/v1/gacha/draw/" and a path that still carries a query
// string give null. The method is not part of the look-up, so a match does not mean that the
// request used the right one; the caller compares Method and reads NeedsToken from the row. The
// row belongs to the list and must not be deleted.
const Endpoint* FindEndpoint(std::string_view path) {
    // A short name such as "connect" lacks the prefix and gives null here; it has to pass through
    // FullPath first.
    if (!path.starts_with(kAPI_PREFIX)) return nullptr;
    // The view shares the caller's characters and is used only during this call. For a path that
    // is nothing but the prefix it is empty, and since no row has an empty name, the search then
    // finds nothing.
    std::string_view name = path.substr(kAPI_PREFIX.size());
    // The reference matters: a plain "auto" would copy the rows, and the pointer returned below
    // would dangle once the copy is gone.
    const auto& all = Endpoints();
    // The search walks the list from the front, so if a name were ever listed twice, the first row
    // would answer for both.
    auto it = std::find_if(all.begin(), all.end(), [&](const Endpoint& e) { return e.Name == name; });
    return it == all.end() ? nullptr : &*it;
}

// Accepts both forms, so a caller need not know which one it holds: "connect" becomes
// "/api/v1/connect", and "/api/v1/connect" comes back as it is. Applying it twice gives the same
// result as applying it once.
std::string FullPath(std::string_view path) {
    // The leading slash is the whole test, not the prefix, so a path outside the API such as
    // "/content/a" also comes back unchanged.
    if (path.starts_with("/")) return std::string(path);
    // Nothing is looked up here: an unknown name gets the prefix like any other, and only
    // FindEndpoint shows that it has no row. An empty name gives the bare prefix. Both parts are
    // made strings first because "+" does not join two string views.
    return std::string(kAPI_PREFIX) + std::string(path);
}

} // namespace server
