/*
 * Serves the game's API over HTTP on loopback, with a log of requests and faults that can be set
 * per path. The accepting thread gives each connection to a reader, the reader gives whole
 * requests to worker threads, and a worker runs Handle, Answer and Carry. Carry runs a rule inside
 * one store transaction and commits or rolls back everything it did. Start loads the content and
 * opens the store before it listens; Stop ends the waits and threads before it closes the store.
 */
#include "server/GameServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>

#include "engine/core/BuildPaths.h"
#include "server/BodyCheck.h"
#include "server/ContentHost.h"
#include "server/ErrorCodes.h"
#include "server/JsonFiles.h"
#include "server/NoticeFiles.h"
#include "server/RequestKeys.h"
#include "server/RequestReader.h"
#include "server/RuleContext.h"
#include "server/RuleHelpers.h"
#include "server/Secrets.h"

namespace server {

using platform::JSONNode;

// These paths come from macros, so they are fixed when the program is compiled.
std::string SampleContentFolder() { return BRACKWEN_SAMPLE_CONTENT_DIR; }
std::string SampleContentHostFolder() { return BRACKWEN_SAMPLE_HOST_DIR; }

namespace {

// Compares without regard to ASCII case, as HTTP header names require.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Finds `part` anywhere in the name, in any case: "Access-Token" holds "token" from offset 7.
bool ContainsName(std::string_view name, std::string_view part) {
    if (part.size() > name.size()) return false;
    for (size_t i = 0; i + part.size() <= name.size(); ++i)
        if (SameName(name.substr(i, part.size()), part)) return true;
    return false;
}

// Headers that prove who sends them: the session, the publisher's and the
// cloud backend's tokens, login tickets, and HTTP's own credentials. Matched by
// what the name holds, so that one added later is masked too.
bool IsSecretHeader(std::string_view name) {
    // The first two tests match part of a name, the rest the full name.
    return ContainsName(name, "token") || ContainsName(name, "ticket") || SameName(name, "authorization") ||
           SameName(name, "proxy-authorization") || SameName(name, "cookie");
}

// A digest instead of a fixed mask: the log hides the secret, yet HeaderIs can still tell whether
// a given value was sent.
std::string LoggedSecret(std::string_view value) { return "sha256:" + SecretDigest(value); }

// Session and purchase tokens, login tickets and store receipts, at any depth of a body.
bool IsSecretBodyKey(std::string_view key) {
    // A key that matches has its whole value replaced by MaskSecrets, even if that value is an
    // object.
    return ContainsName(key, "token") || ContainsName(key, "ticket") || SameName(key, "receipt-data");
}

// Declared ahead because it and MaskedJsonText call each other: a body can hold JSON as text,
// which can hold more of it.
bool MaskSecrets(JSONNode node);

// A text that holds a JSON object or array (a receipt sent as a JSON text)
// with its secrets replaced, as a text again; nothing for any other text.
std::optional<std::string> MaskedJsonText(std::string_view text) {
    // Looks at the first character before parsing, so that ordinary strings are passed over
    // cheaply.
    if (text.empty() || (text.front() != '{' && text.front() != '[')) return std::nullopt;
    JSONNode inner;
    // A text without secrets also gives nothing, so the caller leaves it as it was sent and does
    // not log it in a reformatted form.
    if (!JSONNode::TryParse(text, inner) || !(inner.IsObject() || inner.IsArray()) || !MaskSecrets(inner)) return std::nullopt;
    return inner.ToString();
}

// Whether anything was replaced.
bool MaskSecrets(JSONNode node) {
    bool masked = false;
    if (node.IsObject()) {
        for (auto& [key, child] : node.Members()) {
            // A null is left alone: it carries no secret, and the log then shows that no value was
            // sent.
            if (IsSecretBodyKey(key) && !child.IsNull()) {
                // A value that is not a string is digested as its JSON text. The digest takes the
                // place of the whole value, so nothing below it needs a visit.
                node.Set(key, LoggedSecret(child.IsString() ? child.Value() : child.ToString()));
                masked = true;
            } else if (child.IsString()) {
                // The call that replaces stands left of the ||. The other way round, it would be
                // skipped as soon as one secret had been masked.
                if (const auto text = MaskedJsonText(child.Text())) masked = node.Set(key, *text) || masked;
            } else {
                // Goes down into objects and arrays; a number or a boolean matches neither branch
                // and gives false.
                masked = MaskSecrets(child) || masked;
            }
        }
    } else if (node.IsArray()) {
        // An array's elements have no key, so they are masked only for what they hold inside.
        const std::vector<JSONNode> children = node.Children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].IsString()) {
                if (const auto text = MaskedJsonText(children[i].Text())) masked = node.SetAt(static_cast<int>(i), *text) || masked;
            } else {
                masked = MaskSecrets(children[i]) || masked;
            }
        }
    }
    return masked;
}

// The body as the log keeps it: a JSON body with its secrets replaced by their
// digests; any other non-empty body only as its digest, since nothing tells
// what it holds.
std::string LoggedBody(const std::string& body) {
    // An empty body stays empty, so the log tells it apart from a digest.
    if (body.empty()) return body;
    // A long body is kept as its size and digest, so that the log stays small
    // whatever is sent.
    if (body.size() > GameServer::kREQUEST_LOG_BODY_MOST) return "(" + std::to_string(body.size()) + " bytes) " + LoggedSecret(body);
    JSONNode node;
    // A bare JSON string or number is digested like a text that cannot be parsed, as it has no key
    // to judge it by.
    if (!JSONNode::TryParse(body, node) || !(node.IsObject() || node.IsArray())) return LoggedSecret(body);
    node = node.Clone();
    MaskSecrets(node);
    return node.ToString();
}

// Returns the first match when a header was sent twice. The pointer leads into `headers` and is
// good only while that list lives unchanged.
const std::string* FindHeader(const std::vector<std::pair<std::string, std::string>>& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return &value;
    return nullptr;
}

// "data" starts as null. Refusals send it that way; Answer replaces it on success, or removes it
// for the NoData fault.
JSONNode Envelope(bool success, int code, int64_t now) {
    JSONNode envelope = JSONNode::NewObject();
    envelope.Set("isSuccess", success);
    envelope.Set("errorCode", code);
    envelope.Set("data", JSONNode::NewNull());
    envelope.Set("serverTime", now);
    return envelope;
}

// `status` is the HTTP status and `code` the envelope's. A refusal by a rule travels as 200 with
// its code, while a wrong path or method uses the same number for both.
void WriteError(httplib::Response& res, int status, int code, int64_t now, const std::string& reason = {}) {
    JSONNode envelope = Envelope(false, code, now);
    if (!reason.empty()) envelope.Set("errorMessage", reason);
    res.status = status;
    res.set_content(envelope.ToString(), "application/json");
}

// Ends the connection a request came on before anything is written to it:
// the server's side of the socket is the one bound to the request's local port
// whose peer is the client's port.
void DropConnection(const httplib::Request& req) {
    // The handler is given no socket, so the process's own open descriptors are searched through
    // /proc.
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return;
    while (dirent* entry = readdir(fds)) {
        int fd = std::atoi(entry->d_name);
        struct stat info {};
        // Skips the standard streams and whatever is no socket. The entries "." and ".." turn into
        // 0 and are skipped with them.
        if (fd <= 2 || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        sockaddr_in local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 || local.sin_family != AF_INET) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 || peer.sin_family != AF_INET) continue;
        // Both ports have to match in this direction. A client in the same process has the same
        // pair the other way round, so its end is not taken for the server's.
        if (ntohs(local.sin_port) == req.local_port && ntohs(peer.sin_port) == req.remote_port) {
            // Shuts the connection without closing the descriptor. WholeRequestServer::Carry still
            // owns it and closes it later; closing it here would free the number for another
            // connection in the meantime.
            shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(fds);
}

// Counts only fields that stay as they are once logged. The amount taken off when an entry leaves
// is then the amount added when it came; Status is set later and is left out.
size_t LoggedBytes(const LoggedRequest& request) {
    size_t bytes = request.Method.size() + request.Path.size() + request.Body.size();
    for (const auto& [name, value] : request.Headers) bytes += name.size() + value.size();
    return bytes;
}

using SteadyClock = std::chrono::steady_clock;

// Carries whole requests out, each on a thread of its own: `ready` threads
// wait from the start, more start while requests wait, up to `most`. Requests
// come here only once they are whole (RequestReader), so a thread waits on
// the rules and on writing the answer, never on a client still sending.
class RequestWorkers {
public:
    using Carry = std::function<void(RequestReader::Request)>;
    // The threads start in the constructor's body, when every member they use has been built. The
    // limit is never below `ready`.
    RequestWorkers(size_t ready, size_t most, Carry carry) : m_Most(std::max(ready, most)), m_Carry(std::move(carry)) {
        std::lock_guard lock(m_Mutex);
        for (size_t i = 0; i < ready; ++i) m_Threads.emplace_back([this] { Work(); });
    }
    ~RequestWorkers() { Stop(); }

    // Takes over the request's socket: it is closed here after a stop, by Stop if still queued, or
    // else by whoever carries the request out.
    void Add(RequestReader::Request request) {
        std::lock_guard lock(m_Mutex);
        if (m_Stop) {
            ::close(request.Socket);
            return;
        }
        m_Jobs.push_back(std::move(request));
        // A thread counts as idle until it has woken up. If two idle threads have two jobs queued
        // and a third comes before they wake, 3 > 2 starts another thread. At the limit the job
        // waits in the queue.
        if (m_Jobs.size() > m_Idle && m_Threads.size() < m_Most) m_Threads.emplace_back([this] { Work(); });
        m_Wake.notify_one();
    }
    // Waits for the requests being carried out; those not taken up yet are closed unanswered.
    void Stop() {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Stop) return;
            // Set under the lock, so a worker cannot test the flag, miss the change and then sleep
            // through the notification.
            m_Stop = true;
        }
        m_Wake.notify_all();
        // Joins without holding the lock, which a waking worker needs to get out of its wait. The
        // list of threads no longer changes, since Add turns back once m_Stop is set.
        for (std::thread& thread : m_Threads) thread.join();
        for (const RequestReader::Request& request : m_Jobs) ::close(request.Socket);
        m_Jobs.clear();
    }

private:
    void Work() {
        for (;;) {
            RequestReader::Request request;
            {
                std::unique_lock lock(m_Mutex);
                ++m_Idle;
                m_Wake.wait(lock, [&] { return m_Stop || !m_Jobs.empty(); });
                --m_Idle;
                // The stop comes before queued jobs: a worker leaves even if some are waiting, and
                // Stop closes their sockets.
                if (m_Stop) return;
                request = std::move(m_Jobs.front());
                m_Jobs.pop_front();
            }
            // Runs outside the lock, so that other workers can take jobs and Add can queue them
            // meanwhile.
            m_Carry(std::move(request));
        }
    }

    const size_t m_Most;
    const Carry m_Carry;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<RequestReader::Request> m_Jobs;
    std::vector<std::thread> m_Threads;
    size_t m_Idle = 0;
    bool m_Stop = false;
};

// A whole request as the HTTP library reads it: its bytes, read already, then
// nothing (the end of the body for a client that shut its side, a failed read
// for any other). Writes go to the connection's socket and end after the write
// time-out or when the server stops, in short slices so that a stop is seen at once.
class WholeRequestStream final : public httplib::Stream {
public:
    // Takes the request's bytes but does not own its socket, which the caller closes. `stopping`
    // is kept as a reference and must outlive the stream.
    WholeRequestStream(RequestReader::Request& request, std::chrono::milliseconds writeTimeout, const std::atomic<bool>& stopping)
        : m_Socket(request.Socket), m_Bytes(std::move(request.Bytes)), m_Ended(request.Ended), m_Continued(request.Continued),
          m_WriteTimeout(writeTimeout), m_Stopping(stopping) {}

    bool is_readable() const override { return m_At < m_Bytes.size(); }
    // Blocks for up to the write time-out instead of just asking for the current state.
    bool is_writable() const override { return Wait(POLLOUT, SteadyClock::now() + m_WriteTimeout); }

    ssize_t read(char* ptr, size_t size) override {
        // All bytes are in memory, so running out of them is final and there is nothing to wait
        // for.
        if (m_At >= m_Bytes.size()) return m_Ended ? 0 : -1;
        const size_t taken = std::min(size, m_Bytes.size() - m_At);
        std::memcpy(ptr, m_Bytes.data() + m_At, taken);
        m_At += taken;
        return static_cast<ssize_t>(taken);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // The reader told the client to go on with its body; the library would tell it again.
        static constexpr std::string_view kCONTINUE = "HTTP/1.1 100 Continue\r\n\r\n";
        if (m_Continued && std::string_view(ptr, size) == kCONTINUE) {
            // Skips the line once and reports it as fully written, so the library carries on as if
            // it had been sent.
            m_Continued = false;
            return static_cast<ssize_t>(size);
        }
        // Each write gets the full time-out anew; it is a limit for one call and not for the whole
        // answer.
        if (!is_writable()) return -1;
        for (;;) {
            // MSG_DONTWAIT keeps a full buffer from blocking past the time-out, and MSG_NOSIGNAL
            // turns a closed connection into an error instead of a signal. Fewer bytes than asked
            // may go out; the count says how many did.
            const ssize_t sent = ::send(m_Socket, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EINTR) continue;
            return sent;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    socket_t socket() const override { return m_Socket; }

private:
    // False means stopped, timed out or a failed poll; the caller treats these alike.
    bool Wait(short events, SteadyClock::time_point until) const {
        for (;;) {
            if (m_Stopping.load()) return false;
            const auto now = SteadyClock::now();
            if (now >= until) return false;
            // Rounded up: with 0.4 ms left, rounding down would give a poll of 0 ms and a busy
            // loop until the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            pollfd watched{m_Socket, events, 0};
            // Waits at most 100 ms at a time, so with a time-out of 5000 ms a stop is still seen
            // within about a tenth of a second.
            const int ready = ::poll(&watched, 1, static_cast<int>(std::min<int64_t>(left, 100)));
            // A closed or failed socket is ready too: the write then says so.
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
    }
    // Reads either end of the connection. If the socket can no longer tell, `ip` and `port` keep
    // the values they came with.
    void Address(bool peer, std::string& ip, int& port) const {
        // Large enough for an IPv4 or an IPv6 address; the family decides afterwards how to read
        // it.
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int done = peer ? getpeername(m_Socket, reinterpret_cast<sockaddr*>(&address), &length)
                              : getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        if (done != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto& in = reinterpret_cast<const sockaddr_in&>(address);
            inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
            port = ntohs(in.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
            inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
            port = ntohs(in6.sin6_port);
        }
        ip = text;
    }

    const int m_Socket;
    const std::string m_Bytes;
    const bool m_Ended;
    bool m_Continued;
    const std::chrono::milliseconds m_WriteTimeout;
    const std::atomic<bool>& m_Stopping;
    // How much of m_Bytes has been read; it only grows, up to the size.
    size_t m_At = 0;
};

// The HTTP server with one request per connection: the accepting thread hands
// each connection to one RequestReader, which gives the whole request to a
// thread of the RequestWorkers. Any number of slow connections then hold no
// thread, and a complete request never waits behind them.
class WholeRequestServer final : public httplib::Server {
public:
    struct Limits {
        RequestReader::Limits Reading;
        std::chrono::milliseconds WriteTimeout;
    };
    WholeRequestServer(Limits limits, size_t ready) : m_Limits(limits), m_Ready(ready) {
        // The library calls this when it begins to listen and takes ownership of the object, so a
        // Serving lives and ends with the listening.
        new_task_queue = [this] { return new Serving(*this); };
    }
    // Set before stop(): every write ends, whatever its connection does.
    std::atomic<bool> Stopping{false};

private:
    // Lives as long as the library listens: starts the reader and the workers
    // with it, and stops them when it stops. The accepting thread's task for a
    // connection only gives its socket to the reader, so it runs at once.
    class Serving final : public httplib::TaskQueue {
    public:
        explicit Serving(WholeRequestServer& server) : m_Server(server) {
            // The workers have to exist before the reader starts, because the reader's callback
            // uses them as soon as a request is whole.
            m_Server.m_Workers = std::make_unique<RequestWorkers>(m_Server.m_Ready, GameServer::kMOST_REQUESTS_CARRIED,
                                                                  [&server](RequestReader::Request request) { server.Carry(std::move(request)); });
            m_Server.m_Reader.Start(m_Server.m_Limits.Reading, [&server](RequestReader::Request request) { server.m_Workers->Add(std::move(request)); });
        }
        ~Serving() override { shutdown(); }
        // Runs the task on the accepting thread itself. That is good only as long as
        // process_and_close_socket just hands the socket over.
        void enqueue(std::function<void()> fn) override { fn(); }
        // The reader stops first, so that no new request reaches workers that are ending. The
        // destructor calls this again after the library has; for the workers the second stop does
        // nothing.
        void shutdown() override {
            m_Server.m_Reader.Stop();
            if (m_Server.m_Workers) m_Server.m_Workers->Stop();
        }

    private:
        WholeRequestServer& m_Server;
    };

    // Replaces the library's own handling, which would read the request here and close the socket.
    // From this call on the socket belongs to the reader, then to the workers.
    bool process_and_close_socket(socket_t socket) override {
        m_Reader.Add(socket);
        return true;
    }
    // Runs on a worker thread. The inner block ends the stream before the socket it writes to is
    // shut and closed.
    void Carry(RequestReader::Request request) {
        const int socket = request.Socket;
        {
            WholeRequestStream stream(request, m_Limits.WriteTimeout, Stopping);
            bool closed = false;
            // The first `true` tells the library that the connection closes after this answer,
            // which keeps it to one request per connection.
            process_request(stream, true, closed, nullptr);
        }
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }

    const Limits m_Limits;
    // How many worker threads to start with; Start passes GameServerOptions' Threads.
    const size_t m_Ready;
    RequestReader m_Reader;
    std::unique_ptr<RequestWorkers> m_Workers;
};

} // namespace

// Gives a secret the form it has in the log, for comparing with a logged header or body value.
std::string LoggedRequest::Masked(std::string_view secret) { return LoggedSecret(secret); }

bool LoggedRequest::HasHeader(std::string_view name) const { return FindHeader(Headers, name) != nullptr; }

// Tells a header that was not sent (nothing) from one sent empty (an empty text).
std::optional<std::string> LoggedRequest::Header(std::string_view name) const {
    const std::string* value = FindHeader(Headers, name);
    if (!value) return std::nullopt;
    return *value;
}

// Takes the plain value even for a masked header: the log holds a digest there, so the value is
// digested before comparing. A header that was not sent matches no value, not even an empty one.
bool LoggedRequest::HeaderIs(std::string_view name, std::string_view value) const {
    const std::string* logged = FindHeader(Headers, name);
    if (!logged) return false;
    return IsSecretHeader(name) ? *logged == LoggedSecret(value) : *logged == value;
}

// A clock given in the options wins over the time base, so the server's time can be set from
// outside.
int64_t ServerWorld::Now() const {
    if (Options.Clock) return Options.Clock();
    return engine::NowMilliseconds(Options.TimeBase);
}

// A header that was not sent reads as an empty text, so callers cannot tell it from one sent
// empty.
std::string RuleContext::Header(std::string_view name) const {
    const std::string* value = FindHeader(Headers, name);
    return value ? *value : std::string();
}

// The store gets the token's digest only; the token itself exists in the returned text. The
// session is part of the running transaction and is gone if that is rolled back. An empty result
// means failure.
std::string RuleContext::OpenSession(const std::string& userId) {
    std::string token = NewSecretToken();
    if (token.empty()) return {};
    // Opened at 1,000,000 with a lifetime of 3,600,000, a session ends at 4,600,000; Authenticate
    // already refuses it at that very millisecond.
    if (!Store.AddSession(SecretDigest(token), userId, Now + World.Options.SessionLifetimeMs)) return {};
    return token;
}

// Three locks split the state. StoreMutex covers the store and a whole transaction, StateMutex the
// faults, set answers, log and last error, StopMutex the stop flag. AnswerFromFile takes
// StateMutex while Carry holds StoreMutex, so taking them the other way round could deadlock.
struct GameServer::Impl {
    ServerWorld World;
    PlayerStore Store;
    std::mutex StoreMutex;
    // Filled in the constructor and only read afterwards, so requests look rules up without a
    // lock. The keys are views and do not own their text, so it must outlive the map.
    std::unordered_map<std::string_view, Rule> Rules;

    std::unique_ptr<WholeRequestServer> Http;
    std::thread Listener;
    LoginQueueChannel Queue;
    std::atomic<bool> Running{false};
    int Port = 0;

    mutable std::mutex StateMutex;
    // The comparator accepts any string-like key, so a lookup by string_view does not build a
    // string first.
    std::map<std::string, Fault, std::less<>> Faults;
    std::map<std::string, JSONNode, std::less<>> Answers;
    // The latest requests, oldest first; Sequence numbers them from the start.
    std::deque<LoggedRequest> Log;
    // The sum of LoggedBytes over the log; it has to change with every entry added, dropped or
    // cleared.
    size_t LogBytes = 0;
    uint64_t Sequence = 0;
    // Atomic because Carry reads it without taking a lock.
    std::atomic<bool> Maintenance{false};
    std::string LastError;

    std::mutex StopMutex;
    std::condition_variable StopSignal;
    bool Stopping = false;
    // Asked at the stop: ends the waits on the game's clock.
    std::stop_source StopWaits;

    Impl() {
        AddSignInRules(Rules);
        AddStageRules(Rules);
        AddChallengeRules(Rules);
        AddGachaRules(Rules);
        AddCharacterRules(Rules);
        AddGrowthRules(Rules);
        AddLobbyRules(Rules);
        AddFormationRules(Rules);
        AddItemRules(Rules);
        AddMailRules(Rules);
        AddCouponRules(Rules);
        AddShopRules(Rules);
        AddAchievementRules(Rules);
        AddMissionRules(Rules);
        AddPassRules(Rules);
        AddRouletteRules(Rules);
        AddExplorationRules(Rules);
        AddChatRules(Rules);
        AddCheatRules(Rules);
    }

    bool LoadContent(std::string& error);
    void Handle(const httplib::Request& req, httplib::Response& res);
    void Answer(const httplib::Request& req, httplib::Response& res, int64_t now);
    Fault TakeFault(const std::string& path);
    void Pause(int milliseconds);

    // What Carry hands to Answer. Status and Code matter for a refusal, Data and AccessToken for a
    // success; Reason becomes the envelope's "errorMessage".
    struct Outcome {
        bool Success = false;
        int Status = 200;
        int Code = 0;
        JSONNode Data;
        std::optional<std::string> AccessToken;
        std::string Reason;
    };
    Outcome Carry(const Endpoint& endpoint, const httplib::Request& req, const std::vector<std::pair<std::string, std::string>>& headers,
                  int64_t now, bool newToken, bool failCommit);
    bool Authenticate(RuleContext& context);
    bool AnswerFromFile(RuleContext& context);
    // Runs a change of the tests' own in one transaction of the store.
    bool InTransaction(const std::function<bool(PlayerStore&)>& change);
};

// Reads the files one after another into World and stops at the first that is missing or wrong,
// with `error` naming it. The checks here let later code rely on these members being present.
bool GameServer::Impl::LoadContent(std::string& error) {
    namespace fs = std::filesystem;
    const GameServerOptions& options = World.Options;
    fs::path content = options.ContentFolder;
    if (!World.Tables.Load((content / "packs/scripts/Scripts/Table").string(), &error)) return false;
    // The option replaces the content's own new-player file; the tables still come from the
    // content folder.
    const fs::path newPlayer = options.NewPlayerFile.empty() ? content / "server/new-player.json" : fs::path(options.NewPlayerFile);
    if (!ReadJsonFile(newPlayer, World.NewPlayer, &error)) return false;
    if (!World.NewPlayer.IsObject() || !World.NewPlayer["userInfo"].IsObject()) {
        error = newPlayer.string() + " must be an object with \"userInfo\"";
        return false;
    }
    // A new player may only own what the tables know.
    struct OwnedList {
        const char* Member;
        const char* Table;
    };
    // Pairs each list of the new player with the table its "tid" values must be found in. A typing
    // error in the file then fails the start, not a player's later request.
    for (OwnedList list : {OwnedList{"itemList", "Item"}, OwnedList{"esperList", "ActorData"}, OwnedList{"guideList", "GuideData"},
                           OwnedList{"chipsetList", "Chipset"}}) {
        for (const auto& owned : World.NewPlayer[list.Member].Children()) {
            if (!World.Tables.HasRow(list.Table, owned["tid"].AsLong())) {
                error = std::string("server/new-player.json: ") + list.Member + " names " + owned["tid"].Value() +
                        ", which the table " + list.Table + " lacks";
                return false;
            }
        }
    }
    JSONNode ledger;
    if (!ReadJsonFile(content / "server/publisher.json", ledger, &error) || !ReadPublisherSeed(ledger, World.PublisherAccounts, &error))
        return false;
    JSONNode cloud;
    if (!ReadJsonFile(content / "server/cloud.json", cloud, &error)) return false;
    for (const JSONNode& account : cloud["accounts"].Children()) {
        const std::string uid = account["uid"].Value(), token = account["idToken"].Value();
        // Checked before hashing: the digest of an empty token would look like that of any other
        // token.
        if (uid.empty() || token.empty()) {
            error = "server/cloud.json: an account needs its \"uid\" and \"idToken\"";
            return false;
        }
        // Keyed by uid, so of two accounts with the same uid the later one counts. Only the digest
        // of the token is kept.
        World.CloudAccounts[uid] = {SecretDigest(token), account["isGuest"].AsBool()};
    }
    JSONNode store;
    if (!ReadJsonFile(content / "server/store.json", store, &error)) return false;
    World.StoreReceiptKey = store["receiptKey"].Value();
    World.StoreAppIdentifier = store["appIdentifier"].Value();
    if (World.StoreReceiptKey.empty() || World.StoreAppIdentifier.empty()) {
        error = "server/store.json needs \"receiptKey\" and \"appIdentifier\"";
        return false;
    }
    if (!ReadJsonFile(content / "server/content.json", World.Content, &error)) return false;
    if (!World.Content["PLATFORM"]["AOS"]["VERSION"].IsObject() || !World.Content["BUNDLE_VERSION"].IsInteger()) {
        error = "server/content.json needs \"BUNDLE_VERSION\" and \"PLATFORM\".\"AOS\".\"VERSION\"";
        return false;
    }
    return true;
}

// Looks up the fault and uses it up in one step under the lock, so two requests at once cannot
// both take the last one. A path without a fault gets a default Fault.
Fault GameServer::Impl::TakeFault(const std::string& path) {
    std::lock_guard lock(StateMutex);
    auto it = Faults.find(path);
    if (it == Faults.end()) return {};
    Fault fault = it->second;
    // With Times at 2, the first request leaves 1, the second reaches 0 and removes the fault.
    // With Times at 0 the count is not touched and the fault stays until it is cleared.
    if (it->second.Times > 0 && --it->second.Times == 0) Faults.erase(it);
    return fault;
}

void GameServer::Impl::Pause(int milliseconds) {
    // On the game's clock the wait ends as the frames reach it (or at the stop);
    // the runner sees it parked and steps on meanwhile.
    if (World.Options.TimeBase == engine::kCLOCK::Game) {
        engine::GameClock::WaitUntil(engine::GameClock::NowMilliseconds() + milliseconds, StopWaits.get_token());
        return;
    }
    std::unique_lock lock(StopMutex);
    // The condition makes a stop end the wait early, and a pause that begins after the stop return
    // at once.
    StopSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return Stopping; });
}

// Logs the request before it is answered, so one whose answer is delayed or held can already be
// seen. The status is filled in afterwards.
void GameServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
    const int64_t now = World.Now();
    uint64_t sequence = 0;
    {
        LoggedRequest logged;
        logged.Method = req.method;
        logged.Path = req.path;
        logged.Headers.assign(req.headers.begin(), req.headers.end());
        for (auto& [name, value] : logged.Headers)
            if (IsSecretHeader(name)) value = LoggedSecret(value);
        logged.Body = LoggedBody(req.body);
        logged.ReceivedAt = now;
        // Measured before the entry is moved into the log, which would leave its texts empty.
        const size_t bytes = LoggedBytes(logged);
        std::lock_guard lock(StateMutex);
        sequence = ++Sequence;
        Log.push_back(std::move(logged));
        LogBytes += bytes;
        // Drops the oldest entries until both limits are met, but keeps the newest even if it
        // alone exceeds the byte limit.
        while (Log.size() > 1 && (Log.size() > GameServer::kREQUEST_LOG_LIMIT || LogBytes > GameServer::kREQUEST_LOG_BYTES)) {
            LogBytes -= LoggedBytes(Log.front());
            Log.pop_front();
        }
    }
    Answer(req, res, now);
    // The entry may have left the ring while the request was carried out.
    std::lock_guard lock(StateMutex);
    // Sequence numbers stand in for a pointer. If this request was number 5 and the latest is 7,
    // its age is 2; in a log of four (4, 5, 6, 7) the index is 4 - 1 - 2 = 1. If it has been
    // dropped or cleared, the age is no longer below the size.
    const uint64_t age = Sequence - sequence;
    // A handler that writes a body without a status leaves -1, which the HTTP library sends as 200.
    if (age < Log.size()) Log[Log.size() - 1 - age].Status = res.status == -1 ? 200 : res.status;
}

// Decides who answers: the content host, the notice files or an endpoint. The fault of an endpoint
// is split around Carry: some kinds replace the answer before a rule runs, others change what is
// sent after it.
void GameServer::Impl::Answer(const httplib::Request& req, httplib::Response& res, int64_t now) {
    std::vector<std::pair<std::string, std::string>> headers(req.headers.begin(), req.headers.end());

    if (ContentHost::Owns(req.path)) {
        Fault fault = TakeFault(req.path);
        if (fault.DelayMs > 0) Pause(fault.DelayMs);
        if (fault.Kind == kFAULT::DropConnection) {
            DropConnection(req);
            res.status = 500;
            return;
        }
        // The pause is passed on as well, so that waits inside the content host end at a stop too.
        return ContentHost(World.Options.ContentHostRoot).Serve(req, res, fault, [this](int ms) { Pause(ms); });
    }
    // Comes before TakeFault, so a fault set on a notice path has no effect.
    if (IsNoticeFilePath(req.path)) return ServeNoticeFile(World, req, res);
    const Endpoint* endpoint = FindEndpoint(req.path);
    if (!endpoint) return WriteError(res, kSTATUS_NOT_FOUND, kSTATUS_NOT_FOUND, now, "no such path");
    const char* method = endpoint->Method == kENDPOINT_METHOD::Get ? "GET" : "POST";
    if (req.method != method) {
        res.set_header("Allow", method);
        return WriteError(res, kSTATUS_METHOD_NOT_ALLOWED, kSTATUS_METHOD_NOT_ALLOWED, now, "wrong method");
    }

    // Taken only after path and method were accepted; a request refused for its method does not
    // use up one of the fault's Times.
    Fault fault = TakeFault(req.path);
    if (fault.DelayMs > 0) {
        Pause(fault.DelayMs);
        // Read again after the delay, so the rule, the session's expiry and "serverTime" go by the
        // moment the work is done.
        now = World.Now();
    }
    switch (fault.Kind) {
    case kFAULT::DropConnection:
        DropConnection(req);
        // The client is cut off before this could reach it; the status is what the log shows.
        res.status = 500;
        return;
    case kFAULT::HttpStatus:
        return WriteError(res, fault.Value, fault.Value, now, "injected status");
    case kFAULT::ErrorCode:
        // Uses HTTP 200, so the client sees the error in the envelope, as with a refusal by a
        // rule.
        return WriteError(res, 200, fault.Value, now, "injected error");
    case kFAULT::HtmlBody:
        res.set_content("<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>",
                        "text/html");
        return;
    case kFAULT::MalformedJson:
        // The HTTP answer is complete and has the right length; just the JSON in it breaks off.
        res.set_content(R"({"isSuccess":true,"errorCode":0,"data":{"userInfo":{"userId":)", "application/json");
        return;
    default:
        break;
    }

    // From here on the rule has run and, on success, is committed. The remaining faults spoil only
    // the answer, so a client that repeats the request meets a change already made.
    Outcome outcome = Carry(*endpoint, req, headers, now, fault.Kind == kFAULT::NewAccessToken, fault.Kind == kFAULT::FailCommit);
    if (fault.Kind == kFAULT::HoldAnswer) {
        std::unique_lock lock(StopMutex);
        // Holds a worker thread until the server stops; there is no time limit.
        StopSignal.wait(lock, [&] { return Stopping; });
        DropConnection(req);
        res.status = 500;
        return;
    }
    if (!outcome.Success) return WriteError(res, outcome.Status, outcome.Code, now, outcome.Reason);
    JSONNode envelope = Envelope(true, 0, now);
    if (fault.Kind == kFAULT::NoData) envelope.Remove("data");
    else envelope.Set("data", outcome.Data);
    // A new token travels beside "data", not in it, so it does not depend on what the rule
    // answers.
    if (outcome.AccessToken) envelope.Set("accessToken", *outcome.AccessToken);
    std::string text = envelope.ToString();
    if (fault.Kind != kFAULT::CutBody) {
        res.set_content(text, "application/json");
        return;
    }
    // The length header promises the whole answer; half of it arrives.
    size_t half = text.size() / 2;
    // For 101 bytes the header says 101 and half is 50: the first call writes 50 bytes, the next
    // comes with offset 50 and ends the transfer. The text is captured by copy because this runs
    // after Answer has returned.
    res.set_content_provider(text.size(), "application/json", [text, half](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset >= half) return false;
        return sink.write(text.data(), half);
    });
}

// Runs one endpoint as one transaction. From Authenticate on, `ok` carries the result along: after
// the first failure the later steps are skipped and the single rollback near the end undoes the
// rest.
GameServer::Impl::Outcome GameServer::Impl::Carry(const Endpoint& endpoint, const httplib::Request& req,
                                                  const std::vector<std::pair<std::string, std::string>>& headers, int64_t now,
                                                  bool newToken, bool failCommit) {
    Outcome outcome;
    // Used for each refusal here. HTTP status stays 200; the code in the envelope tells what went
    // wrong.
    auto refuse = [&](int code, std::string reason) {
        outcome.Code = code;
        outcome.Status = 200;
        outcome.Reason = std::move(reason);
        return outcome;
    };
    // "getPlatformData" is still answered during maintenance; other endpoints are turned away
    // before their body is read or the store is touched.
    if (Maintenance.load() && endpoint.Name != "getPlatformData") return refuse(kERROR_MAINTENANCE, "maintenance");

    JSONNode body = JSONNode::NewObject();
    if (endpoint.Method == kENDPOINT_METHOD::Post) {
        std::string reason;
        // The text is checked before it is parsed and the parsed body afterwards. All of this
        // happens before the lock, so a malformed request does not hold up others.
        if (!CheckRequestText(req.body, &reason)) return refuse(kERROR_VALIDATION, reason);
        if (!JSONNode::TryParse(req.body, body, &reason)) return refuse(kERROR_VALIDATION, "malformed JSON: " + reason);
        if (!CheckRequestBody(body, &reason)) return refuse(kERROR_VALIDATION, reason);
    }

    // Held until the transaction has ended, so rules run one at a time and need no locking of
    // their own for the store.
    std::lock_guard lock(StoreMutex);
    if (!Store.Begin()) return refuse(kERROR_INTERNAL, Store.Error());
    RuleContext context{endpoint, headers, body, now, Store, World};
    bool ok = !endpoint.NeedsToken || Authenticate(context);
    // A key already carried out is answered as it was the first time; the
    // store's lock makes a second request of the key wait for the first.
    std::optional<RequestKey> key;
    // A key is read only for an endpoint that changes something and only once the player is known.
    if (ok && endpoint.Effect == kENDPOINT_EFFECT::Changes && !context.UserId.empty()) ok = ReadRequestKey(context, key);
    bool answered = false;
    if (ok && key) ok = FindKeptAnswer(context, *key, answered);
    if (ok && answered) {
        // Nothing needs to be written for a repeated request: the rule does not run again, and the
        // transaction is just ended.
        Store.Rollback();
        outcome.Success = true;
        outcome.Data = context.Data;
        return outcome;
    }
    // The key is reserved in the same transaction as the rule's changes, so a rollback releases it
    // and the client can try again with the same key.
    if (ok && key) ok = ReserveKey(context, *key);
    // Runs before the rule, so that the rule works on the player's state as it is after the day
    // has been started.
    if (ok && !context.UserId.empty()) ok = StartPlayerDay(context);
    if (ok) {
        auto rule = Rules.find(endpoint.Name);
        // An endpoint without a rule gets an answer set by SetAnswer or read from a file.
        ok = rule != Rules.end() ? rule->second(context) : AnswerFromFile(context);
    }
    // Saved together with the rule's changes: either both are kept or neither, so a repeat cannot
    // find a change without its answer.
    if (ok && key) ok = KeepAnswer(context, *key);
    if (ok && newToken && !context.AccessToken) {
        // Without a player there is nobody to open a session for, so the token is just a random
        // text that no session knows. A token the rule has set itself is left in place.
        context.AccessToken = context.UserId.empty() ? NewSecretToken() : context.OpenSession(context.UserId);
        if (context.AccessToken->empty()) ok = context.Fail(kERROR_INTERNAL, "cannot open a session");
    }
    // Comes after all the work, so the whole transaction is really undone, as with a commit that
    // fails.
    if (ok && failCommit) ok = context.Fail(kERROR_INTERNAL, "the commit failed (an injected fault)");
    if (ok && !Store.Commit()) ok = context.Fail(kERROR_INTERNAL, Store.Error());
    if (!ok) {
        Store.Rollback();
        // A step that failed without giving a code is reported as an internal error, so a refusal
        // does not go out with code 0.
        return refuse(context.ErrorCode ? context.ErrorCode : kERROR_INTERNAL, context.Reason);
    }
    outcome.Success = true;
    outcome.Data = context.Data;
    outcome.AccessToken = context.AccessToken;
    return outcome;
}

// Finds the session by the token's digest, since the store does not hold the token itself. All
// three failures share one error code and differ only in the reason.
bool GameServer::Impl::Authenticate(RuleContext& context) {
    std::string token = context.Header("access-token");
    if (token.empty()) return context.Fail(kERROR_ACCESS_TOKEN, "no access-token");
    std::string digest = SecretDigest(token);
    auto session = Store.FindSession(digest);
    if (!session) return context.Fail(kERROR_ACCESS_TOKEN, "unknown access-token");
    if (session->ExpiresAt <= context.Now) return context.Fail(kERROR_ACCESS_TOKEN, "the access-token has expired");
    // The steps in Carry that need a player test this member; an endpoint without a token starts
    // with it empty.
    context.UserId = session->UserId;
    context.TokenDigest = digest;
    return true;
}

// An answer set by SetAnswer wins over the file. The file is read at each request, so an edit
// shows without a restart.
bool GameServer::Impl::AnswerFromFile(RuleContext& context) {
    {
        std::lock_guard lock(StateMutex);
        auto it = Answers.find(context.Target.Name);
        if (it != Answers.end()) {
            // A copy, so that changes to this answer do not reach the one kept for the next
            // request.
            context.Data = it->second.Clone();
            return true;
        }
    }
    std::filesystem::path file = std::filesystem::path(World.Options.AnswerFolder) / (std::string(context.Target.Name) + ".json");
    std::error_code ec;
    // An endpoint without a file answers an empty object.
    if (!std::filesystem::exists(file, ec)) return true;
    std::string error;
    JSONNode data;
    if (!ReadJsonFile(file, data, &error)) return context.Fail(kERROR_INTERNAL, error);
    context.Data = data;
    return true;
}

GameServer::GameServer() : m_Impl(std::make_unique<Impl>()) {}

// Stops the threads before m_Impl goes, since they work on it. For a server that was never
// started, Stop returns at once.
GameServer::~GameServer() { Stop(); }

// The order is content, database, HTTP server, login queue: each needs what comes before it.
// Running is set last, so it is true only when everything is up.
bool GameServer::Start(GameServerOptions options) {
    namespace fs = std::filesystem;
    Impl& impl = *m_Impl;
    auto fail = [&](std::string error) {
        std::lock_guard lock(impl.StateMutex);
        impl.LastError = std::move(error);
        impl.Store.Close();
        impl.Http.reset();
        return false;
    };
    if (impl.Running.load()) return fail("the server is already running");
    if (options.AnswerFolder.empty()) options.AnswerFolder = (fs::path(options.ContentFolder) / "server/answers").string();
    if (options.Threads < 1) options.Threads = 1;
    impl.World.Options = options;
    // A given seed makes the random numbers repeat from run to run; 0 asks the system for a fresh
    // one.
    impl.World.Random.seed(options.Seed ? options.Seed : std::random_device{}());

    std::string error;
    if (!impl.LoadContent(error)) return fail("cannot read the content: " + error);

    std::string database = options.Database;
    if (database.empty()) return fail("no database given");
    // A database in memory needs no folder; for any other name the folder is created first.
    if (database != ":memory:") {
        fs::path folder = options.DataFolder.empty() ? fs::path(".") : fs::path(options.DataFolder);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return fail("cannot create the data folder " + folder.string() + ": " + ec.message());
        // An absolute database path replaces the folder here, as the / of filesystem paths does; a
        // relative one is placed inside it.
        database = (folder / database).string();
    }
    if (!impl.Store.Open(database, &error)) return fail(error);
    if (!SeedPublisherLedger(impl.Store, impl.World.PublisherAccounts, impl.World.Now(), &error)) return fail(error);

    // A write to a connection the client has dropped must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    {
        std::lock_guard lock(impl.StopMutex);
        // Cleared for a start after an earlier stop; otherwise Pause would return at once.
        impl.Stopping = false;
    }
    // A stop source that has been asked to stop stays that way, so a new start needs a new one.
    impl.StopWaits = std::stop_source();
    // One request per connection: a client never reuses a connection the server
    // may have dropped, and stopping never waits on an idle one.
    RequestReader::Limits reading;
    // Time-outs below one second are raised to one, so a 0 in the options does not cut off every
    // request.
    reading.Deadline = std::chrono::seconds(std::max(1, options.RequestDeadlineSeconds));
    reading.Idle = std::chrono::seconds(std::max(1, options.ReadTimeoutSeconds));
    reading.MostHeaderBytes = GameServer::kMOST_HEADER_BYTES;
    reading.MostBodyBytes = options.MaxBodyBytes;
    reading.MostConnections = GameServer::kMOST_READING_CONNECTIONS;
    reading.MostBytes = GameServer::kMOST_READING_BYTES;
    impl.Http = std::make_unique<WholeRequestServer>(
        WholeRequestServer::Limits{reading, std::chrono::seconds(std::max(1, options.WriteTimeoutSeconds))}, static_cast<size_t>(options.Threads));
    httplib::Server& http = *impl.Http;
    http.set_payload_max_length(options.MaxBodyBytes);
    http.set_read_timeout(options.ReadTimeoutSeconds, 0);
    http.set_write_timeout(options.WriteTimeoutSeconds, 0);
    // Refusals httplib makes itself (a body too large, say) get an envelope too.
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [&impl](const httplib::Request&, httplib::Response& res) {
            // The handler also runs for errors that Answer has written itself. Those have a body
            // and are left as they are.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            WriteError(res, res.status, res.status, impl.World.Now());
            return httplib::Server::HandlerResponse::Handled;
        }));
    // One handler for every path and these methods: Answer does the routing, so unknown paths and
    // wrong methods get an envelope and a log entry too.
    auto handler = [&impl](const httplib::Request& req, httplib::Response& res) { impl.Handle(req, res); };
    http.Get(".*", handler);
    http.Post(".*", handler);
    http.Put(".*", handler);
    http.Delete(".*", handler);
    http.Patch(".*", handler);
    http.Options(".*", handler);

    // httplib's default lets a second server share the port; a taken port must
    // be refused instead.
    auto listening = std::make_shared<int>(-1);
    http.set_socket_options([listening](int sock) {
        int yes = 1;
        // Lets a restart bind the port while old connections of it are still winding down. On
        // Linux it does not allow a second listener on a port in use.
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = sock;
    });

    // Loopback only: outside the live environment the token travels in clear.
    int port = options.Port;
    // Port 0 lets the system choose a free one; both ways of binding report failure as a port not
    // above 0.
    if (port == 0) port = http.bind_to_any_port("127.0.0.1");
    else if (!http.bind_to_port("127.0.0.1", port)) port = -1;
    if (port <= 0) return fail("cannot listen on 127.0.0.1:" + std::to_string(options.Port));
    // httplib listens with a backlog of five: the sixth connection of a burst
    // that comes while the accepting thread waits for a core is dropped, and
    // its client tries again a second later (then two, then four). A second
    // listen on the socket sets the backlog anew.
    if (::listen(*listening, GameServer::kLISTEN_BACKLOG) != 0) {
        // Not listening yet, httplib would leave its socket open.
        ::close(*listening);
        return fail("cannot listen on 127.0.0.1:" + std::to_string(port) + " with a backlog of " +
                    std::to_string(GameServer::kLISTEN_BACKLOG));
    }
    // Set before the listener thread starts, so the first request already finds the port and
    // origin in place.
    impl.Port = port;
    impl.World.Origin = "http://127.0.0.1:" + std::to_string(port);
    impl.Listener = std::thread([&http] { http.listen_after_bind(); });
    // Waits up to about two seconds, 2000 steps of 1 ms, so that Start returns only once
    // connections are accepted.
    for (int i = 0; i < 2000 && !http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!http.is_running()) {
        http.stop();
        impl.Listener.join();
        return fail("the listener did not start");
    }
    // Started last because its callback issues tickets through the open store. If it fails, the
    // listener is already running and has to be stopped and joined first.
    if (!impl.Queue.Start(options.QueuePort, options.LoginQueue, [this] { return IssueTicket(); }, &error, options.TimeBase)) {
        http.stop();
        impl.Listener.join();
        return fail(error);
    }
    impl.Running = true;
    return true;
}

// The order matters: waits are woken first, then the threads that use the server are ended, and
// the store is closed when no request can reach it any more. A second call finds no Http and
// returns.
void GameServer::Stop() {
    Impl& impl = *m_Impl;
    if (!impl.Http) return;
    {
        std::lock_guard lock(impl.StopMutex);
        // Changed under the lock, so a thread about to wait in Pause or on a held answer cannot
        // miss the wake-up below.
        impl.Stopping = true;
    }
    impl.StopSignal.notify_all();
    // Ends the waits on the game's clock, which do not listen to StopSignal.
    impl.StopWaits.request_stop();
    // Set before stop() so that workers stuck in a write to a slow client give up and can be
    // joined.
    impl.Http->Stopping = true;
    // The queue issues tickets through the store, so it ends before the store is closed.
    impl.Queue.Stop();
    impl.Http->stop();
    if (impl.Listener.joinable()) impl.Listener.join();
    // Only after the join, since the listener thread uses this object by reference.
    impl.Http.reset();
    std::lock_guard lock(impl.StoreMutex);
    impl.Store.Close();
    impl.Running = false;
}

bool GameServer::IsRunning() const { return m_Impl->Running.load(); }
int GameServer::Port() const { return m_Impl->Port; }
std::string GameServer::Origin() const { return "http://127.0.0.1:" + std::to_string(m_Impl->Port); }

// Leaves out the last character of the host's path prefix.
std::string GameServer::ContentURL() const { return Origin() + std::string(ContentHost::kPATH_PREFIX.substr(0, ContentHost::kPATH_PREFIX.size() - 1)); }

std::string GameServer::LastError() const {
    std::lock_guard lock(m_Impl->StateMutex);
    return m_Impl->LastError;
}

// A new fault replaces the earlier one of the path as a whole; a delay set before is not combined
// with it. No kind and no delay means the path has no fault.
void GameServer::SetFault(std::string_view path, Fault fault) {
    std::lock_guard lock(m_Impl->StateMutex);
    if (fault.Kind == kFAULT::None && fault.DelayMs <= 0) m_Impl->Faults.erase(FullPath(path));
    else m_Impl->Faults[FullPath(path)] = fault;
}
// The shortcuts below fill a Fault in the order kind, delay, value, times, and go through
// SetFault. Each therefore replaces what another had set for the same path.
void GameServer::SetDelay(std::string_view path, int delayMs) { SetFault(path, {kFAULT::Delay, delayMs}); }
void GameServer::SetHttpStatus(std::string_view path, int status) { SetFault(path, {kFAULT::HttpStatus, 0, status}); }
void GameServer::SetErrorCode(std::string_view path, int errorCode) { SetFault(path, {kFAULT::ErrorCode, 0, errorCode}); }
void GameServer::SetHtmlBody(std::string_view path) { SetFault(path, {kFAULT::HtmlBody}); }
void GameServer::SetMalformedJson(std::string_view path) { SetFault(path, {kFAULT::MalformedJson}); }
void GameServer::SetCutBody(std::string_view path) { SetFault(path, {kFAULT::CutBody}); }
void GameServer::SetDropConnection(std::string_view path) { SetFault(path, {kFAULT::DropConnection}); }
void GameServer::SetNoData(std::string_view path) { SetFault(path, {kFAULT::NoData}); }
void GameServer::SetNewAccessToken(std::string_view path) { SetFault(path, {kFAULT::NewAccessToken}); }
// The only shortcut that takes a count, so that a commit can fail a given number of times and then
// succeed.
void GameServer::SetFailCommit(std::string_view path, int times) { SetFault(path, {kFAULT::FailCommit, 0, 0, times}); }

void GameServer::ClearFault(std::string_view path) {
    std::lock_guard lock(m_Impl->StateMutex);
    m_Impl->Faults.erase(FullPath(path));
}

void GameServer::ClearFaults() {
    std::lock_guard lock(m_Impl->StateMutex);
    m_Impl->Faults.clear();
}

void GameServer::SetMaintenance(bool on) { m_Impl->Maintenance = on; }

// False for a path that is no endpoint, and also for one answered from a file.
bool GameServer::HasRule(std::string_view path) const {
    const Endpoint* endpoint = FindEndpoint(FullPath(path));
    return endpoint && m_Impl->Rules.contains(endpoint->Name);
}

// Has an effect only on an endpoint without a rule, because Carry looks for a rule first.
void GameServer::SetAnswer(std::string_view path, JSONNode data) {
    std::string full = FullPath(path);
    std::lock_guard lock(m_Impl->StateMutex);
    // Stored without the API prefix, which is the name AnswerFromFile looks up. The copy keeps
    // later changes by the caller out of the answer.
    m_Impl->Answers[full.substr(kAPI_PREFIX.size())] = data.Clone();
}

void GameServer::ClearAnswers() {
    std::lock_guard lock(m_Impl->StateMutex);
    m_Impl->Answers.clear();
}

// Returns a copy made under the lock, so the caller can go through it while requests go on being
// logged.
std::vector<LoggedRequest> GameServer::RequestLog() const {
    std::lock_guard lock(m_Impl->StateMutex);
    return {m_Impl->Log.begin(), m_Impl->Log.end()};
}

std::vector<LoggedRequest> GameServer::RequestLog(std::string_view path) const {
    std::string full = FullPath(path);
    std::vector<LoggedRequest> found;
    std::lock_guard lock(m_Impl->StateMutex);
    for (const auto& request : m_Impl->Log)
        if (request.Path == full) found.push_back(request);
    return found;
}

// Sequence goes on counting, so a request still being carried out finds itself gone and does not
// write its status into a newer entry.
void GameServer::ClearRequestLog() {
    std::lock_guard lock(m_Impl->StateMutex);
    m_Impl->Log.clear();
    m_Impl->LogBytes = 0;
}

// Called by the login queue. Takes StoreMutex, so it must not be called from a rule, which already
// runs under it. Returns an empty text if no ticket could be stored; the store keeps only its
// digest.
std::string GameServer::IssueTicket() {
    Impl& impl = *m_Impl;
    std::string ticket = NewSecretToken();
    std::lock_guard lock(impl.StoreMutex);
    // Nothing has to be rolled back here: each of these cases fails before a transaction is open.
    if (ticket.empty() || !impl.Store.IsOpen() || !impl.Store.Begin()) return {};
    if (!impl.Store.AddTicket(SecretDigest(ticket), impl.World.Now()) || !impl.Store.Commit()) {
        impl.Store.Rollback();
        return {};
    }
    return ticket;
}

int GameServer::QueuePort() const { return m_Impl->Queue.Port(); }
std::string GameServer::QueueOrigin() const { return m_Impl->Queue.Origin(); }
void GameServer::SetLoginQueueSettings(LoginQueueSettings settings) { m_Impl->Queue.SetSettings(settings); }
LoginQueueSettings GameServer::GetLoginQueueSettings() const { return m_Impl->Queue.Settings(); }

namespace {
// Reads the current faults, changes one and sets them all again, so that faults set earlier stay
// in force.
void ChangeQueueFaults(LoginQueueChannel& queue, const std::function<void(LoginQueueFaults&)>& change) {
    LoginQueueFaults faults = queue.Faults();
    change(faults);
    queue.SetFaults(faults);
}
} // namespace

void GameServer::SetQueueRefuse(bool on) { ChangeQueueFaults(m_Impl->Queue, [on](LoginQueueFaults& f) { f.Refuse = on; }); }
void GameServer::SetQueueDropAfter(double seconds) {
    ChangeQueueFaults(m_Impl->Queue, [seconds](LoginQueueFaults& f) { f.DropAfterSeconds = seconds; });
}
void GameServer::SetQueueStopPinging(bool on) { ChangeQueueFaults(m_Impl->Queue, [on](LoginQueueFaults& f) { f.StopPinging = on; }); }
void GameServer::SetQueueMalformedFrame(bool on) { ChangeQueueFaults(m_Impl->Queue, [on](LoginQueueFaults& f) { f.MalformedFrame = on; }); }
void GameServer::SetQueueEmptyTicket(bool on) { ChangeQueueFaults(m_Impl->Queue, [on](LoginQueueFaults& f) { f.EmptyTicket = on; }); }
void GameServer::SetQueueCountdownThenDrop(std::vector<int> places) {
    ChangeQueueFaults(m_Impl->Queue, [&places](LoginQueueFaults& f) { f.CountdownThenDrop = std::move(places); });
}
// An empty LoginQueueFaults resets every fault at once.
void GameServer::ClearQueueFaults() { m_Impl->Queue.SetFaults({}); }
const LoginQueueChannel& GameServer::LoginQueue() const { return m_Impl->Queue; }

// Commits only if `change` returns true; a false or a failed commit is rolled back. `change` must
// use the store it is given, as calling a method that takes StoreMutex would lock it twice.
bool GameServer::Impl::InTransaction(const std::function<bool(PlayerStore&)>& change) {
    std::lock_guard lock(StoreMutex);
    if (!Store.IsOpen() || !Store.Begin()) return false;
    if (change(Store) && Store.Commit()) return true;
    Store.Rollback();
    return false;
}

bool GameServer::SetPublisherAccount(std::string uid, std::string token, int64_t coins, bool isGuest) {
    const int64_t now = Now();
    return m_Impl->InTransaction(
        [&](PlayerStore& store) { return server::SetPublisherAccount(store, uid, token, coins, isGuest, now); });
}
bool GameServer::RemovePublisherAccount(std::string_view uid) {
    return m_Impl->InTransaction([&](PlayerStore& store) { return store.RemovePublisherAccount(uid); });
}
// Copies uid, coins and guest flag only, so the caller gets nothing about the account's token.
std::optional<PublisherAccount> GameServer::GetPublisherAccount(std::string_view uid) const {
    std::lock_guard lock(m_Impl->StoreMutex);
    if (!m_Impl->Store.IsOpen()) return std::nullopt;
    const auto account = m_Impl->Store.FindPublisherAccount(uid);
    if (!account) return std::nullopt;
    return PublisherAccount{account->Uid, account->Coins, account->IsGuest};
}
bool GameServer::SetPublisherCoins(std::string_view uid, int64_t coins) {
    const int64_t now = Now();
    return m_Impl->InTransaction([&](PlayerStore& store) { return server::SetPublisherCoins(store, uid, coins, "set", now); });
}
bool GameServer::CheckPublisherToken(std::string_view uid, std::string_view token) const {
    std::lock_guard lock(m_Impl->StoreMutex);
    return m_Impl->Store.IsOpen() && PublisherTokenMatches(m_Impl->Store, uid, token);
}
// An empty list stands for an account without movements as well as for a store that is not open.
std::vector<CoinMovement> GameServer::CoinLedger(std::string_view uid) const {
    std::lock_guard lock(m_Impl->StoreMutex);
    if (!m_Impl->Store.IsOpen()) return {};
    return m_Impl->Store.CoinMovements(uid);
}

std::optional<std::string> GameServer::UserIdOfPublisher(std::string_view uid) const {
    std::lock_guard lock(m_Impl->StoreMutex);
    if (!m_Impl->Store.IsOpen()) return std::nullopt;
    return m_Impl->Store.FindUserByPublisher(uid);
}

JSONNode GameServer::PlayerState(std::string_view userId) const {
    std::lock_guard lock(m_Impl->StoreMutex);
    if (!m_Impl->Store.IsOpen()) return {};
    return m_Impl->Store.Player(userId);
}

// Replaces one whole member of the player's state, in a transaction of its own.
bool GameServer::SetPlayerMember(std::string_view userId, std::string_view member, JSONNode value) {
    Impl& impl = *m_Impl;
    std::lock_guard lock(impl.StoreMutex);
    if (!impl.Store.IsOpen() || !impl.Store.Begin()) return false;
    // The first test refuses a user id that belongs to no publisher account, so that no state is
    // written for a player who does not exist.
    if (!impl.Store.PublisherOfUser(userId) || !impl.Store.SetMember(userId, member, value) || !impl.Store.Commit()) {
        impl.Store.Rollback();
        return false;
    }
    return true;
}

int64_t GameServer::Now() const { return m_Impl->World.Now(); }

} // namespace server
