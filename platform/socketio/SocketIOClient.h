#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameClock.h"
#include "platform/JSONNode.h"

namespace platform::socketio {

struct SocketIOOptions {
    // The whole opening (name lookup, TCP, TLS, WebSocket, Engine.IO and
    // Socket.IO handshakes) must end within this time.
    double ConnectTimeoutSeconds = 10.0;
    // For wss: a PEM bundle trusted instead of the system store. Chain and
    // host name are verified either way.
    std::string CaFile;
    // The largest message taken from the server; a larger one ends the
    // connection as a parse error; not positive: the default. The server's
    // maxPayload bounds what the client sends, never what it receives.
    int64_t MaxReceivedBytes = 1000000;
    // The clock of the connect time-out and of the ping watchdog (pingInterval
    // plus pingTimeout after the last ping): the wall's for a server of its
    // own; the game's for a server in this process that pings on it, whose
    // pingInterval and pingTimeout are then game time. There, a time-out holds
    // the game's clock (GameClock::Hold) until its disconnected notification
    // is raised.
    engine::kCLOCK Clock = engine::kCLOCK::Wall;
};

// A client of a Socket.IO v4 server (Engine.IO 4, Socket.IO 5) over a
// WebSocket, default namespace only. Each connection runs on one worker thread
// of the client's own; every notification and event handler is called there.
// It never reconnects by itself: each Connect() that starts ends in exactly one
// disconnected notification, whether the connection opened or not.
class SocketIOClient {
public:
    using EventHandler = std::function<void(const JSONNode& firstArgument)>;

    // `baseUrl`: http(s):// or ws(s):// origin, with an optional path prefix.
    explicit SocketIOClient(std::string baseUrl, SocketIOOptions options = {});
    // Disposes.
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    // The WebSocket address: base URL + "/socket.io/?EIO=4&transport=websocket";
    // empty when the base URL is not one.
    static std::string SocketAddress(std::string_view baseUrl);

    // Handlers may be set at any time; the latest one for a name wins.
    void On(std::string eventName, EventHandler handler);
    void OnConnected(std::function<void()> handler);
    void OnDisconnected(std::function<void(const std::string& reason)> handler);
    void OnError(std::function<void(const std::string& message)> handler);

    // Starts a connection on a new worker. False when one is still running,
    // after Dispose, when called from the worker, or for a base URL that is not
    // one (then error and disconnected are raised on the calling thread).
    bool Connect();
    // Closes the connection (sending the Socket.IO disconnect when connected)
    // and raises disconnected with "io client disconnect" on the calling thread.
    // Waits for the worker unless called from it.
    void Disconnect();
    // Forgets every handler and closes without notifications; the client takes
    // no further Connect. Safe inside a handler.
    void Dispose();

    // Sends 42["name"] or 42["name",argument]. False unless connected.
    bool Emit(std::string_view eventName);
    bool Emit(std::string_view eventName, const JSONNode& argument);

    bool IsConnected() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_Impl;
};

} // namespace platform::socketio
