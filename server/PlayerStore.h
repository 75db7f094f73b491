#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JSONNode.h"
#include "server/CoinMovement.h"
#include "server/Sqlite.h"

namespace server {

// The players' state in SQLite: accounts, their state under the answer
// members the client merges ("userInfo", "itemList", ...), session tokens and
// login-queue tickets (both kept only as digests). Callers hold the store's
// lock and wrap each request in one transaction; every write below assumes one
// is open.
class PlayerStore {
public:
    static constexpr int64_t kSCHEMA_VERSION = 1;

    // Opens (or creates) the store. A store written by another schema version
    // is refused and left as it is.
    bool Open(const std::string& path, std::string* error);
    void Close();
    bool IsOpen() const { return m_Db.IsOpen(); }
    std::string Error() const { return m_Db.Error(); }

    bool Begin();
    bool Commit();
    void Rollback();

    // Accounts, found by the publisher uid they signed in with.
    std::optional<std::string> FindUserByPublisher(std::string_view publisherUid);
    std::optional<std::string> PublisherOfUser(std::string_view userId);
    // A new account with the next user id; nothing on failure.
    std::optional<std::string> CreateAccount(std::string_view publisherUid, int64_t now);
    bool SetPublisherUid(std::string_view userId, std::string_view publisherUid);

    // One answer member of a player; None when it was never stored.
    platform::JSONNode Member(std::string_view userId, std::string_view member);
    bool SetMember(std::string_view userId, std::string_view member, const platform::JSONNode& value);
    // Every member, in the order first stored; None for an unknown account.
    platform::JSONNode Player(std::string_view userId);
    bool ClearPlayer(std::string_view userId);

    struct Session {
        std::string UserId;
        int64_t ExpiresAt = 0;
    };
    bool AddSession(std::string_view tokenDigest, std::string_view userId, int64_t expiresAt);
    std::optional<Session> FindSession(std::string_view tokenDigest);
    bool SetSessionExpiry(std::string_view tokenDigest, int64_t expiresAt);
    bool EndSession(std::string_view tokenDigest);

    bool AddTicket(std::string_view ticketDigest, int64_t now);
    // True when the ticket was issued and not used yet; it is then marked used.
    bool UseTicket(std::string_view ticketDigest, int64_t now);

    // The store orders granted so far, across accounts: who bought each and the
    // first answer, so that a receipt sent again grants nothing.
    struct StoreOrder {
        std::string UserId;
        platform::JSONNode Answer;
    };
    std::optional<StoreOrder> FindStoreOrder(std::string_view orderId);
    bool AddStoreOrder(std::string_view orderId, std::string_view userId, const platform::JSONNode& answer);

    // The keys of the requests that changed an account's data: the digest of
    // the request each came with and its first answer, as bytes the caller
    // makes (none once the answer was dropped to keep the account's answers
    // within their bound; the key itself stays until pruned by its age). Each
    // account's totals are kept beside them, so that no step below reads more
    // of an account's keys than it adds or removes.
    struct RequestKeyRecord {
        std::string RequestDigest;
        std::optional<std::string> Answer;
        int64_t StoredAt = 0;
    };
    // What a key's record weighs against the account's bound: the key and its request's digest.
    static int64_t RequestKeyRecordBytes(std::string_view key, std::string_view requestDigest);
    std::optional<RequestKeyRecord> FindRequestKey(std::string_view userId, std::string_view key);
    bool AddRequestKey(std::string_view userId, std::string_view key, std::string_view requestDigest,
                       const std::optional<std::string>& answer, int64_t storedAt);
    // Removes the account's keys stored before `storedBefore`, then drops the
    // oldest answers beyond `answerBytes` in all.
    bool PruneRequestKeys(std::string_view userId, int64_t storedBefore, int64_t answerBytes);
    struct RequestKeyTotals {
        int64_t Keys = 0;
        int64_t Answers = 0;
        int64_t AnswerBytes = 0;
        int64_t RecordBytes = 0;
        bool operator==(const RequestKeyTotals&) const = default;
    };
    // The account's totals as kept beside its keys.
    RequestKeyTotals RequestKeyTotalsOf(std::string_view userId);
    // The same counted over every key of the account.
    RequestKeyTotals CountRequestKeys(std::string_view userId);
    // The steps SQLite's machine has run for this store's statements so far:
    // what a change costs, counted alike on any machine.
    int64_t StatementSteps() const { return m_Db.Steps(); }

    // The publisher's accounts (the token kept as a digest) and their coins.
    // Balances move only through MoveCoins, which records each movement, so
    // that coins change in the transaction of the request that moves them.
    struct PublisherRecord {
        std::string Uid;
        std::string TokenDigest;
        int64_t Coins = 0;
        bool IsGuest = false;
    };
    // Whether the ledger was seeded from the content's publisher file; a store
    // is seeded once, when new.
    bool LedgerSeeded();
    bool MarkLedgerSeeded();
    std::optional<PublisherRecord> FindPublisherAccount(std::string_view uid);
    // Adds or replaces an account's token and kind; a new account has no coins.
    bool PutPublisherAccount(std::string_view uid, std::string_view tokenDigest, bool isGuest);
    // The account and its movements.
    bool RemovePublisherAccount(std::string_view uid);
    // Moves an account's balance by `change`; false for an unknown account, a
    // balance that would fall below 0 or leave 64 bits, or a store failure.
    bool MoveCoins(std::string_view uid, int64_t change, std::string_view reason, int64_t now, int64_t* balance = nullptr);
    // Oldest first.
    std::vector<CoinMovement> CoinMovements(std::string_view uid);

private:
    bool CreateSchema();
    // The order and ledger tables came after the first schema; stores of that schema gain them.
    bool EnsureStoreOrders();
    bool EnsurePublisherLedger();
    bool EnsureRequestKeys();
    bool AddRequestKeyTotals(std::string_view userId, const RequestKeyTotals& change);

    SqliteDatabase m_Db;
};

} // namespace server
