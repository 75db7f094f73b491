#pragma once
// A bare WebSocket client on loopback that sends and reads exact text
// messages, for frames no well-behaved Socket.IO client would send. Asio and
// Beast stay in its source file.
#include <memory>
#include <optional>
#include <string>

namespace servertest {

class RawWebSocket {
public:
    RawWebSocket();
    ~RawWebSocket();
    RawWebSocket(const RawWebSocket&) = delete;
    RawWebSocket& operator=(const RawWebSocket&) = delete;

    // Opens ws://127.0.0.1:<port><target>; false with Error(). A `receiveBuffer`
    // above 0 fixes the socket's receive buffer at about that many bytes, so that what
    // the kernel holds for a client that does not read is the same on every machine.
    // `from`, when given, is the loopback address the connection comes from ("127.0.0.2").
    bool Open(int port, const std::string& target = "/socket.io/?EIO=4&transport=websocket", int receiveBuffer = 0,
              const std::string& from = {});
    bool Send(const std::string& text);
    // The same short text message `times` times, written in large pieces as a
    // client that sends without waiting would; false once the peer is gone.
    bool SendRepeated(const std::string& text, int times);
    // The next text message; nothing once the connection is closed or after
    // `seconds`. Closed() then tells which, CloseCode() the peer's close code
    // (0 when the peer closed without a close frame).
    std::optional<std::string> Read(double seconds = 5);
    bool Closed() const;
    int CloseCode() const;
    std::string Error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace servertest
