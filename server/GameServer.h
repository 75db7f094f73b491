#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameClock.h"
#include "platform/JSONNode.h"
#include "server/CoinMovement.h"
#include "server/LoginQueue.h"

namespace server {

// The sample world shipped with the source tree (tables, server files, answers).
std::string SampleContentFolder();
// The sample content host the build lays out.
std::string SampleContentHostFolder();

// How the answers of the requests that change a player's data are kept by
// their key ("Idempotency-Key"), per account.
struct RequestKeySettings {
    // How long a key is kept: within it the key's request is never carried out twice.
    int64_t KeepMs = int64_t(24) * 3600 * 1000;
    // The most bytes of key records (each key with its request's digest) an
    // account keeps within KeepMs. A keyed request that would pass it is
    // refused (kERROR_TOO_MANY_KEYS) until older keys age out: no key is
    // forgotten early, so none is carried out again.
    int64_t RecordBytes = int64_t(2) << 20;
    // The most bytes of stored answers (compressed) an account keeps; beyond
    // it the oldest answers go, and their keys stay: such a request sent again
    // is refused (kERROR_ANSWER_NOT_KEPT), never carried out twice.
    int64_t AnswerBytes = int64_t(512) << 10;
};

struct GameServerOptions {
    // 0 picks a free port; Port() tells which.
    int Port = 0;
    // ":memory:" for a store that goes with the server; otherwise a file name,
    // taken relative to DataFolder (created when missing).
    std::string Database = ":memory:";
    std::string DataFolder;
    // The sample world: tables under packs/scripts/Scripts/Table, the server's
    // files under server/ (new-player.json, publisher.json, content.json).
    std::string ContentFolder = SampleContentFolder();
    // The state of a new account: a JSON file in the form of server/new-player.json.
    // Empty: <ContentFolder>/server/new-player.json.
    std::string NewPlayerFile;
    // Answer files of the endpoints without rules: <folder>/<path after /api/v1/>.json.
    // Empty: <ContentFolder>/server/answers.
    std::string AnswerFolder;
    // The content host's folder (AOS/<version>/...), served under /content/;
    // a missing folder serves nothing.
    std::string ContentHostRoot = SampleContentHostFolder();
    // Threads kept ready to carry requests out; more start while whole
    // requests wait for one, up to GameServer::kMOST_REQUESTS_CARRIED at once.
    // A request takes a thread only once it is whole: one reader reads every
    // connection until then.
    int Threads = 4;
    size_t MaxBodyBytes = size_t(1) << 20;
    // How long a connection may take to send its whole request (headers and
    // body), from its arrival; one that takes longer is answered with an error
    // (nothing, when it sent nothing) and closed. So is one that sends nothing
    // for ReadTimeoutSeconds within it.
    int RequestDeadlineSeconds = 10;
    int ReadTimeoutSeconds = 5;
    int WriteTimeoutSeconds = 5;
    // How long a session token lives after its last use by sessionUpdate or connect.
    int64_t SessionLifetimeMs = int64_t(24) * 3600 * 1000;
    // What the server's delays and timers follow (the fault delays, the login
    // queue's grants, pings and time-outs) and, unless Clock is given, its
    // time: the wall clock, or for a server in the client's own process the
    // game's clock, which the runner moves one frame at a time.
    engine::kCLOCK TimeBase = engine::kCLOCK::Wall;
    // Epoch milliseconds UTC that the rules read; the TimeBase's clock when
    // empty. Called from the server's threads.
    std::function<int64_t()> Clock;
    // Seeds the server's own random draws (unique ids); 0 takes a random seed.
    // Session tokens never come from it: they are drawn from the system's
    // secure generator.
    uint64_t Seed = 0;
    RequestKeySettings RequestKeys;
    // The developer cheat requests are taken only by a server that runs for development.
    bool Development = false;
    // The login-waiting channel's own loopback port (0 picks a free one) and pace.
    int QueuePort = 0;
    LoginQueueSettings LoginQueue;
};

enum class kFAULT {
    None,
    // Waits DelayMs, then answers as usual.
    Delay,
    // Answers with the HTTP status in Value and an error envelope.
    HttpStatus,
    // Answers 200 with "isSuccess" false and "errorCode" Value.
    ErrorCode,
    // Answers 200 with an HTML page.
    HtmlBody,
    // Answers 200 with a JSON text cut in the middle.
    MalformedJson,
    // Carries the request out, then answers 200 with a length header longer
    // than the body and closes.
    CutBody,
    // Closes the connection before any status line.
    DropConnection,
    // Carries the request out and answers success without "data".
    NoData,
    // Carries the request out and answers with a new "accessToken": a fresh
    // session of the same account when the request had one.
    NewAccessToken,
    // Carries the request out, then its commit fails: the transaction is
    // rolled back whole and the answer is an internal error.
    FailCommit,
    // Carries the request out and commits, then holds the answer until the
    // server stops (a crash between the commit and the answer).
    HoldAnswer,
    // Content host only: half the file, then silence until the server stops.
    Stall,
    // Content host only: the file with one byte changed.
    ChangedByte,
};

struct Fault {
    kFAULT Kind = kFAULT::None;
    // Before any answer (every kind may wait).
    int DelayMs = 0;
    // The status of HttpStatus, the code of ErrorCode.
    int Value = 0;
    // How many requests it hits before it clears itself; 0 until cleared.
    int Times = 0;
};

// One request as it arrived. The values of the headers that prove who sends
// them (every name holding "token" or "ticket": "access-token",
// "vt-access-token", "fb-access-token", "user-ticket"; and "authorization",
// "cookie") are kept only as a digest: HeaderIs compares. So are, in the body,
// the values of every key naming a token or a ticket and of "receipt-data",
// also inside a text that holds JSON (a receipt sent as a JSON text); a
// body that is no JSON object or array, or longer than
// GameServer::kREQUEST_LOG_BODY_MOST, is kept only as its size and digest.
struct LoggedRequest {
    std::string Method;
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    int64_t ReceivedAt = 0;
    // The answer's HTTP status; 0 while the request is being carried out.
    int Status = 0;

    bool HasHeader(std::string_view name) const;
    // The value as logged (a digest for secrets); nothing when absent.
    std::optional<std::string> Header(std::string_view name) const;
    // Whether the header arrived with exactly this value.
    bool HeaderIs(std::string_view name, std::string_view value) const;
    // A secret as the log keeps it.
    static std::string Masked(std::string_view secret);
};

struct PublisherAccount {
    std::string Uid;
    int64_t Coins = 0;
    bool IsGuest = false;
};


// The local game server: the game's REST interface on 127.0.0.1 over plain
// HTTP, the players' state in SQLite. For tests and the demo only.
class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the store, reads the content and listens. False with LastError()
    // when the port, the store or the content cannot be used.
    bool Start(GameServerOptions options = {});
    // Stops listening and waits for the requests in progress. Safe to repeat.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>".
    std::string Origin() const;
    std::string LastError() const;
    // The content host's base URL: Origin() followed by "/content".
    std::string ContentURL() const;

    // Faults, by path ("/api/v1/connect" or "connect"). The latest setting of a
    // path replaces the earlier.
    void SetFault(std::string_view path, Fault fault);
    void SetDelay(std::string_view path, int delayMs);
    void SetHttpStatus(std::string_view path, int status);
    void SetErrorCode(std::string_view path, int errorCode);
    void SetHtmlBody(std::string_view path);
    void SetMalformedJson(std::string_view path);
    void SetCutBody(std::string_view path);
    void SetDropConnection(std::string_view path);
    void SetNoData(std::string_view path);
    void SetNewAccessToken(std::string_view path);
    // For the next `times` requests of the path (0: until cleared).
    void SetFailCommit(std::string_view path, int times = 0);
    void ClearFault(std::string_view path);
    void ClearFaults();
    // Every request but getPlatformData is refused with the maintenance code.
    void SetMaintenance(bool on);

    // Whether a rule of the server carries the path out ("connect" or
    // "/api/v1/connect"); the others answer from their answer files.
    bool HasRule(std::string_view path) const;

    // Replaces the answer file of an endpoint without rules by this "data".
    void SetAnswer(std::string_view path, platform::JSONNode data);
    void ClearAnswers();

    // The log keeps the latest requests only, oldest first: kREQUEST_LOG_LIMIT
    // of them, and no more than kREQUEST_LOG_BYTES of headers and bodies.
    static constexpr size_t kREQUEST_LOG_LIMIT = 1000;
    static constexpr size_t kREQUEST_LOG_BYTES = size_t(4) << 20;
    static constexpr size_t kREQUEST_LOG_BODY_MOST = size_t(16) << 10;
    // The header bytes a request may send besides its body.
    static constexpr size_t kMOST_HEADER_BYTES = size_t(64) << 10;
    // Whole requests carried out at once; more wait for one of them to end.
    static constexpr int kMOST_REQUESTS_CARRIED = 64;
    // Connections whose requests are being read, and the bytes read of them,
    // at once; past either the oldest of them is closed, so that a flood of
    // slow connections cannot keep a new one out.
    static constexpr size_t kMOST_READING_CONNECTIONS = 4096;
    static constexpr size_t kMOST_READING_BYTES = size_t(256) << 20;
    // Connections the kernel holds for the server before it takes them up: a
    // burst of clients cut at their deadline that come back at once fits.
    static constexpr int kLISTEN_BACKLOG = 1024;
    std::vector<LoggedRequest> RequestLog() const;
    // Those of one path.
    std::vector<LoggedRequest> RequestLog(std::string_view path) const;
    void ClearRequestLog();

    // A login-queue ticket, good for one connect.
    std::string IssueTicket();

    // The login-waiting channel, started and stopped with the server.
    int QueuePort() const;
    // "http://127.0.0.1:<queue port>", the channel's base URL.
    std::string QueueOrigin() const;
    void SetLoginQueueSettings(LoginQueueSettings settings);
    LoginQueueSettings GetLoginQueueSettings() const;
    // The channel's faults; each setting stays until changed or cleared.
    void SetQueueRefuse(bool on);
    void SetQueueDropAfter(double seconds);
    void SetQueueStopPinging(bool on);
    void SetQueueMalformedFrame(bool on);
    void SetQueueEmptyTicket(bool on);
    void SetQueueCountdownThenDrop(std::vector<int> places);
    void ClearQueueFaults();
    const LoginQueueChannel& LoginQueue() const;

    // The publisher's ledger: the uid and token pairs connect accepts, and each
    // account's coins, kept in the store with their movements. A new store is
    // seeded from server/publisher.json; a kept one (a data folder) keeps its
    // own. Each change is a transaction of its own; false when the server is
    // not running or the store refuses it.
    bool SetPublisherAccount(std::string uid, std::string token, int64_t coins = 0, bool isGuest = false);
    bool RemovePublisherAccount(std::string_view uid);
    std::optional<PublisherAccount> GetPublisherAccount(std::string_view uid) const;
    bool SetPublisherCoins(std::string_view uid, int64_t coins);
    // Oldest first.
    std::vector<CoinMovement> CoinLedger(std::string_view uid) const;
    // Whether the token is the one paired with the uid.
    bool CheckPublisherToken(std::string_view uid, std::string_view token) const;

    // The game account signed in with a publisher uid, if any.
    std::optional<std::string> UserIdOfPublisher(std::string_view uid) const;
    // The stored player state of an account: an object of the answer members
    // ("userInfo", "itemList", ...); None for an unknown account.
    platform::JSONNode PlayerState(std::string_view userId) const;
    // Stores one answer member of an account, for tests that need a player in
    // a given state. False for an unknown account or a store failure.
    bool SetPlayerMember(std::string_view userId, std::string_view member, platform::JSONNode value);
    // The server's clock.
    int64_t Now() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace server
