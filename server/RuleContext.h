#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/JSONNode.h"
#include "server/Endpoints.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "server/PublisherLedger.h"
#include "server/ServerTables.h"

namespace server {

// What the rules share, read-only once the server has started (but the random
// generator, which is guarded by the store's lock).
struct ServerWorld {
    GameServerOptions Options;
    // "http://127.0.0.1:<port>", set before the first request.
    std::string Origin;
    ServerTables Tables;
    // server/new-player.json: the state of a new account, by answer member.
    platform::JSONNode NewPlayer;
    // server/content.json: the platform data and the pack version.
    platform::JSONNode Content;
    // server/publisher.json: the accounts a new store starts with.
    std::vector<PublisherSeed> PublisherAccounts;
    // server/cloud.json: the cloud backend's users the server knows, by uid,
    // with the digest of the identity token each signs in with.
    struct CloudAccount {
        std::string TokenDigest;
        bool IsGuest = false;
    };
    std::map<std::string, CloudAccount, std::less<>> CloudAccounts;
    // server/store.json: the key the store signs its purchase tokens with, and
    // the app identifier they must name.
    std::string StoreReceiptKey;
    std::string StoreAppIdentifier;
    // Drawn from under the store's lock only.
    std::mt19937_64 Random;

    int64_t Now() const;
};

// One request as a rule sees it, inside the request's transaction.
struct RuleContext {
    const Endpoint& Target;
    const std::vector<std::pair<std::string, std::string>>& Headers;
    platform::JSONNode Body;
    int64_t Now = 0;
    PlayerStore& Store;
    ServerWorld& World;
    // The signed-in account and its token digest; empty on the two paths
    // without a token.
    std::string UserId;
    std::string TokenDigest;

    // The answer: "data" on success, or the code of the refusal.
    platform::JSONNode Data = platform::JSONNode::NewObject();
    int ErrorCode = 0;
    std::optional<std::string> AccessToken;
    std::string Reason;

    // The header's value; empty when absent.
    std::string Header(std::string_view name) const;
    // Refuses the request: the transaction is rolled back whole.
    bool Fail(int code, std::string reason) {
        ErrorCode = code;
        Reason = std::move(reason);
        return false;
    }
    // A new session of the account: the token goes out in "accessToken" and is
    // stored only as its digest. Empty on failure.
    std::string OpenSession(const std::string& userId);
};

// A rule returns false when it refused the request (Fail) or the store failed.
using Rule = std::function<bool(RuleContext&)>;

// The rules of the sign-in and session paths, by endpoint name.
void AddSignInRules(std::unordered_map<std::string_view, Rule>& rules);
// Stage entry, end and sweeps.
void AddStageRules(std::unordered_map<std::string_view, Rule>& rules);
// Challenge entry and end, the challenge record and the guiding-story reward.
void AddChallengeRules(std::unordered_map<std::string_view, Rule>& rules);
// Draws and their history.
void AddGachaRules(std::unordered_map<std::string_view, Rule>& rules);
// Flags and equipment of owned espers, guides and chipsets.
void AddCharacterRules(std::unordered_map<std::string_view, Rule>& rules);
// Level-ups, promotions, limit breaks, skill-ups and chipset upgrades.
void AddGrowthRules(std::unordered_map<std::string_view, Rule>& rules);
// Lobby, name, title, profile and image.
void AddLobbyRules(std::unordered_map<std::string_view, Rule>& rules);
// The battle formations.
void AddFormationRules(std::unordered_map<std::string_view, Rule>& rules);
// Stamina, charges, decomposition, exchange and crafting.
void AddItemRules(std::unordered_map<std::string_view, Rule>& rules);
// The mailbox: list, read, lock, claims and removals.
void AddMailRules(std::unordered_map<std::string_view, Rule>& rules);
// Coupon codes of server/coupons.json, once per account.
void AddCouponRules(std::unordered_map<std::string_view, Rule>& rules);
// Purchases with their counters and ledgers, flash sales and the coin balance.
void AddShopRules(std::unordered_map<std::string_view, Rule>& rules);
// Missions and achievements: their list and claims.
void AddAchievementRules(std::unordered_map<std::string_view, Rule>& rules);
// Attendance boards and the notices of server/notices.json.
void AddMissionRules(std::unordered_map<std::string_view, Rule>& rules);
// Season passes.
void AddPassRules(std::unordered_map<std::string_view, Rule>& rules);
// Roulette spins, their currency, prizes and history.
void AddRouletteRules(std::unordered_map<std::string_view, Rule>& rules);
// Explorations, red dots and tutorial progress.
void AddExplorationRules(std::unordered_map<std::string_view, Rule>& rules);
// The AI chat, answered from server/chat-replies.json.
void AddChatRules(std::unordered_map<std::string_view, Rule>& rules);
// The developer cheats, refused unless the server runs for development.
void AddCheatRules(std::unordered_map<std::string_view, Rule>& rules);

} // namespace server
