/*
 * Turns the content's list of publisher accounts into store records and answers whether a token
 * belongs to a uid. Reading the document touches no store; seeding then writes the accounts and
 * the seeded mark in one transaction. Balances are set as a difference handed to MoveCoins, so a
 * set balance appears among the account's movements like any other change.
 */
#include "server/PublisherLedger.h"

#include "server/Secrets.h"

namespace server {

bool ReadPublisherSeed(const platform::JSONNode& document, std::vector<PublisherSeed>& accounts, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    platform::JSONNode list = document["accounts"];
    if (!list.IsArray()) return fail("the publisher ledger has no \"accounts\" array");
    // Cleared once the list is known to be an array; a bad account further on leaves the ones
    // before it in `accounts`, so callers go by the result.
    accounts.clear();
    for (const auto& account : list.Children()) {
        if (!account["uid"].IsString() || account["uid"].Text().empty() || !account["token"].IsString() || account["token"].Text().empty())
            return fail("a publisher account lacks its \"uid\" or \"token\"");
        const platform::JSONNode coins = account["coins"];
        // Missing coins are accepted; 2.5, "10" and -1 are refused.
        if (!coins.IsNone() && (!coins.IsInteger() || coins.AsLong() < 0))
            return fail("the publisher account " + account["uid"].Value() + " has \"coins\" that are not a whole number of 0 or more");
        accounts.push_back(PublisherSeed{account["uid"].Value(), account["token"].Value(), coins.AsLong(), account["isGuest"].AsBool()});
    }
    return true;
}

bool SeedPublisherLedger(PlayerStore& store, const std::vector<PublisherSeed>& accounts, int64_t now, std::string* error) {
    if (!store.Begin()) {
        if (error) *error = "cannot seed the publisher ledger: " + store.Error();
        return false;
    }
    bool ok = true;
    // Checked inside the transaction that also writes the mark, so a crash cannot leave accounts
    // without it. A seeded store commits nothing new and still returns true.
    if (!store.LedgerSeeded()) {
        for (const PublisherSeed& account : accounts)
            ok = ok && store.PutPublisherAccount(account.Uid, SecretDigest(account.Token), account.IsGuest) &&
                 SetPublisherCoins(store, account.Uid, account.Coins, "seed", now);
        ok = ok && store.MarkLedgerSeeded();
    }
    if (ok && store.Commit()) return true;
    // Read before Rollback, so the text is that of the step that failed.
    if (error) *error = "cannot seed the publisher ledger: " + store.Error();
    store.Rollback();
    return false;
}

bool SetPublisherAccount(PlayerStore& store, std::string_view uid, std::string_view token, int64_t coins, bool isGuest, int64_t now) {
    // The account must exist before its coins are set, since SetPublisherCoins refuses an unknown
    // uid.
    return store.PutPublisherAccount(uid, SecretDigest(token), isGuest) && SetPublisherCoins(store, uid, coins, "set", now);
}

bool SetPublisherCoins(PlayerStore& store, std::string_view uid, int64_t coins, std::string_view reason, int64_t now) {
    const auto account = store.FindPublisherAccount(uid);
    if (!account || coins < 0) return false;
    // An equal balance records no movement. Otherwise the difference is moved: from 30 to 100 is
    // +70, from 100 to 30 is -70.
    if (account->Coins == coins) return true;
    return store.MoveCoins(uid, coins - account->Coins, reason, now);
}

bool PublisherTokenMatches(PlayerStore& store, std::string_view uid, std::string_view token) {
    if (uid.empty() || token.empty()) return false;
    const auto account = store.FindPublisherAccount(uid);
    return account && account->TokenDigest == SecretDigest(token);
}

} // namespace server
