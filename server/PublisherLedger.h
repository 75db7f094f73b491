#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JSONNode.h"
#include "server/PlayerStore.h"

namespace server {

// The publisher's side of sign-in: which token belongs to which publisher uid,
// and the coins of each account. It lives in the player store (see
// PlayerStore's publisher records): coins move inside the transaction of the
// request that moves them, and survive a restart as the goods they paid for do.
// The content's publisher file only seeds a new store.
struct PublisherSeed {
    std::string Uid;
    std::string Token;
    int64_t Coins = 0;
    bool IsGuest = false;
};

// Reads {"accounts": [{"uid", "token", "coins", "isGuest"}]}; false with a reason
// for an account without its uid or token, or with coins below 0.
bool ReadPublisherSeed(const platform::JSONNode& document, std::vector<PublisherSeed>& accounts, std::string* error);
// Writes the accounts into a store not seeded yet, each balance as its first
// movement, in its own transaction; a seeded store is left as it is.
bool SeedPublisherLedger(PlayerStore& store, const std::vector<PublisherSeed>& accounts, int64_t now, std::string* error);

// Inside a transaction: adds or replaces an account, its balance set to `coins`
// by one movement; false on a store failure.
bool SetPublisherAccount(PlayerStore& store, std::string_view uid, std::string_view token, int64_t coins, bool isGuest, int64_t now);
// Inside a transaction: sets a balance by one movement; false for an unknown account.
bool SetPublisherCoins(PlayerStore& store, std::string_view uid, int64_t coins, std::string_view reason, int64_t now);
// False for an empty or unknown uid and for any other token.
bool PublisherTokenMatches(PlayerStore& store, std::string_view uid, std::string_view token);

} // namespace server
