/*
 * Serves a login queue over Socket.IO on a loopback WebSocket and hands out tickets at timed
 * grants. Start opens the listener and runs one io_context on one thread, where AcceptLoop makes a
 * session of each admitted socket. Serve then reads its frames, Writer sends its outbox and Pinger
 * watches that the client still answers. A slot request goes through Join, which grants at once or
 * queues the player until GrantTick reaches them. Queue and sessions are touched on that thread
 * while it runs, so other threads post work to it; settings, faults and ping times cross under a
 * mutex, and the counters are atomic.
 */
#include "server/LoginQueue.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "platform/socketio/ClockTimer.h"
#include "platform/socketio/SocketIOFrame.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using platform::socketio::ClockTimer;
using platform::socketio::Frame;
using platform::socketio::kFRAME;

namespace {

// "/socket.io/?EIO=4&transport=websocket", the pairs in any order.
bool IsSocketTarget(std::string_view target) {
    // Without a question mark, substr takes the whole target, so a bare path passes the first
    // comparison and is refused by the second.
    const size_t question = target.find('?');
    if (target.substr(0, question) != "/socket.io/" || question == std::string_view::npos) return false;
    std::string_view query = target.substr(question + 1);
    bool eio = false, transport = false;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (pair == "EIO=4") eio = true;
        if (pair == "transport=websocket") transport = true;
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return eio && transport;
}

// One connection's stream, timers and protocol state. Its coroutines, the queue and the session
// set share ownership, so it outlives its removal from the set until the last coroutine has
// returned.
struct Session {
    Session(tcp::socket socket, engine::kCLOCK clock)
        : Ws(std::move(socket)), Wake(Ws.get_executor()), Ping(Ws.get_executor(), clock), PongWait(Ws.get_executor(), clock),
          Drop(Ws.get_executor(), clock) {}

    websocket::stream<beast::tcp_stream> Ws;
    // Wakes the writer; never expires by itself.
    asio::steady_timer Wake;
    // On the channel's clock, as the pingInterval and pingTimeout it sends are.
    ClockTimer Ping, PongWait, Drop;
    // The address the connection comes from, as its bound counts it.
    std::string Peer;
    // Frames wait here for Writer, because a WebSocket stream allows only one message write at a
    // time.
    std::deque<std::string> Outbox;
    // The outbox's and the message being written.
    size_t OutboxBytes = 0;
    // Set once by Close and never cleared; the coroutines test it after a wait, since the session
    // may have been closed meanwhile.
    bool Closed = false;
    bool Connected = false;
    // Raised by Pinger with each ping and lowered by Serve at the pong; it tells a wait ended by
    // the pong from one that ran out.
    bool AwaitingPong = false;
    // On the game's clock, a ping's way there and back holds the clock: fast
    // frames must not run past pingTimeout while the pong is on its way.
    bool HoldsClock = false;
    // The ticket this connection was granted; a connection holds one at most.
    bool HasTicket = false;
    std::string Ticket;
    // The figures of the last queueUpdate, kept to avoid repeating it. Zero means none was sent,
    // as real positions start at 1.
    int LastPosition = 0;
    int LastTotal = 0;
    // Closed once every queued frame is written.
    bool CloseWhenSent = false;
};

using SessionPtr = std::shared_ptr<Session>;

// Refusals of connections past the bounds being written at once; past them a
// connection is closed unanswered.
constexpr int kMOST_REFUSING = 64;

// The pings remembered, the latest ones.
constexpr size_t kPINGS_KEPT = 1000;

} // namespace

// Everything the channel thread works on. It is held by a shared pointer so that a task posted by
// SetSettings can keep it alive.
struct LoginQueueChannel::Impl {
    asio::io_context Io;
    tcp::acceptor Acceptor{Io};
    // Set at each start, with the timer of the grants.
    engine::kCLOCK Clock = engine::kCLOCK::Wall;
    std::optional<ClockTimer> GrantTimer;
    std::thread Thread;
    std::atomic<bool> Running{false};
    // Set by the channel thread after the io_context has run out of work; Stop polls it to know
    // whether the wind-down finished.
    std::atomic<bool> RunEnded{false};
    int Port = 0;

    // Held only for short copies and updates, never across a co_await, so a waiting coroutine
    // cannot block the callers' threads.
    mutable std::mutex Mutex;
    LoginQueueSettings Settings;
    LoginQueueFaults Faults;
    TicketIssuer Issuer;
    std::deque<int64_t> Pings;

    // Counts every accepted socket, refused ones included, and goes back to zero only at Start;
    // Open, by contrast, follows the sessions now held.
    std::atomic<int> Connections{0};
    std::atomic<int> Open{0};
    std::atomic<int> Waiting{0};
    std::atomic<int> Grants{0};

    // Channel thread only. A null place is a player who is not connected.
    std::deque<SessionPtr> Queue;
    std::set<SessionPtr> Sessions;
    // The sessions of each address, and the refusals being written.
    std::map<std::string, int> PerPeer;
    int Refusing = 0;
    // Slots still open until the next grant: a player who finds nobody ahead
    // takes one at once.
    int OpenSlots = 0;
    std::mt19937_64 Random{std::random_device{}()};

    LoginQueueSettings CurrentSettings() const {
        std::lock_guard lock(Mutex);
        return Settings;
    }
    LoginQueueFaults CurrentFaults() const {
        std::lock_guard lock(Mutex);
        return Faults;
    }

    std::string NewSid() {
        static const char kDIGITS[] = "0123456789abcdef";
        std::string sid(20, '0');
        for (char& c : sid) c = kDIGITS[Random() % 16];
        return sid;
    }

    // Queues a frame and wakes Writer by cancelling its timer; nothing is written here. A client
    // too slow to keep the outbox within its bound is closed rather than sent a stream with gaps,
    // so the session may be closed when this returns.
    void Send(const SessionPtr& s, std::string text) {
        if (s->Closed) return;
        if (s->OutboxBytes + text.size() > LoginQueueChannel::kMOST_OUTBOX_BYTES) {
            Close(s);
            return;
        }
        s->OutboxBytes += text.size();
        s->Outbox.push_back(std::move(text));
        s->Wake.cancel();
    }
    // Ends a session from any state, and does nothing the second time. Cancelled timers release
    // Writer and Pinger, and the closed socket fails the pending read in Serve. The session stays
    // in Queue and Sessions until Serve removes it, so code looping over either may call this.
    void Close(const SessionPtr& s) {
        if (s->Closed) return;
        s->Closed = true;
        s->Outbox.clear();
        s->OutboxBytes = 0;
        s->Wake.cancel();
        s->Ping.cancel();
        s->PongWait.cancel();
        s->Drop.cancel();
        EndPingHold(s);
        beast::error_code ignored;
        beast::get_lowest_layer(s->Ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(s->Ws).socket().close(ignored);
    }

    void EndPingHold(const SessionPtr& s) {
        // The flag pairs each Hold with exactly one Release, though both Close and Pinger come
        // here.
        if (!s->HoldsClock) return;
        s->HoldsClock = false;
        engine::GameClock::Release();
    }

    void SendUpdates() {
        // Null places count as players, and ClientsBehind adds to the total alone. With two null
        // places, one player behind them and ClientsBehind 5, the total is 3 + 5 = 8 and the
        // player's position is 3.
        const int total = static_cast<int>(Queue.size()) + std::max(0, CurrentSettings().ClientsBehind);
        int waiting = 0;
        for (size_t i = 0; i < Queue.size(); ++i) {
            const SessionPtr& s = Queue[i];
            if (!s) continue;
            ++waiting;
            const int position = static_cast<int>(i) + 1;
            if (position == s->LastPosition && total == s->LastTotal) continue;
            s->LastPosition = position;
            s->LastTotal = total;
            Send(s, platform::socketio::EventFrame("queueUpdate", nlohmann::ordered_json{{"totalInQueue", total}, {"myPosition", position}}.dump()));
        }
        Waiting = waiting;
    }

    void SendGrant(const SessionPtr& s) {
        const nlohmann::ordered_json granted{{"message", "A login slot is yours."}, {"ticketId", s->Ticket}, {"connectTime", 60}};
        Send(s, platform::socketio::EventFrame("loginSlotGranted", granted.dump()));
    }
    void Grant(const SessionPtr& s) {
        // With no issuer the ticket is empty, yet the session still counts as granted; HasTicket,
        // not the text, is what Join tests.
        s->Ticket = CurrentFaults().EmptyTicket ? std::string() : (Issuer ? Issuer() : std::string());
        s->HasTicket = true;
        ++Grants;
        s->LastPosition = 0;
        s->LastTotal = 0;
        SendGrant(s);
    }

    void Join(const SessionPtr& s) {
        // Asked again after its grant: the grant was answered when it came,
        // and nothing has changed since, so nothing is sent and no slot taken.
        if (s->HasTicket) return;
        if (std::find(Queue.begin(), Queue.end(), s) != Queue.end()) return;
        // A leftover slot goes to a newcomer only when nobody is queued, otherwise they would
        // overtake. With Slots 3 and one player waiting at the tick, two slots remain: the next
        // two arrivals are granted at once and the third queues.
        if (OpenSlots > 0 && Queue.empty()) {
            --OpenSlots;
            Grant(s);
            return;
        }
        Queue.push_back(s);
        SendUpdates();
    }
    void Leave(const SessionPtr& s) {
        auto it = std::find(Queue.begin(), Queue.end(), s);
        // A player already granted, or who never asked, is not in the queue, and the others then
        // get no update.
        if (it == Queue.end()) return;
        Queue.erase(it);
        SendUpdates();
    }

    void GrantTick() {
        // Slots are set anew at each tick, not added up, so those unused since the last tick
        // lapse.
        OpenSlots = std::max(0, CurrentSettings().Slots);
        bool changed = false;
        while (OpenSlots > 0 && !Queue.empty()) {
            SessionPtr next = Queue.front();
            Queue.pop_front();
            changed = true;
            // A connection closing takes no slot; a player who is not connected does.
            if (next && next->Closed) continue;
            // With Slots 2 and a queue of a null place, A and B, the null place and A use both
            // slots, and B moves to position 1.
            --OpenSlots;
            if (next) Grant(next);
        }
        if (changed) SendUpdates();
        ScheduleGrants();
    }
    void ScheduleGrants() {
        // Arming no timer after Stop lets the io_context run out of work, which is what ends the
        // channel thread.
        if (!Running) return;
        // The floor of 0.01 seconds keeps a zero or negative setting from turning the grants into
        // a busy loop.
        const double seconds = std::max(0.01, CurrentSettings().SecondsPerGrant);
        GrantTimer->expires_after(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
        GrantTimer->async_wait([this](const boost::system::error_code& e) {
            if (!e) GrantTick();
        });
    }
    // The players who are not connected are put back at the front.
    void ApplySettings() {
        // The old null places go first so that repeated changes do not pile them up; connected
        // players keep their order. With ClientsAhead 3, the first of them stands at position 4.
        Queue.erase(std::remove(Queue.begin(), Queue.end(), nullptr), Queue.end());
        const int ahead = std::max(0, CurrentSettings().ClientsAhead);
        Queue.insert(Queue.begin(), static_cast<size_t>(ahead), nullptr);
        // Players already queued are not granted here; they wait for the next tick, and Join uses
        // these slots only if the queue is empty.
        OpenSlots = std::max(0, CurrentSettings().Slots);
        SendUpdates();
        ScheduleGrants();
    }

    asio::awaitable<void> Writer(SessionPtr s) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        while (!s->Closed) {
            if (s->Outbox.empty()) {
                // Tested only with the outbox empty, so the frames queued before the flag was set
                // are sent first.
                if (s->CloseWhenSent) {
                    Close(s);
                    co_return;
                }
                s->Wake.expires_at(asio::steady_timer::time_point::max());
                // Send cancels this wait, so its error is the normal wake-up and the loop simply
                // looks again. No frame can slip in between the empty test and the wait, as both
                // run on the channel thread without a pause.
                co_await s->Wake.async_wait(token);
                continue;
            }
            // Moved into a local because the buffer must live until the write completes, while
            // Close may clear the outbox during it.
            const std::string text = std::move(s->Outbox.front());
            s->Outbox.pop_front();
            s->Ws.text(true);
            co_await s->Ws.async_write(asio::buffer(text), token);
            if (ec) {
                Close(s);
                co_return;
            }
            // A close emptied the outbox and its count meanwhile.
            if (!s->Closed) s->OutboxBytes -= text.size();
        }
    }

    asio::awaitable<void> Pinger(SessionPtr s) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        // As Engine.IO does: a ping pingInterval after the last pong, and the
        // connection closed when its pong is not back within pingTimeout.
        while (!s->Closed) {
            // Read anew each round, so a changed interval applies from the next ping; the client
            // keeps the figure it was told at the open.
            s->Ping.expires_after(std::chrono::milliseconds(std::max(10, CurrentSettings().PingIntervalMs)));
            // The frames held for the last ping go on only now that the next one is
            // timed from the pong, so the game's time between them is the interval.
            EndPingHold(s);
            co_await s->Ping.async_wait(token);
            if (ec || s->Closed) co_return;
            // The loop goes on waiting without sending, so pings resume once the fault is lifted.
            if (CurrentFaults().StopPinging) continue;
            s->AwaitingPong = true;
            {
                std::lock_guard lock(Mutex);
                Pings.push_back(engine::NowMilliseconds(Clock));
                if (Pings.size() > kPINGS_KEPT) Pings.pop_front();
            }
            // Held before the send, whose close (a full outbox) ends the hold again.
            if (Clock == engine::kCLOCK::Game && !s->HoldsClock) {
                s->HoldsClock = true;
                engine::GameClock::Hold();
            }
            // A bare 2 is Engine.IO's ping packet.
            Send(s, "2");
            s->PongWait.expires_after(std::chrono::milliseconds(std::max(10, CurrentSettings().PingTimeoutMs)));
            co_await s->PongWait.async_wait(token);
            if (s->Closed) co_return;
            // The pong cancels the wait; a wait run out with no pong is a client gone.
            if (s->AwaitingPong) {
                Close(s);
                co_return;
            }
        }
    }

    // Carries a connection from handshake to removal. The HTTP request is read separately, before
    // the WebSocket accept, so that a wrong address can be answered with a plain 400.
    asio::awaitable<void> Serve(SessionPtr s) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        // Bounds the whole handshake, so a client that connects and stays silent is dropped after
        // five seconds.
        beast::get_lowest_layer(s->Ws).expires_after(std::chrono::seconds(5));
        co_await http::async_read(s->Ws.next_layer(), buffer, request, token);
        if (!ec && (!websocket::is_upgrade(request) || !IsSocketTarget(std::string_view(request.target().data(), request.target().size())))) {
            http::response<http::string_body> refusal{http::status::bad_request, request.version()};
            refusal.set(http::field::content_type, "text/plain");
            refusal.body() = "not a Socket.IO WebSocket address\n";
            refusal.prepare_payload();
            co_await http::async_write(s->Ws.next_layer(), refusal, token);
            // The refusal may have been written without error, so one is set here to take the
            // common cleanup below.
            ec = http::error::bad_target;
        }
        if (!ec) co_await s->Ws.async_accept(request, token);
        if (ec) {
            Close(s);
            Forget(s);
            co_return;
        }
        // The stream's timeout ends with the handshake; from here Pinger notices a client that is
        // gone.
        beast::get_lowest_layer(s->Ws).expires_never();
        const LoginQueueSettings settings = CurrentSettings();
        s->Ws.read_message_max(LoginQueueChannel::kMOST_MESSAGE_BYTES);
        const nlohmann::ordered_json open{{"sid", NewSid()}, {"upgrades", nlohmann::ordered_json::array()}, {"pingInterval", settings.PingIntervalMs},
                                  {"pingTimeout", settings.PingTimeoutMs}, {"maxPayload", LoginQueueChannel::kMOST_MESSAGE_BYTES}};
        // Queued before Writer starts, which makes the open packet the first frame the client
        // receives.
        Send(s, "0" + open.dump());
        asio::co_spawn(Io, Writer(s), asio::detached);
        asio::co_spawn(Io, Pinger(s), asio::detached);

        while (!s->Closed) {
            buffer.clear();
            co_await s->Ws.async_read(buffer, token);
            // A binary message ends the session just as a read error does; only text frames are
            // parsed.
            if (ec || !s->Ws.got_text()) break;
            Frame frame;
            if (!platform::socketio::ParseFrame(beast::buffers_to_string(buffer.data()), frame, nullptr,
                                                static_cast<int64_t>(LoginQueueChannel::kMOST_MESSAGE_BYTES))) {
                // A frame refused (malformed, or nested past the bound) ends the
                // session with a WebSocket close, bounded in time like the handshake.
                beast::get_lowest_layer(s->Ws).expires_after(std::chrono::seconds(2));
                co_await s->Ws.async_close(websocket::close_code::policy_error, token);
                break;
            }
            if (frame.Kind == kFRAME::Close || frame.Kind == kFRAME::Disconnect) break;
            if (frame.Kind == kFRAME::Pong) {
                s->AwaitingPong = false;
                s->PongWait.cancel();
            }
            // Only "/" is served; a connect to any other namespace is refused as Socket.IO refuses it.
            if (frame.Kind == kFRAME::Ignored && frame.NamespacePacket == '0')
                Send(s, "44" + frame.Namespace + "," + nlohmann::ordered_json{{"message", "Invalid namespace"}}.dump());
            // A repeated connect is ignored, so the session gets one namespace sid and its drop
            // timer is armed once at most.
            if (frame.Kind == kFRAME::Connect && !s->Connected) {
                s->Connected = true;
                Send(s, "40" + nlohmann::ordered_json{{"sid", NewSid()}}.dump());
                const LoginQueueFaults faults = CurrentFaults();
                if (faults.MalformedFrame) Send(s, "42[\"queueUpdate\",{");
                if (faults.DropAfterSeconds > 0) {
                    s->Drop.expires_after(std::chrono::microseconds(static_cast<int64_t>(faults.DropAfterSeconds * 1e6)));
                    // The handler holds the session, and Close cancels the timer so that it does
                    // not keep a finished session until the delay runs out.
                    s->Drop.async_wait([this, s](const boost::system::error_code& e) {
                        if (!e) Close(s);
                    });
                }
            }
            if (frame.Kind == kFRAME::Event && frame.Event == "requestLoginSlot" && s->Connected) {
                const std::vector<int> countdown = CurrentFaults().CountdownThenDrop;
                if (countdown.empty()) {
                    Join(s);
                } else {
                    // A countdown of 3, 2, 1 sends three updates with total 3 and positions 3, 2
                    // and 1, then closes without a grant. The player never enters the real queue.
                    for (int place : countdown)
                        Send(s, platform::socketio::EventFrame(
                                    "queueUpdate", nlohmann::ordered_json{{"totalInQueue", countdown.front()}, {"myPosition", place}}.dump()));
                    s->CloseWhenSent = true;
                    s->Wake.cancel();
                }
            }
        }
        // Every way out of the read loop ends here. Closing comes first, then Leave tells the
        // others their new positions, then Forget frees the place in the connection bounds.
        Close(s);
        Leave(s);
        Forget(s);
    }

    void Forget(const SessionPtr& s) {
        // The erase succeeds once per session, so the open count and the address's count cannot
        // drop twice.
        if (!Sessions.erase(s)) return;
        --Open;
        auto peer = PerPeer.find(s->Peer);
        if (peer != PerPeer.end() && --peer->second <= 0) PerPeer.erase(peer);
    }

    // A connection past the bounds: its WebSocket is accepted only to say so
    // in Socket.IO's own words, a connect error, then closed as a server that
    // is full closes (try again later); all within a few seconds.
    asio::awaitable<void> Refuse(tcp::socket socket) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        websocket::stream<beast::tcp_stream> ws(std::move(socket));
        beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(5));
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        co_await http::async_read(ws.next_layer(), buffer, request, token);
        if (!ec && websocket::is_upgrade(request)) co_await ws.async_accept(request, token);
        if (!ec) {
            ws.text(true);
            const std::string refusal = "44" + nlohmann::ordered_json{{"message", "Too many connections"}}.dump();
            co_await ws.async_write(asio::buffer(refusal), token);
        }
        if (!ec) co_await ws.async_close(websocket::close_code::try_again_later, token);
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        // Network errors land in ec instead of throwing, so a failed refusal still reaches this
        // line and gives its place back.
        --Refusing;
    }

    asio::awaitable<void> AcceptLoop() {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        while (Acceptor.is_open()) {
            tcp::socket socket = co_await Acceptor.async_accept(token);
            if (ec) {
                // Stop closes the acceptor, which aborts the pending accept and ends the loop;
                // another error costs only that one attempt.
                if (ec == asio::error::operation_aborted || !Acceptor.is_open()) co_return;
                continue;
            }
            ++Connections;
            if (CurrentFaults().Refuse) {
                beast::error_code ignored;
                socket.close(ignored);
                continue;
            }
            beast::error_code unknown;
            const tcp::endpoint from = socket.remote_endpoint(unknown);
            // If the peer is already gone its address cannot be read, and such connections share
            // the empty key.
            const std::string peer = unknown ? std::string() : from.address().to_string();
            const LoginQueueSettings settings = CurrentSettings();
            auto held = PerPeer.find(peer);
            // With MostConnectionsPerPeer 2, a third connection from one address is refused while
            // both others are held. Refused sockets never enter Sessions, so they do not use up
            // the bounds.
            if (static_cast<int>(Sessions.size()) >= settings.MostConnections ||
                (held != PerPeer.end() && held->second >= settings.MostConnectionsPerPeer)) {
                if (Refusing >= kMOST_REFUSING) {
                    beast::error_code ignored;
                    socket.close(ignored);
                    continue;
                }
                ++Refusing;
                asio::co_spawn(Io, Refuse(std::move(socket)), asio::detached);
                continue;
            }
            auto session = std::make_shared<Session>(std::move(socket), Clock);
            session->Peer = peer;
            // Registered before Serve starts, so connections still in their handshake count
            // towards the bounds too.
            if (Sessions.insert(session).second) {
                ++Open;
                ++PerPeer[peer];
            }
            asio::co_spawn(Io, Serve(session), asio::detached);
        }
    }
};

LoginQueueChannel::LoginQueueChannel() : m_Impl(std::make_shared<Impl>()) {}

// Stop joins the thread, whose handlers refer to Impl by plain reference.
LoginQueueChannel::~LoginQueueChannel() { Stop(); }

// Opens the listener, resets the state of an earlier run and starts the thread. A failure to
// listen returns false with the acceptor closed, so Start can be called again.
bool LoginQueueChannel::Start(int port, LoginQueueSettings settings, TicketIssuer issuer, std::string* error, engine::kCLOCK clock) {
    Impl& impl = *m_Impl;
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (impl.Running) return fail("the login queue is already running");
    {
        std::lock_guard lock(impl.Mutex);
        impl.Settings = settings;
        impl.Faults = {};
        impl.Issuer = std::move(issuer);
        impl.Pings.clear();
    }
    // An io_context that has stopped or run out of work returns from run at once until it is
    // restarted.
    impl.Io.restart();
    impl.Clock = clock;
    impl.GrantTimer.emplace(impl.Io.get_executor(), clock);
    boost::system::error_code ec;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    impl.Acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if those before it succeeded, so ec keeps the first failure for the
    // message.
    if (!ec) impl.Acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl.Acceptor.bind(endpoint, ec);
    if (!ec) impl.Acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        boost::system::error_code ignored;
        impl.Acceptor.close(ignored);
        return fail("the login queue cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + ec.message());
    }
    // Asked of the socket because port 0 lets the system choose one.
    impl.Port = impl.Acceptor.local_endpoint().port();
    impl.Queue.clear();
    impl.Sessions.clear();
    impl.PerPeer.clear();
    impl.Refusing = 0;
    impl.Open = 0;
    impl.Connections = 0;
    impl.Waiting = 0;
    impl.Grants = 0;
    asio::co_spawn(impl.Io, impl.AcceptLoop(), asio::detached);
    asio::post(impl.Io, [&impl] { impl.ApplySettings(); });
    // Set before the thread exists: the ApplySettings posted above runs on it, and ScheduleGrants
    // arms no timer while this is false.
    impl.Running = true;
    impl.RunEnded = false;
    impl.Thread = std::thread([&impl] {
        impl.Io.run();
        impl.RunEnded = true;
    });
    return true;
}

void LoginQueueChannel::Stop() {
    Impl& impl = *m_Impl;
    // The exchange lets one caller alone do the shutdown; a second call, or one before Start,
    // returns here.
    if (!impl.Running.exchange(false)) return;
    // The sessions and the queue belong to the channel thread, so closing them is posted to it.
    asio::post(impl.Io, [&impl] {
        boost::system::error_code ignored;
        impl.Acceptor.close(ignored);
        impl.GrantTimer->cancel();
        for (const SessionPtr& s : impl.Sessions) impl.Close(s);
        impl.Queue.clear();
    });
    // Everything winds down by itself once closed; a stuck write is cut short.
    for (int i = 0; i < 2000 && !impl.RunEnded; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl.RunEnded) impl.Io.stop();
    if (impl.Thread.joinable()) impl.Thread.join();
    // Touched from the caller's thread only now that the channel thread has been joined.
    impl.Sessions.clear();
    impl.PerPeer.clear();
    impl.Open = 0;
}

bool LoginQueueChannel::IsRunning() const { return m_Impl->Running; }
int LoginQueueChannel::Port() const { return m_Impl->Port; }
std::string LoginQueueChannel::Origin() const { return "http://127.0.0.1:" + std::to_string(m_Impl->Port); }

void LoginQueueChannel::SetSettings(LoginQueueSettings settings) {
    {
        std::lock_guard lock(m_Impl->Mutex);
        m_Impl->Settings = settings;
    }
    // The queue is rebuilt on the channel thread. When stopped there is nothing to rebuild, and
    // the next Start brings its own settings.
    if (m_Impl->Running) asio::post(m_Impl->Io, [impl = m_Impl] { impl->ApplySettings(); });
}

LoginQueueSettings LoginQueueChannel::Settings() const { return m_Impl->CurrentSettings(); }

void LoginQueueChannel::SetFaults(LoginQueueFaults faults) {
    std::lock_guard lock(m_Impl->Mutex);
    // Nothing is posted, since the coroutines read the faults at the moment they matter; one that
    // acts at connect does not touch sessions already connected.
    m_Impl->Faults = faults;
}

LoginQueueFaults LoginQueueChannel::Faults() const { return m_Impl->CurrentFaults(); }

int LoginQueueChannel::ConnectionCount() const { return m_Impl->Connections; }
int LoginQueueChannel::OpenCount() const { return m_Impl->Open; }
int LoginQueueChannel::WaitingCount() const { return m_Impl->Waiting; }
int LoginQueueChannel::GrantCount() const { return m_Impl->Grants; }

std::vector<int64_t> LoginQueueChannel::PingTimes() const {
    std::lock_guard lock(m_Impl->Mutex);
    return {m_Impl->Pings.begin(), m_Impl->Pings.end()};
}

} // namespace server
