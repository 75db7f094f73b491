/*
 * Runs a Socket.IO client over WebSocket, with one worker thread and one io context for each
 * connection. Connect parses the address and starts the worker, where Session opens the stream,
 * starts Writer and reads frames until one of them or an error ends the loop. Other threads reach
 * a running connection through atomics and through work posted to its io context, so the worker's
 * own fields need no lock. Run reports the end once the context has run dry, unless a Disconnect
 * or Dispose has taken that over.
 */
#include "platform/socketio/SocketIOClient.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/socketio/ClockTimer.h"
#include "platform/socketio/SocketIOFrame.h"

namespace platform::socketio {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kSOCKET_PATH = "/socket.io/?EIO=4&transport=websocket";

// Host is what gets resolved and matched with the certificate, while HostHeader keeps the
// authority as it was written, with brackets and port.
struct Address {
    bool Secure = false;
    std::string Host;  // without brackets
    std::string Port;
    std::string HostHeader;
    std::string Target;
};

// Splits a base address, or gives nothing for an unknown scheme, user info, a query or a fragment.
// With https, the authority host:8443 and the path /api/, the result is Secure, Host "host", Port
// "8443" and a Target that begins with /api/socket.io/.
std::optional<Address> ParseAddress(std::string_view url) {
    Address address;
    // Consumes the prefix only on a match, so the schemes can be tried in turn and url is left at
    // the authority.
    auto take = [&url](std::string_view prefix) {
        if (url.substr(0, prefix.size()) != prefix) return false;
        url.remove_prefix(prefix.size());
        return true;
    };
    if (take("https://") || take("wss://")) address.Secure = true;
    else if (!take("http://") && !take("ws://")) return std::nullopt;
    const size_t slash = url.find_first_of("/?#");
    std::string_view authority = url.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    if (path.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::string_view host = authority, port;
    // An IPv6 literal has colons of its own, so for a bracketed host the port is looked for only
    // behind the closing bracket.
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    if (!port.empty()) {
        // Length and digits are checked first, so stoi can neither throw nor overflow. 65535
        // passes, 65536 and 0 do not.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos || std::stoi(std::string(port)) > 65535 ||
            std::stoi(std::string(port)) == 0)
            return std::nullopt;
    }
    address.Host = std::string(host);
    address.Port = port.empty() ? (address.Secure ? "443" : "80") : std::string(port);
    address.HostHeader = std::string(authority);
    address.Target = std::string(path) + kSOCKET_PATH;
    return address;
}

// The overload with an error code turns a host name into a plain false instead of an exception.
bool IsIpLiteral(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

} // namespace

// One connection: its io context, run by its worker, and what the worker and
// the calling threads share about it.
struct Connection {
    // The timers take their executor from Io, which therefore has to stay declared before them: it
    // is built first and destroyed last.
    explicit Connection(engine::kCLOCK clock) : Clock(clock), Deadline(Io.get_executor(), clock), Watchdog(Io.get_executor(), clock) {}
    // Gives the clock back if the connection goes away before Run has done so.
    ~Connection() { EndTimeOutHold(); }

    const engine::kCLOCK Clock;

    asio::io_context Io;
    tcp::resolver Resolver{Io};
    // The opening's time-out and the ping watchdog, on the clock the server's pings keep.
    ClockTimer Deadline;
    ClockTimer Watchdog;
    // Bounds a graceful close, which Disconnect waits for on the calling thread
    // (the frame loop's): it must end on the wall, whatever the game's clock does.
    asio::steady_timer Guard{Io};
    // Used as a signal and not as a clock: Writer sleeps on it, and cancelling it tells Writer to
    // look at Outbox, Closing and Done again.
    asio::steady_timer Wake{Io};

    // Worker only.
    std::deque<std::string> Outbox;
    // Set only while Session runs, because it refers to the stream on Run's stack.
    std::function<void()> CloseSocket;
    // Set once the WebSocket handshake is through; it decides whether a close can be graceful.
    bool WsOpen = false;
    bool Closing = false;
    // The read loop is over. Timer handlers and posted work that still run afterwards check this
    // and do nothing.
    bool Done = false;
    bool TimedOut = false;
    // pingInterval + pingTimeout, from the open packet.
    int64_t PingSpan = 0;
    // Why the connection ended, as handed to the disconnected notification; Run puts "transport
    // close" for an empty one.
    std::string Reason;
    // A time-out on the game's clock ended the connection: the clock is held
    // until its disconnected notification is raised, so that the game's time
    // does not run on while the worker is still closing.
    bool HoldsClock = false;

    // Set by the Socket.IO connect frame, which comes later than the WebSocket handshake.
    std::atomic<bool> IsConnected{false};
    // The server's maxPayload: the most the client may send in one message.
    std::atomic<int64_t> MaxPayload{kDEFAULT_MAX_PAYLOAD};
    // A Disconnect or Dispose asked for the close.
    std::atomic<bool> StopRequested{false};
    // The worker is past its session; only its last notification remains.
    std::atomic<bool> Ended{false};
    // The one disconnected notification of this connection was raised (or must not be).
    std::atomic<bool> Raised{false};

    // Does not end the coroutines itself: the pending lookup, connect, read or write completes
    // with an error, and the coroutine that awaits it then leaves by its normal path.
    void Abort() {
        Resolver.cancel();
        if (CloseSocket) CloseSocket();
    }
    // Worker only: a time-out's handler, before it closes.
    void HoldForTimeOut() {
        // Both the opening's time-out and the watchdog may come here; the flag keeps it to one
        // Hold for one Release.
        if (Clock != engine::kCLOCK::Game || HoldsClock) return;
        HoldsClock = true;
        engine::GameClock::Hold();
    }
    // Called by Run after the notification and once more by the destructor, where the flag makes
    // it do nothing.
    void EndTimeOutHold() {
        if (!HoldsClock) return;
        HoldsClock = false;
        engine::GameClock::Release();
    }
    // Worker only: the graceful close of a Disconnect.
    void RequestClose() {
        if (Done || Closing) return;
        Closing = true;
        // Before the WebSocket is open there is no close handshake to make, so whatever step is
        // pending is broken off.
        if (!WsOpen) {
            Abort();
            return;
        }
        // Wakes Writer, which sends the close. If the session has not ended a second later, Guard
        // closes the socket; a session that ends sooner cancels Guard, and its handler then gets
        // an error and does nothing.
        Wake.cancel();
        Guard.expires_after(std::chrono::seconds(1));
        Guard.async_wait([this](const boost::system::error_code& e) {
            if (!e) Abort();
        });
    }
    // Arming again aborts the previous wait, whose handler returns on the error. An interval of
    // 25000 and a time-out of 20000 allow 45000 ms from one ping to the next.
    void ArmWatchdog(int64_t milliseconds) {
        Watchdog.expires_after(std::chrono::milliseconds(milliseconds));
        Watchdog.async_wait([this](const boost::system::error_code& e) {
            if (e || Done) return;
            if (Reason.empty()) Reason = "ping timeout";
            HoldForTimeOut();
            Abort();
        });
    }
};

struct SocketIOClient::Impl : std::enable_shared_from_this<Impl> {
    std::string BaseUrl;
    SocketIOOptions Options;

    // Guards the handlers, Current and Disposed, which the worker and the calling threads both
    // use.
    std::mutex Mutex;
    std::map<std::string, EventHandler, std::less<>> Handlers;
    std::function<void()> Connected;
    std::function<void(const std::string&)> Disconnected;
    std::function<void(const std::string&)> Error;
    std::shared_ptr<Connection> Current;
    bool Disposed = false;

    std::thread Worker;
    // Stored by the worker before it does anything else, so that a call made from a handler can be
    // recognised. Such a call must not join the worker, as the thread would wait for itself.
    std::atomic<std::thread::id> WorkerId{};

    bool OnWorker() const { return std::this_thread::get_id() == WorkerId.load(); }
    // An option of zero or less means the default cap, not an unlimited one.
    int64_t ReceiveCap() const { return Options.MaxReceivedBytes > 0 ? Options.MaxReceivedBytes : kDEFAULT_MAX_PAYLOAD; }

    // Like the other Raise methods, copies the handler under the lock and calls it after
    // unlocking. The handler may then register handlers, Emit or Disconnect, which take the same
    // mutex, without a deadlock.
    void RaiseConnected() {
        std::function<void()> handler;
        {
            std::lock_guard lock(Mutex);
            handler = Connected;
        }
        if (handler) handler();
    }
    void RaiseError(const std::string& message) {
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard lock(Mutex);
            handler = Error;
        }
        if (handler) handler(message);
    }
    void RaiseDisconnected(const std::string& reason) {
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard lock(Mutex);
            handler = Disconnected;
        }
        if (handler) handler(reason);
    }
    void RaiseEvent(const Frame& frame) {
        EventHandler handler;
        {
            std::lock_guard lock(Mutex);
            auto it = Handlers.find(frame.Event);
            if (it != Handlers.end()) handler = it->second;
        }
        // An event nobody listens to is dropped before its argument is parsed.
        if (!handler) return;
        handler(frame.Argument.empty() ? JSONNode() : JSONNode::Parse(frame.Argument));
    }

    // Runs the work on the worker, in the order posted. The raw pointer is deliberate: the queue
    // belongs to the connection's own Io, so a shared pointer in it would make the connection own
    // itself. The worker holds the connection for as long as Io runs.
    void Post(const std::shared_ptr<Connection>& c, std::function<void(Connection&)> work) {
        Connection* raw = c.get();
        asio::post(c->Io, [raw, work = std::move(work)] { work(*raw); });
    }

    // The one place that writes messages, since a WebSocket stream allows a single write at a
    // time; pongs and events therefore all pass through Outbox. A failed write ends just this
    // coroutine, and the read loop in Session settles the reason for the end.
    template <class WS>
    asio::awaitable<void> Writer(Connection& c, WS& ws) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        while (!c.Done) {
            if (!c.Outbox.empty()) {
                // Moved out before the wait: the text must live until the write completes, while
                // Outbox may grow in the meantime.
                const std::string message = std::move(c.Outbox.front());
                c.Outbox.pop_front();
                ws.text(true);
                co_await ws.async_write(asio::buffer(message), token);
                if (ec) co_return;
                continue;
            }
            // Looked at only when Outbox is empty, so messages queued before a Disconnect still go
            // out ahead of the close.
            if (c.Closing) {
                if (c.IsConnected) {
                    // A 4 for an Engine.IO message with a 1 for a Socket.IO disconnect; it is sent
                    // only if the server had accepted the connect.
                    static const std::string kDISCONNECT = "41";
                    co_await ws.async_write(asio::buffer(kDISCONNECT), token);
                }
                // Closing also makes the read pending in Session fail, which ends its loop.
                co_await ws.async_close(websocket::close_code::normal, token);
                co_return;
            }
            // No wake can be lost between the checks above and this wait, because nothing suspends
            // in between and pushes happen on this same thread. The cancellation arrives in ec,
            // which the next operation overwrites.
            c.Wake.expires_at(asio::steady_timer::time_point::max());
            co_await c.Wake.async_wait(token);
        }
    }

    // Worker only; true when the session goes on.
    bool Handle(Connection& c, const Frame& frame, bool& engineOpen) {
        switch (frame.Kind) {
        case kFRAME::Open:
            // A second open packet changes nothing: neither the limits nor the watchdog.
            if (engineOpen) return true;
            engineOpen = true;
            c.MaxPayload = frame.MaxPayload;
            c.ArmWatchdog(frame.PingInterval + frame.PingTimeout);
            // A 4 for an Engine.IO message with a 0 for a Socket.IO connect, which the server has
            // to answer before the client counts as connected.
            c.Outbox.push_back("40");
            c.Wake.cancel();
            c.PingSpan = frame.PingInterval + frame.PingTimeout;
            return true;
        case kFRAME::Ping:
            c.Outbox.push_back("3");
            c.Wake.cancel();
            // PingSpan is zero until the open packet, so an earlier ping is answered but arms no
            // watchdog.
            if (c.PingSpan > 0) c.ArmWatchdog(c.PingSpan);
            return true;
        case kFRAME::Connect:
            if (!c.IsConnected) {
                // The opening's time-out ends only here, so it covers the lookup, the TCP connect,
                // both handshakes and the server's answer to the connect.
                c.Deadline.cancel();
                // Set before the notification, so that a connected handler can Emit straight away.
                c.IsConnected = true;
                RaiseConnected();
            }
            return true;
        case kFRAME::Event:
            RaiseEvent(frame);
            return true;
        case kFRAME::ConnectError:
            // The error is raised at once, the disconnected notification only after the session
            // has been wound down.
            RaiseError("connect error: " + frame.Message);
            c.Reason = "connect error";
            return false;
        case kFRAME::Disconnect:
            c.Reason = "io server disconnect";
            return false;
        case kFRAME::Close:
            c.Reason = "transport close";
            return false;
        case kFRAME::Pong:
        case kFRAME::Noop:
        case kFRAME::Ignored: return true;
        }
        return true;
    }

    // Opens the stream, reads until the end and winds everything down. The connection and the
    // stream are references that Run keeps alive while Io runs; the address is the coroutine's own
    // copy.
    template <class WS>
    asio::awaitable<void> Session(Connection& c, WS& ws, Address address) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        c.CloseSocket = [&ws] {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
        };
        // Fractions of a second count: 2.5 becomes 2500000 microseconds.
        c.Deadline.expires_after(std::chrono::microseconds(static_cast<int64_t>(Options.ConnectTimeoutSeconds * 1e6)));
        c.Deadline.async_wait([&c](const boost::system::error_code& e) {
            if (e || c.IsConnected || c.Done) return;
            // Set before Abort, because the step that Abort breaks off reads it to report a
            // time-out and not a plain failure.
            c.TimedOut = true;
            c.HoldForTimeOut();
            c.Abort();
        });
        // Reads ec of the step that has just failed, so it must be called before another operation
        // overwrites it. After a requested stop the error is not raised, but Reason is still set.
        auto failed = [&](const std::string& step) {
            std::string message = c.TimedOut ? "connect timed out" : "connect failed at " + step + ": " + ec.message();
            if (!c.StopRequested) RaiseError(message);
            c.Reason = c.TimedOut ? "connect timed out" : "connect failed";
        };

        bool opened = false;
        // Runs once; each failed step breaks out to the shared wind-down below.
        do {
            if (c.Closing) break;
            auto endpoints = co_await c.Resolver.async_resolve(address.Host, address.Port, token);
            // A Disconnect may have been carried out during the lookup, so Closing is tested again
            // even when the lookup succeeded.
            if (ec || c.Closing || endpoints.empty()) {
                failed("the name lookup");
                break;
            }
            co_await beast::get_lowest_layer(ws).socket().async_connect(*endpoints.begin(), token);
            if (ec) {
                // Every address the name gave, in order.
                bool connected = false;
                // The first address has been tried above, so this starts at the second. The two
                // flags stop the loop after an Abort, which would otherwise just move on to the
                // next address.
                for (auto it = std::next(endpoints.begin()); it != endpoints.end() && !c.Closing && !c.TimedOut; ++it) {
                    beast::error_code ignored;
                    // The failed attempt leaves the socket open, and the next address may be of
                    // another family, so each attempt starts with a new one.
                    beast::get_lowest_layer(ws).socket().close(ignored);
                    co_await beast::get_lowest_layer(ws).socket().async_connect(*it, token);
                    if (!ec) {
                        connected = true;
                        break;
                    }
                }
                if (!connected) {
                    failed("the TCP connect");
                    break;
                }
            }
            // Resolved at compile time: the plain stream has no TLS layer, and this block would
            // not compile for it.
            if constexpr (!std::is_same_v<WS, websocket::stream<beast::tcp_stream>>) {
                // The server name extension carries host names only, so an IP literal is left out.
                if (!IsIpLiteral(address.Host)) SSL_set_tlsext_host_name(ws.next_layer().native_handle(), address.Host.c_str());
                // The peer verification set in Run covers the certificate chain; this adds the
                // check that the certificate is for this host.
                ws.next_layer().set_verify_callback(asio::ssl::host_name_verification(address.Host));
                co_await ws.next_layer().async_handshake(asio::ssl::stream_base::client, token);
                if (ec) {
                    failed("the TLS handshake");
                    break;
                }
            }
            ws.set_option(websocket::stream_base::decorator(
                [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "brackwen-socketio"); }));
            // A larger message makes the read fail with message_too_big, which the loop below
            // reports as a parse error.
            ws.read_message_max(static_cast<size_t>(ReceiveCap()));
            co_await ws.async_handshake(address.HostHeader, address.Target, token);
            if (ec) {
                failed("the WebSocket handshake");
                break;
            }
            opened = true;
        } while (false);

        if (opened) {
            // From here on RequestClose leaves the close to Writer, which is started right after.
            c.WsOpen = true;
            asio::co_spawn(c.Io, Writer(c, ws), asio::detached);
            beast::flat_buffer buffer;
            bool engineOpen = false;
            while (true) {
                buffer.clear();
                co_await ws.async_read(buffer, token);
                if (ec) {
                    // A Reason already given, such as the watchdog's "ping timeout", is the real
                    // cause; the read error is only its consequence.
                    if (c.Reason.empty()) {
                        if (ec == websocket::error::message_too_big || ec == websocket::error::buffer_overflow) {
                            c.Reason = "parse error";
                            RaiseError("a message above the cap of " + std::to_string(ReceiveCap()) + " bytes");
                        } else if (c.TimedOut) {
                            c.Reason = "connect timed out";
                            RaiseError("connect timed out");
                        } else {
                            c.Reason = ec == websocket::error::closed ? "transport close" : "transport error";
                        }
                    }
                    break;
                }
                // Events are handled as text only, so a binary message ends the connection.
                if (!ws.got_text()) {
                    c.Reason = "parse error";
                    RaiseError("a binary message");
                    break;
                }
                const std::string text = beast::buffers_to_string(buffer.data());
                Frame frame;
                std::string error;
                if (!ParseFrame(text, frame, &error, ReceiveCap())) {
                    c.Reason = "parse error";
                    RaiseError(error);
                    break;
                }
                if (!Handle(c, frame, engineOpen)) break;
            }
        }
        // Set ahead of the cancels, so that the handlers they release find the session over. The
        // cancels are needed as well: a timer still pending counts as work, and Io.run would not
        // return before it expired.
        c.Done = true;
        c.IsConnected = false;
        c.Deadline.cancel();
        c.Watchdog.cancel();
        c.Guard.cancel();
        c.Wake.cancel();
        c.Abort();
        // The stream is about to go, and this closure refers to it.
        c.CloseSocket = nullptr;
    }

    // The worker's whole life. Io.run returns when both coroutines and every timer wait are
    // finished, so nothing uses the stream after that.
    void Run(const std::shared_ptr<Connection>& c, const Address& address) {
        std::string setupError;
        try {
            if (address.Secure) {
                // Declared before the stream that uses it, and so destroyed after it.
                asio::ssl::context tls(asio::ssl::context::tls_client);
                tls.set_verify_mode(asio::ssl::verify_peer);
                boost::system::error_code ec;
                // A file given in the options is used in place of the system's default
                // certificates.
                if (!Options.CaFile.empty()) tls.load_verify_file(Options.CaFile, ec);
                else tls.set_default_verify_paths(ec);
                if (ec) {
                    setupError = "the trusted certificates cannot be read: " + ec.message();
                } else {
                    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(c->Io, tls);
                    asio::co_spawn(c->Io, Session(*c, ws, address), asio::detached);
                    c->Io.run();
                }
            } else {
                websocket::stream<beast::tcp_stream> ws(c->Io);
                asio::co_spawn(c->Io, Session(*c, ws, address), asio::detached);
                c->Io.run();
            }
        } catch (const std::exception& e) {
            setupError = std::string("the connection failed: ") + e.what();
        }
        if (!setupError.empty()) {
            if (!c->StopRequested) RaiseError(setupError);
            c->Reason = "connect failed";
        }
        c->IsConnected = false;
        // Set before the notification: a thread told of the disconnect may call Connect at once,
        // which then joins this worker instead of refusing.
        c->Ended = true;
        // Whoever turns Raised to true first raises the notification, so it comes at most once.
        // After a stop request it is left to the thread in Disconnect.
        if (!c->StopRequested && !c->Raised.exchange(true)) RaiseDisconnected(c->Reason.empty() ? "transport close" : c->Reason);
        // Released only now, so that the game's time stands still until the handler has run.
        c->EndTimeOutHold();
    }
};

SocketIOClient::SocketIOClient(std::string baseUrl, SocketIOOptions options) : m_Impl(std::make_shared<Impl>()) {
    m_Impl->BaseUrl = std::move(baseUrl);
    m_Impl->Options = std::move(options);
}

SocketIOClient::~SocketIOClient() {
    // Waits for the worker, except when called on the worker itself.
    Dispose();
    // Destroyed from one of its own handlers: the worker holds the state and ends by itself.
    if (m_Impl->Worker.joinable()) m_Impl->Worker.detach();
}

// Gives the full WebSocket address that a base address leads to, or an empty text if it cannot be
// parsed.
std::string SocketIOClient::SocketAddress(std::string_view baseUrl) {
    const std::optional<Address> address = ParseAddress(baseUrl);
    if (!address) return {};
    return std::string(address->Secure ? "wss://" : "ws://") + address->HostHeader + address->Target;
}

void SocketIOClient::On(std::string eventName, EventHandler handler) {
    std::lock_guard lock(m_Impl->Mutex);
    if (m_Impl->Disposed) return;
    // One handler for each name: a later one replaces the former and serves the next event, even
    // on an open connection.
    m_Impl->Handlers[std::move(eventName)] = std::move(handler);
}
void SocketIOClient::OnConnected(std::function<void()> handler) {
    std::lock_guard lock(m_Impl->Mutex);
    if (!m_Impl->Disposed) m_Impl->Connected = std::move(handler);
}
void SocketIOClient::OnDisconnected(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(m_Impl->Mutex);
    if (!m_Impl->Disposed) m_Impl->Disconnected = std::move(handler);
}
void SocketIOClient::OnError(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(m_Impl->Mutex);
    if (!m_Impl->Disposed) m_Impl->Error = std::move(handler);
}

// True means only that a worker was started; whether the connection succeeds is told through the
// handlers.
bool SocketIOClient::Connect() {
    Impl& impl = *m_Impl;
    if (impl.OnWorker()) return false;
    {
        std::lock_guard lock(impl.Mutex);
        if (impl.Disposed) return false;
        // One connection at a time: while the current one has not ended, a second call is refused.
        if (impl.Current && !impl.Current->Ended) return false;
    }
    // The last worker has only its last notification left.
    if (impl.Worker.joinable()) impl.Worker.join();
    const std::optional<Address> address = ParseAddress(impl.BaseUrl);
    if (!address) {
        // No worker exists yet, so both handlers run on the calling thread, before Connect
        // returns.
        impl.RaiseError("not a server address: " + impl.BaseUrl);
        impl.RaiseDisconnected("connect failed");
        return false;
    }
    // A new object for each attempt, so no flag, reason or queued message carries over from the
    // last one.
    auto connection = std::make_shared<Connection>(impl.Options.Clock);
    {
        std::lock_guard lock(impl.Mutex);
        impl.Current = connection;
    }
    // The worker shares ownership of the state, which therefore outlives a client destroyed from
    // one of its handlers.
    std::shared_ptr<Impl> self = m_Impl;
    impl.Worker = std::thread([self, connection, address = *address] {
        self->WorkerId = std::this_thread::get_id();
        self->Run(connection, address);
    });
    return true;
}

// Blocks until the worker has finished, which Guard bounds once the WebSocket is open. From a
// handler it cannot wait: it only asks for the close and raises the notification at once.
void SocketIOClient::Disconnect() {
    Impl& impl = *m_Impl;
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(impl.Mutex);
        c = impl.Current;
    }
    if (!c || c->Ended) return;
    // Set before the close is posted, so that Run sees the stop and leaves the notification to
    // this method.
    c->StopRequested = true;
    impl.Post(c, [](Connection& connection) { connection.RequestClose(); });
    if (!impl.OnWorker() && impl.Worker.joinable()) impl.Worker.join();
    // If the connection ended by itself at the same moment and Run has raised the notification,
    // this raises no second one.
    if (!c->Raised.exchange(true)) impl.RaiseDisconnected("io client disconnect");
}

// Like Disconnect, but silent. It may be repeated, and the destructor calls it again.
void SocketIOClient::Dispose() {
    Impl& impl = *m_Impl;
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(impl.Mutex);
        impl.Disposed = true;
        // With the handlers gone nothing new can be raised; one copied just before may still be
        // running, and the join below waits for it.
        impl.Handlers.clear();
        impl.Connected = nullptr;
        impl.Disconnected = nullptr;
        impl.Error = nullptr;
        c = impl.Current;
    }
    if (c && !c->Ended) {
        c->StopRequested = true;
        // Marks the notification as done, so neither Run nor a Disconnect raises it.
        c->Raised = true;
        impl.Post(c, [](Connection& connection) { connection.RequestClose(); });
    }
    if (!impl.OnWorker() && impl.Worker.joinable()) impl.Worker.join();
}

bool SocketIOClient::Emit(std::string_view eventName) { return Emit(eventName, JSONNode()); }

// True means handed to the worker, not delivered. A missing argument gives a frame with the
// event's name alone.
bool SocketIOClient::Emit(std::string_view eventName, const JSONNode& argument) {
    Impl& impl = *m_Impl;
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(impl.Mutex);
        c = impl.Current;
    }
    if (!c || !c->IsConnected || c->Ended) return false;
    std::string text = EventFrame(eventName, argument.IsNone() ? std::string() : argument.ToString());
    // The server's limit applies to the whole frame and counts bytes: with a limit of 1000 a text
    // of 1000 passes and one of 1001 is refused.
    if (static_cast<int64_t>(text.size()) > c->MaxPayload) return false;
    impl.Post(c, [text = std::move(text)](Connection& connection) {
        // The connection may have begun to close since the checks above; the message is then
        // dropped.
        if (connection.Done || connection.Closing) return;
        connection.Outbox.push_back(text);
        connection.Wake.cancel();
    });
    return true;
}

bool SocketIOClient::IsConnected() const {
    std::lock_guard lock(m_Impl->Mutex);
    // Current stays set after a connection has ended, until the next Connect replaces it, so its
    // flags decide and not its presence.
    return m_Impl->Current && m_Impl->Current->IsConnected && !m_Impl->Current->Ended;
}

} // namespace platform::socketio
