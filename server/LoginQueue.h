#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameClock.h"

namespace server {

// How the login-waiting channel lets players in. Tests change them while it runs.
struct LoginQueueSettings {
    // Players let in at each grant; 0 lets nobody in. A player who asks while
    // nobody is ahead and a slot of the current grant is still open is let in
    // at once, with no update, and takes that slot.
    int Slots = 1;
    double SecondsPerGrant = 1.0;
    // Players who are not connected, queued ahead of everyone when the
    // setting is made; they leave at the grants like anyone.
    int ClientsAhead = 0;
    // Players counted in totalInQueue who stay behind everyone.
    int ClientsBehind = 0;
    int PingIntervalMs = 25000;
    int PingTimeoutMs = 20000;
    // Connections held at once, in all and from one address; one past either
    // is refused with the channel's connect error ("44") and closed.
    int MostConnections = 1024;
    int MostConnectionsPerPeer = 256;
};

// What the channel does wrong on purpose, for tests.
struct LoginQueueFaults {
    // Closes every connection as soon as it is accepted.
    bool Refuse = false;
    // Closes the connection this long after the Socket.IO connect (0: never).
    double DropAfterSeconds = 0;
    // Sends no pings, so a client sees the connection as lost.
    bool StopPinging = false;
    // Follows the Socket.IO connect with a message that is not a packet.
    bool MalformedFrame = false;
    // Grants with an empty ticket.
    bool EmptyTicket = false;
    // Answers every request for a place with these places, one update each,
    // then closes the connection: a queue that counts down and loses every
    // connection before its grant.
    std::vector<int> CountdownThenDrop;
};

// The login-waiting channel of the local server: Socket.IO v4 over WebSocket on
// its own loopback port. On "requestLoginSlot" a client takes a place, gets
// "queueUpdate" {totalInQueue, myPosition} whenever it changes, and
// "loginSlotGranted" {message, ticketId, connectTime} when it is let in.
// What one connection holds is bounded: a message it sends by
// kMOST_MESSAGE_BYTES (announced as maxPayload; a longer one closes it, as
// WebSocket closes a message too big), what waits to be written to it by
// kMOST_OUTBOX_BYTES, the message being written included.
class LoginQueueChannel {
public:
    // The channel's own messages are a few dozen bytes, a connect's data a few more.
    static constexpr size_t kMOST_MESSAGE_BYTES = 4096;
    // A client that does not read leaves its answers here; past this it is
    // closed, as the Socket.IO reference server closes a connection whose send
    // buffer is full.
    static constexpr size_t kMOST_OUTBOX_BYTES = size_t(64) << 10;

    // A login ticket for one connect; called on the channel's thread.
    using TicketIssuer = std::function<std::string()>;

    LoginQueueChannel();
    ~LoginQueueChannel();
    LoginQueueChannel(const LoginQueueChannel&) = delete;
    LoginQueueChannel& operator=(const LoginQueueChannel&) = delete;

    // Listens on 127.0.0.1 (port 0 picks a free one). False with the reason in `error`.
    // The grants, the pings and their time-outs, and the fault delays follow
    // `clock`: the game's for a channel in the client's process, so that the
    // pingInterval and pingTimeout it tells are game time.
    bool Start(int port, LoginQueueSettings settings, TicketIssuer issuer, std::string* error, engine::kCLOCK clock = engine::kCLOCK::Wall);
    // Closes every connection and stops. Safe to repeat.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>", the base URL a Socket.IO client takes.
    std::string Origin() const;

    void SetSettings(LoginQueueSettings settings);
    LoginQueueSettings Settings() const;
    void SetFaults(LoginQueueFaults faults);
    LoginQueueFaults Faults() const;

    // Connections accepted since the start (refused ones too).
    int ConnectionCount() const;
    // Connections open now.
    int OpenCount() const;
    // Connected clients holding a place.
    int WaitingCount() const;
    // Tickets granted since the start; a connection holds one at most, and
    // asking again after its grant gets the same ticket again.
    int GrantCount() const;
    // When each ping went out, in epoch milliseconds on the channel's clock,
    // oldest first (the latest thousand).
    std::vector<int64_t> PingTimes() const;

private:
    struct Impl;
    std::shared_ptr<Impl> m_Impl;
};

} // namespace server
