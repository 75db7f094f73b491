#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::socketio {

// One Engine.IO packet as it arrives in one WebSocket text message, with the
// Socket.IO packet inside a message packet already read.
enum class kFRAME {
    // Engine.IO
    Open,
    Close,
    Ping,
    Pong,
    Noop,
    // Socket.IO, default namespace
    Connect,
    Disconnect,
    Event,
    ConnectError,
    // Well formed but of no use to this client: acks, other namespaces, upgrades.
    Ignored,
};

struct Frame {
    kFRAME Kind = kFRAME::Ignored;
    // Open.
    std::string Sid;
    int64_t PingInterval = 0;
    int64_t PingTimeout = 0;
    int64_t MaxPayload = 0;
    // Event: the name and its first argument as JSON text (empty without one).
    std::string Event;
    std::string Argument;
    // ConnectError: the server's message.
    std::string Message;
    // A Socket.IO packet to a namespace other than "/" (then Ignored): the
    // namespace as written ("/admin") and the packet's type digit.
    std::string Namespace;
    char NamespacePacket = 0;
};

// Engine.IO's default cap on one message (1 MB): what a server announces
// without a setting of its own, and what a client receives by default.
inline constexpr int64_t kDEFAULT_MAX_PAYLOAD = 1000000;
// The deepest nesting of arrays and objects a packet's data may have, the
// packet's own array counting as one level; the JSON node's own limit.
inline constexpr int kMAX_NESTING = 512;

// Reads one text message. False, with the reason in `error`, for anything
// malformed, binary attachments, data nested deeper than kMAX_NESTING and a
// message above `maxBytes` (the reader's own cap; 0: none); never throws,
// whatever the bytes. A lone UTF-16 surrogate escape in a string ("\ud800"),
// which JSON allows, is read as U+FFFD.
bool ParseFrame(std::string_view bytes, Frame& frame, std::string* error = nullptr, int64_t maxBytes = kDEFAULT_MAX_PAYLOAD);

// The text message of an event in the default namespace: 42["name"] or
// 42["name",argument], `argumentJson` being JSON text or empty.
std::string EventFrame(std::string_view name, std::string_view argumentJson = {});

} // namespace platform::socketio
