/*
 * Keeps the server's lasting state in one SQLite database: accounts, their JSON members, sessions,
 * tickets, store orders, remembered request keys and a coin ledger. Open must succeed first, since
 * it creates or checks the tables that the other methods prepare their statements against. Apart
 * from CreateSchema, the methods start no transaction of their own, so a caller whose writes must
 * stand or fall together puts them between Begin and Commit. The request key rows have a running
 * total per user beside them, and both must change together.
 */
#include "server/PlayerStore.h"

namespace server {

using platform::JSONNode;

// Accepts three kinds of file: an empty one, which gets the whole schema, a store of exactly this
// schema version, and nothing else but a refusal. On failure the database is closed again and the
// reason goes to error, which may be null.
bool PlayerStore::Open(const std::string& path, std::string* error) {
    // The reason arrives as a finished string, so m_Db.Error() has been read before Close runs
    // here.
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        m_Db.Close();
        return false;
    };
    if (!m_Db.Open(path)) return fail("cannot open the database " + path + ": " + m_Db.Error());

    SqliteStatement info(m_Db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'store_info'");
    if (!info.Step()) return fail("cannot read the database " + path + ": " + m_Db.Error());
    if (info.Int(0) == 0) {
        // Without store_info the file has to be completely empty. sqlite_master lists indexes,
        // views and triggers as well as tables, so even one of those is enough to refuse.
        SqliteStatement tables(m_Db, "SELECT count(*) FROM sqlite_master");
        if (!tables.Step()) return fail("cannot read the database " + path + ": " + m_Db.Error());
        if (tables.Int(0) != 0) return fail("the database " + path + " holds other data; refusing to change it");
        if (!CreateSchema()) return fail("cannot create the store in " + path + ": " + m_Db.Error());
        // CreateSchema has committed by now. If one of these steps fails, the next Open finds
        // store_info and its version and repeats the steps through the lower path.
        if (!EnsureStoreOrders()) return fail("cannot create the store orders in " + path + ": " + m_Db.Error());
        if (!EnsurePublisherLedger()) return fail("cannot create the publisher ledger in " + path + ": " + m_Db.Error());
        if (!EnsureRequestKeys()) return fail("cannot create the request keys in " + path + ": " + m_Db.Error());
        return true;
    }
    SqliteStatement version(m_Db, "SELECT value FROM store_info WHERE key = 'schema_version'");
    if (!version.Step()) return fail("the database " + path + " has no schema version");
    int64_t found = version.Int(0);
    if (found > kSCHEMA_VERSION)
        return fail("the database " + path + " was written by a newer server (schema " + std::to_string(found) +
                    ", this server knows " + std::to_string(kSCHEMA_VERSION) + "); it is left unchanged");
    if (found < kSCHEMA_VERSION)
        return fail("the database " + path + " has schema " + std::to_string(found) + ", which this server cannot upgrade");
    // These tables are not covered by the schema version, so they are ensured on each open: a
    // store that lacks them gains them here, and one that has them keeps its rows.
    if (!EnsureStoreOrders()) return fail("cannot create the store orders in " + path + ": " + m_Db.Error());
    if (!EnsurePublisherLedger()) return fail("cannot create the publisher ledger in " + path + ": " + m_Db.Error());
    if (!EnsureRequestKeys()) return fail("cannot create the request keys in " + path + ": " + m_Db.Error());
    return true;
}

// Runs on each open and needs player_state to exist already, because the last statement deletes
// from it. The && chain stops at the first statement that fails.
bool PlayerStore::EnsureRequestKeys() {
    // This has to be asked before the CREATE statements below. Afterwards the totals table exists
    // in either case, and there would be no telling whether the existing keys still need counting.
    SqliteStatement totalsKept(m_Db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'request_key_totals'");
    if (!totalsKept.Step()) return false;
    const bool hasTotals = totalsKept.Int(0) != 0;
    return m_Db.Run("CREATE TABLE IF NOT EXISTS request_keys (user_id TEXT NOT NULL REFERENCES accounts(user_id), "
                    "key TEXT NOT NULL, request_digest TEXT NOT NULL, answer BLOB, answer_bytes INTEGER NOT NULL, "
                    "stored_at INTEGER NOT NULL, PRIMARY KEY (user_id, key))") &&
           m_Db.Run("CREATE INDEX IF NOT EXISTS request_keys_by_age ON request_keys (user_id, stored_at)") &&
           // The oldest kept answer, found without passing the keys whose answers went.
           m_Db.Run("CREATE INDEX IF NOT EXISTS request_keys_with_answers ON request_keys (user_id, stored_at) WHERE answer IS NOT NULL") &&
           m_Db.Run("CREATE TABLE IF NOT EXISTS request_key_totals (user_id TEXT PRIMARY KEY REFERENCES accounts(user_id), "
                    "keys INTEGER NOT NULL, answers INTEGER NOT NULL, answer_bytes INTEGER NOT NULL, record_bytes INTEGER NOT NULL)") &&
           // A store whose keys came before their totals counts them once.
           (hasTotals || m_Db.Run("INSERT INTO request_key_totals (user_id, keys, answers, answer_bytes, record_bytes) "
                                  "SELECT user_id, count(*), count(answer), sum(answer_bytes), sum(length(key) + length(request_digest)) "
                                  "FROM request_keys GROUP BY user_id")) &&
           // Stores of the first schema kept the last answers whole in one
           // member of each account, read and written on every keyed request;
           // the keys' table replaces it.
           m_Db.Run("DELETE FROM player_state WHERE member = '_requestAnswers'");
}

int64_t PlayerStore::RequestKeyRecordBytes(std::string_view key, std::string_view requestDigest) {
    return static_cast<int64_t>(key.size() + requestDigest.size());
}

// No value means the key was not found. A record whose answer is empty means the key was seen but
// its answer has been dropped by PruneRequestKeys, so callers must tell the two apart.
std::optional<PlayerStore::RequestKeyRecord> PlayerStore::FindRequestKey(std::string_view userId, std::string_view key) {
    SqliteStatement find(m_Db, "SELECT request_digest, answer, stored_at FROM request_keys WHERE user_id = ? AND key = ?");
    find.Bind(1, userId).Bind(2, key);
    if (!find.Step()) return std::nullopt;
    return RequestKeyRecord{find.Text(0), find.Blob(1), find.Int(2)};
}

// Adds signed differences, not new values: AddRequestKey passes positive numbers and
// PruneRequestKeys negative ones. The first change for a user creates the row with the differences
// as its starting totals.
bool PlayerStore::AddRequestKeyTotals(std::string_view userId, const RequestKeyTotals& change) {
    SqliteStatement add(m_Db, "INSERT INTO request_key_totals (user_id, keys, answers, answer_bytes, record_bytes) VALUES (?, ?, ?, ?, ?) "
                              "ON CONFLICT (user_id) DO UPDATE SET keys = keys + excluded.keys, answers = answers + excluded.answers, "
                              "answer_bytes = answer_bytes + excluded.answer_bytes, record_bytes = record_bytes + excluded.record_bytes");
    add.Bind(1, userId).Bind(2, change.Keys).Bind(3, change.Answers).Bind(4, change.AnswerBytes).Bind(5, change.RecordBytes);
    return add.Execute();
}

// A key the user already has breaks the primary key, so the insert fails and the totals stay
// untouched. The row and the totals are two statements; run them inside a transaction, or a
// failure of the second leaves the row uncounted.
bool PlayerStore::AddRequestKey(std::string_view userId, std::string_view key, std::string_view requestDigest,
                                const std::optional<std::string>& answer, int64_t storedAt) {
    SqliteStatement insert(m_Db, "INSERT INTO request_keys (user_id, key, request_digest, answer, answer_bytes, stored_at) "
                                 "VALUES (?, ?, ?, ?, ?, ?)");
    const int64_t answerBytes = static_cast<int64_t>(answer ? answer->size() : 0);
    // A missing answer is stored as NULL, which is what count(answer) and the "answer IS NOT NULL"
    // index go by.
    insert.Bind(1, userId).Bind(2, key).Bind(3, requestDigest).BindBlob(4, answer);
    insert.Bind(5, answerBytes).Bind(6, storedAt);
    return insert.Execute() && AddRequestKeyTotals(userId, {1, answer ? 1 : 0, answerBytes, RequestKeyRecordBytes(key, requestDigest)});
}

// Works in two passes: rows older than storedBefore are deleted whole, then the oldest remaining
// answers are emptied until their sizes fit in answerBytes. What went is gathered in gone and
// taken off the totals once at the end. A row stored exactly at storedBefore is kept.
bool PlayerStore::PruneRequestKeys(std::string_view userId, int64_t storedBefore, int64_t answerBytes) {
    // The keys past their age are the oldest: the index by age reaches them without passing the others.
    SqliteStatement old(m_Db, "DELETE FROM request_keys WHERE user_id = ? AND stored_at < ? "
                              "RETURNING answer_bytes, length(key) + length(request_digest)");
    old.Bind(1, userId).Bind(2, storedBefore);
    RequestKeyTotals gone;
    while (old.Step()) {
        // A kept answer has its bytes (it is never empty); a dropped one none.
        ++gone.Keys;
        gone.Answers += old.Int(0) > 0 ? 1 : 0;
        gone.AnswerBytes += old.Int(0);
        gone.RecordBytes += old.Int(1);
    }
    // Step returns false both at the end of the rows and on an error; Done tells them apart, so a
    // broken delete is not taken for a finished one.
    if (!old.Done()) return false;
    // The stored totals still include the rows just deleted, hence the subtraction. Say they hold
    // 500 bytes, the deleted rows had 120 and the bound is 300: 380 remain, and dropping answers
    // of 50 and 60 bytes leaves 270. The final change is -230, which brings the stored 500 to 270
    // as well.
    RequestKeyTotals kept = RequestKeyTotalsOf(userId);
    kept.AnswerBytes -= gone.AnswerBytes;
    // The newest answers are kept while their sizes add up within the bound.
    while (kept.AnswerBytes > answerBytes) {
        int64_t rowid = 0, bytes = 0;
        {
            // The inner block ends this query before the row it found is updated. Rows stored at
            // the same time are taken in rowid order, so the choice is definite.
            SqliteStatement oldest(m_Db, "SELECT rowid, answer_bytes FROM request_keys WHERE user_id = ? AND answer IS NOT NULL "
                                         "ORDER BY stored_at, rowid LIMIT 1");
            oldest.Bind(1, userId);
            if (!oldest.Step()) {
                if (!oldest.Done()) return false;
                // No answers are left to drop, so the loop has to end here even if the total still
                // reads above the bound.
                break;
            }
            rowid = oldest.Int(0);
            bytes = oldest.Int(1);
        }
        // Only the answer goes. The key and digest stay, so FindRequestKey still recognises a
        // repeated request, and answer_bytes becomes 0 so that a later delete of the row does not
        // subtract the same bytes twice.
        SqliteStatement drop(m_Db, "UPDATE request_keys SET answer = NULL, answer_bytes = 0 WHERE rowid = ?");
        drop.Bind(1, rowid);
        if (!drop.Execute()) return false;
        // Keys and RecordBytes are left alone here because the row itself remains.
        ++gone.Answers;
        gone.AnswerBytes += bytes;
        kept.AnswerBytes -= bytes;
    }
    if (gone == RequestKeyTotals{}) return true;
    return AddRequestKeyTotals(userId, {-gone.Keys, -gone.Answers, -gone.AnswerBytes, -gone.RecordBytes});
}

// Reads the running totals from a single row, without touching the keys. A user with no row yet
// has all zeros.
PlayerStore::RequestKeyTotals PlayerStore::RequestKeyTotalsOf(std::string_view userId) {
    SqliteStatement totals(m_Db, "SELECT keys, answers, answer_bytes, record_bytes FROM request_key_totals WHERE user_id = ?");
    totals.Bind(1, userId);
    if (!totals.Step()) return {};
    return {totals.Int(0), totals.Int(1), totals.Int(2), totals.Int(3)};
}

// Works out the same four numbers from the key rows themselves, at the cost of reading all of the
// user's rows. sum() over no rows is NULL, so coalesce turns it into 0.
PlayerStore::RequestKeyTotals PlayerStore::CountRequestKeys(std::string_view userId) {
    SqliteStatement count(m_Db, "SELECT count(*), count(answer), coalesce(sum(answer_bytes), 0), "
                                "coalesce(sum(length(key) + length(request_digest)), 0) FROM request_keys WHERE user_id = ?");
    count.Bind(1, userId);
    if (!count.Step()) return {};
    return {count.Int(0), count.Int(1), count.Int(2), count.Int(3)};
}

// The CHECK backs up the test in MoveCoins, so a negative balance cannot be stored. AUTOINCREMENT
// gives each movement a higher id than any before it, which CoinMovements relies on for its order.
bool PlayerStore::EnsurePublisherLedger() {
    return m_Db.Run("CREATE TABLE IF NOT EXISTS publisher_accounts (uid TEXT PRIMARY KEY, token_digest TEXT NOT NULL, "
                    "coins INTEGER NOT NULL CHECK (coins >= 0), is_guest INTEGER NOT NULL)") &&
           m_Db.Run("CREATE TABLE IF NOT EXISTS coin_movements (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "uid TEXT NOT NULL REFERENCES publisher_accounts(uid) ON DELETE CASCADE, change INTEGER NOT NULL, "
                    "balance INTEGER NOT NULL, reason TEXT NOT NULL, at INTEGER NOT NULL)");
}

// The mark is a row in store_info beside the schema version; a store without that row counts as
// not seeded.
bool PlayerStore::LedgerSeeded() {
    SqliteStatement find(m_Db, "SELECT value FROM store_info WHERE key = 'ledger_seeded'");
    return find.Step() && find.Int(0) != 0;
}

bool PlayerStore::MarkLedgerSeeded() {
    return m_Db.Run("INSERT INTO store_info (key, value) VALUES ('ledger_seeded', 1) ON CONFLICT (key) DO UPDATE SET value = 1");
}

std::optional<PlayerStore::PublisherRecord> PlayerStore::FindPublisherAccount(std::string_view uid) {
    SqliteStatement find(m_Db, "SELECT uid, token_digest, coins, is_guest FROM publisher_accounts WHERE uid = ?");
    find.Bind(1, uid);
    if (!find.Step()) return std::nullopt;
    return PublisherRecord{find.Text(0), find.Text(1), find.Int(2), find.Int(3) != 0};
}

// A new account starts with 0 coins. For a known uid only the token digest and the guest flag are
// replaced, so calling this again leaves the balance as it was.
bool PlayerStore::PutPublisherAccount(std::string_view uid, std::string_view tokenDigest, bool isGuest) {
    SqliteStatement upsert(m_Db,
                           "INSERT INTO publisher_accounts (uid, token_digest, coins, is_guest) VALUES (?, ?, 0, ?) "
                           "ON CONFLICT (uid) DO UPDATE SET token_digest = excluded.token_digest, is_guest = excluded.is_guest");
    upsert.Bind(1, uid).Bind(2, tokenDigest).Bind(3, int64_t(isGuest ? 1 : 0));
    return upsert.Execute();
}

// Returns true only if an account was really deleted: RETURNING yields a row just when the uid
// matched. The movements are deleted first, as they refer to the account.
bool PlayerStore::RemovePublisherAccount(std::string_view uid) {
    SqliteStatement movements(m_Db, "DELETE FROM coin_movements WHERE uid = ?");
    movements.Bind(1, uid);
    SqliteStatement remove(m_Db, "DELETE FROM publisher_accounts WHERE uid = ? RETURNING 1");
    remove.Bind(1, uid);
    if (!movements.Execute()) return false;
    const bool removed = remove.Step();
    return remove.Execute() && removed;
}

// Applies a signed change and logs it with the resulting balance. With 30 coins, a change of -50
// would give -20 and is refused before anything is written, while -20 stores 10 in both tables.
// The balance is read first and written back as a fixed value, so hold a transaction from Begin
// across the call to keep other writers out between the two.
bool PlayerStore::MoveCoins(std::string_view uid, int64_t change, std::string_view reason, int64_t now, int64_t* balance) {
    const std::optional<PublisherRecord> account = FindPublisherAccount(uid);
    int64_t after = 0;
    // The order matters: the account is tested before it is dereferenced, and the sum is compared
    // with zero only when it did not overflow.
    if (!account || __builtin_add_overflow(account->Coins, change, &after) || after < 0) return false;
    SqliteStatement update(m_Db, "UPDATE publisher_accounts SET coins = ? WHERE uid = ?");
    update.Bind(1, after).Bind(2, uid);
    SqliteStatement record(m_Db, "INSERT INTO coin_movements (uid, change, balance, reason, at) VALUES (?, ?, ?, ?, ?)");
    record.Bind(1, uid).Bind(2, change).Bind(3, after).Bind(4, reason).Bind(5, now);
    if (!update.Execute() || !record.Execute()) return false;
    // Set only after both writes succeeded, so on a refusal the caller's variable keeps its old
    // value.
    if (balance) *balance = after;
    return true;
}

// Oldest first, by id and not by time, so movements made at the same moment keep the order they
// were written in.
std::vector<CoinMovement> PlayerStore::CoinMovements(std::string_view uid) {
    std::vector<CoinMovement> movements;
    SqliteStatement all(m_Db, "SELECT change, balance, reason, at FROM coin_movements WHERE uid = ? ORDER BY id");
    all.Bind(1, uid);
    while (all.Step()) movements.push_back(CoinMovement{all.Int(0), all.Int(1), all.Text(2), all.Int(3)});
    return movements;
}

bool PlayerStore::EnsureStoreOrders() {
    return m_Db.Run("CREATE TABLE IF NOT EXISTS store_orders (order_id TEXT PRIMARY KEY, "
                    "user_id TEXT NOT NULL REFERENCES accounts(user_id), answer TEXT NOT NULL)");
}

std::optional<PlayerStore::StoreOrder> PlayerStore::FindStoreOrder(std::string_view orderId) {
    SqliteStatement find(m_Db, "SELECT user_id, answer FROM store_orders WHERE order_id = ?");
    find.Bind(1, orderId);
    if (!find.Step()) return std::nullopt;
    StoreOrder order{find.Text(0), {}};
    // An answer that does not parse becomes an empty object, so the order is still reported as
    // found and not mistaken for a new one.
    if (!JSONNode::TryParse(find.Text(1), order.Answer)) order.Answer = JSONNode::NewObject();
    return order;
}

// A plain insert on purpose of the primary key: a second record for the same order id fails and
// the first answer stays.
bool PlayerStore::AddStoreOrder(std::string_view orderId, std::string_view userId, const JSONNode& answer) {
    SqliteStatement insert(m_Db, "INSERT INTO store_orders (order_id, user_id, answer) VALUES (?, ?, ?)");
    insert.Bind(1, orderId).Bind(2, userId).Bind(3, answer.ToString());
    return insert.Execute();
}

// Creates the base tables and their first rows in one transaction. A failure part way leaves the
// file empty, so the next Open can start afresh instead of refusing it as holding other data.
bool PlayerStore::CreateSchema() {
    static const char* kSchema[] = {
        "CREATE TABLE store_info (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
        "CREATE TABLE accounts (user_id TEXT PRIMARY KEY, publisher_uid TEXT NOT NULL UNIQUE, "
        "create_date INTEGER NOT NULL)",
        "CREATE TABLE player_state (user_id TEXT NOT NULL REFERENCES accounts(user_id), member TEXT NOT NULL, "
        "value TEXT NOT NULL, PRIMARY KEY (user_id, member))",
        "CREATE TABLE sessions (token_digest TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES accounts(user_id), "
        "expires_at INTEGER NOT NULL)",
        "CREATE TABLE tickets (ticket_digest TEXT PRIMARY KEY, issued_at INTEGER NOT NULL, used_at INTEGER)",
    };
    if (!Begin()) return false;
    for (const char* sql : kSchema)
        if (!m_Db.Run(sql)) {
            Rollback();
            return false;
        }
    // Both rows are needed later: Open refuses a store without schema_version, and CreateAccount
    // counts up from last_user.
    SqliteStatement version(m_Db, "INSERT INTO store_info (key, value) VALUES ('schema_version', ?), ('last_user', 0)");
    version.Bind(1, kSCHEMA_VERSION);
    if (!version.Execute()) {
        Rollback();
        return false;
    }
    return Commit();
}

void PlayerStore::Close() { m_Db.Close(); }

// IMMEDIATE takes the write lock at once, not at the first write, so what is read after it cannot
// be changed by another connection before Commit. SQLite does not nest transactions: a second
// Begin before Commit or Rollback fails.
bool PlayerStore::Begin() { return m_Db.Run("BEGIN IMMEDIATE"); }
bool PlayerStore::Commit() { return m_Db.Run("COMMIT"); }
void PlayerStore::Rollback() { m_Db.Run("ROLLBACK"); }

std::optional<std::string> PlayerStore::FindUserByPublisher(std::string_view publisherUid) {
    SqliteStatement find(m_Db, "SELECT user_id FROM accounts WHERE publisher_uid = ?");
    find.Bind(1, publisherUid);
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

std::optional<std::string> PlayerStore::PublisherOfUser(std::string_view userId) {
    SqliteStatement find(m_Db, "SELECT publisher_uid FROM accounts WHERE user_id = ?");
    find.Bind(1, userId);
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

// Raises the counter and reads it back in one statement, so two accounts cannot get the same
// number. The first account gets 0 + 1, giving "100000001"; ids stay nine digits wide up to
// 999999999. A publisher uid that already has an account breaks the UNIQUE rule and gives no
// value, and the raised counter is undone only if the caller rolls back.
std::optional<std::string> PlayerStore::CreateAccount(std::string_view publisherUid, int64_t now) {
    SqliteStatement next(m_Db, "UPDATE store_info SET value = value + 1 WHERE key = 'last_user' RETURNING value");
    if (!next.Step()) return std::nullopt;
    // Account numbers start high so that every user id has the same width.
    std::string userId = std::to_string(100000000 + next.Int(0));
    next.Execute();
    SqliteStatement insert(m_Db, "INSERT INTO accounts (user_id, publisher_uid, create_date) VALUES (?, ?, ?)");
    insert.Bind(1, userId).Bind(2, publisherUid).Bind(3, now);
    if (!insert.Execute()) return std::nullopt;
    return userId;
}

// publisher_uid is unique, so moving a user to a uid that another account holds fails and changes
// nothing.
bool PlayerStore::SetPublisherUid(std::string_view userId, std::string_view publisherUid) {
    SqliteStatement update(m_Db, "UPDATE accounts SET publisher_uid = ? WHERE user_id = ?");
    update.Bind(1, publisherUid).Bind(2, userId);
    return update.Execute();
}

// A member that was never stored and one whose text does not parse both come back as a default
// node, so callers check the type before using it.
JSONNode PlayerStore::Member(std::string_view userId, std::string_view member) {
    SqliteStatement find(m_Db, "SELECT value FROM player_state WHERE user_id = ? AND member = ?");
    find.Bind(1, userId).Bind(2, member);
    if (!find.Step()) return {};
    JSONNode value;
    if (!JSONNode::TryParse(find.Text(0), value)) return {};
    return value;
}

// Replaces the whole member. The conflict clause updates the existing row in place, so it keeps
// its rowid and with it its position in Player; a delete and insert could move it.
bool PlayerStore::SetMember(std::string_view userId, std::string_view member, const JSONNode& value) {
    SqliteStatement upsert(m_Db,
                           "INSERT INTO player_state (user_id, member, value) VALUES (?, ?, ?) "
                           "ON CONFLICT (user_id, member) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, userId).Bind(2, member).Bind(3, value.ToString());
    return upsert.Execute();
}

// An unknown user gives a default node, while a known one with no members gives an empty object.
// Members that do not parse are left out, and the rest follow in the order they were first stored.
JSONNode PlayerStore::Player(std::string_view userId) {
    if (!PublisherOfUser(userId)) return {};
    JSONNode player = JSONNode::NewObject();
    SqliteStatement all(m_Db, "SELECT member, value FROM player_state WHERE user_id = ? ORDER BY rowid");
    all.Bind(1, userId);
    while (all.Step()) {
        JSONNode value;
        if (JSONNode::TryParse(all.Text(1), value)) player.Set(all.Text(0), value);
    }
    return player;
}

// Deletes only the members. The account row, sessions, store orders and request keys remain, so
// the user id stays valid and Player then returns an empty object.
bool PlayerStore::ClearPlayer(std::string_view userId) {
    SqliteStatement clear(m_Db, "DELETE FROM player_state WHERE user_id = ?");
    clear.Bind(1, userId);
    return clear.Execute();
}

bool PlayerStore::AddSession(std::string_view tokenDigest, std::string_view userId, int64_t expiresAt) {
    SqliteStatement insert(m_Db, "INSERT INTO sessions (token_digest, user_id, expires_at) VALUES (?, ?, ?)");
    insert.Bind(1, tokenDigest).Bind(2, userId).Bind(3, expiresAt);
    return insert.Execute();
}

// Expiry is not judged here: a session past its time is still returned, and the caller compares
// the expiry with the clock.
std::optional<PlayerStore::Session> PlayerStore::FindSession(std::string_view tokenDigest) {
    SqliteStatement find(m_Db, "SELECT user_id, expires_at FROM sessions WHERE token_digest = ?");
    find.Bind(1, tokenDigest);
    if (!find.Step()) return std::nullopt;
    return Session{find.Text(0), find.Int(1)};
}

bool PlayerStore::SetSessionExpiry(std::string_view tokenDigest, int64_t expiresAt) {
    SqliteStatement update(m_Db, "UPDATE sessions SET expires_at = ? WHERE token_digest = ?");
    update.Bind(1, expiresAt).Bind(2, tokenDigest);
    return update.Execute();
}

bool PlayerStore::EndSession(std::string_view tokenDigest) {
    SqliteStatement remove(m_Db, "DELETE FROM sessions WHERE token_digest = ?");
    remove.Bind(1, tokenDigest);
    return remove.Execute();
}

bool PlayerStore::AddTicket(std::string_view ticketDigest, int64_t now) {
    SqliteStatement insert(m_Db, "INSERT INTO tickets (ticket_digest, issued_at) VALUES (?, ?)");
    insert.Bind(1, ticketDigest).Bind(2, now);
    return insert.Execute();
}

// Test and mark are one statement, so a ticket can be used once only, even with two requests at
// the same time. A ticket used at 1060 returns true; tried again at 1070 it matches no row,
// returns false and keeps 1060. An unknown ticket is also false, and the age since issued_at is
// not looked at.
bool PlayerStore::UseTicket(std::string_view ticketDigest, int64_t now) {
    SqliteStatement use(m_Db, "UPDATE tickets SET used_at = ? WHERE ticket_digest = ? AND used_at IS NULL RETURNING 1");
    use.Bind(1, now).Bind(2, ticketDigest);
    bool used = use.Step();
    use.Execute();
    return used;
}

} // namespace server
