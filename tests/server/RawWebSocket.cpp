/*
 * Wraps a Beast WebSocket stream in plain blocking calls for tests. Open connects and shakes
 * hands, and has to succeed before anything is sent or read. Send goes through the WebSocket
 * layer, while SendRepeated builds its own frames and writes them to the socket beneath. Read
 * starts an asynchronous operation and runs the private io_context until it ends. A failure leaves
 * its text in the shared Impl, and a failed Read that is no timeout also marks the connection
 * closed.
 */
#include "RawWebSocket.h"

#include <algorithm>
#include <chrono>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace servertest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// `Io` stands before `Ws` because the stream is built on it and has to be destroyed first.
struct RawWebSocket::Impl {
    asio::io_context Io;
    websocket::stream<beast::tcp_stream> Ws{Io};
    bool Closed = false;
    int CloseCode = 0;
    std::string Error;
};

RawWebSocket::RawWebSocket() : m_Impl(std::make_unique<Impl>()) {}

// Drops the TCP connection without a WebSocket close frame, so the peer sees it simply end.
RawWebSocket::~RawWebSocket() {
    beast::error_code ignored;
    beast::get_lowest_layer(m_Impl->Ws).socket().close(ignored);
}

bool RawWebSocket::Open(int port, const std::string& target, int receiveBuffer, const std::string& from) {
    Impl& impl = *m_Impl;
    beast::error_code ec;
    // The socket is opened by hand only when something must be set before connecting: the receive
    // buffer, which bears on the window TCP offers at the start, and the local address. Port 0 in
    // the bind lets the system pick a free one.
    if (receiveBuffer > 0 || !from.empty()) {
        tcp::socket& socket = beast::get_lowest_layer(impl.Ws).socket();
        socket.open(tcp::v4(), ec);
        if (!ec && receiveBuffer > 0) socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer), ec);
        if (!ec && !from.empty()) {
            const asio::ip::address address = asio::ip::make_address(from, ec);
            if (!ec) socket.bind(tcp::endpoint(address, 0), ec);
        }
        if (ec) {
            impl.Error = ec.message();
            return false;
        }
    }
    beast::get_lowest_layer(impl.Ws).expires_after(std::chrono::seconds(5));
    beast::get_lowest_layer(impl.Ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (!ec) impl.Ws.handshake("127.0.0.1:" + std::to_string(port), target, ec);
    if (ec) {
        impl.Error = ec.message();
        return false;
    }
    return true;
}

bool RawWebSocket::Send(const std::string& text) {
    beast::error_code ec;
    m_Impl->Ws.text(true);
    m_Impl->Ws.write(asio::buffer(text), ec);
    if (ec) m_Impl->Error = ec.message();
    return !ec;
}

bool RawWebSocket::SendRepeated(const std::string& text, int times) {
    // A frame's short length field has seven bits, and 126 and 127 in it announce a longer field.
    // Up to 125 bytes the header therefore stays at two bytes plus the four of the mask.
    if (text.size() >= 126) {
        m_Impl->Error = "only short messages are repeated";
        return false;
    }
    // A text frame, final, masked with a key of zeros (so the bytes go as they are).
    std::string frame;
    frame += static_cast<char>(0x81);
    frame += static_cast<char>(0x80 | text.size());
    frame.append(4, '\0');
    frame += text;
    // A text of 2 bytes makes a frame of 8, so a piece holds 8192 frames. For 10000 messages the
    // loop writes 8192 and then the 1808 that are left.
    const int perPiece = std::max(1, 65536 / static_cast<int>(frame.size()));
    std::string piece;
    for (int i = 0; i < perPiece; ++i) piece += frame;
    auto& socket = beast::get_lowest_layer(m_Impl->Ws).socket();
    for (int sent = 0; sent < times; sent += perPiece) {
        const size_t count = static_cast<size_t>(std::min(perPiece, times - sent));
        beast::error_code ec;
        asio::write(socket, asio::buffer(piece.data(), count * frame.size()), ec);
        if (ec) {
            m_Impl->Error = ec.message();
            return false;
        }
    }
    return true;
}

std::optional<std::string> RawWebSocket::Read(double seconds) {
    Impl& impl = *m_Impl;
    if (impl.Closed) return std::nullopt;
    beast::flat_buffer buffer;
    beast::error_code ec;
    // The stream's time limit holds for asynchronous operations only.
    beast::get_lowest_layer(impl.Ws).expires_after(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
    impl.Ws.async_read(buffer, [&ec](const beast::error_code& e, size_t) { ec = e; });
    // A context whose run() came back for want of work stays stopped. Without the restart a second
    // Read would return at once, with its handler not run and `ec` still clear. Since run() lasts
    // until the handler is done, the handler may refer to the local `ec` and `buffer`.
    impl.Io.restart();
    impl.Io.run();
    if (!ec) return beast::buffers_to_string(buffer.data());
    impl.Error = ec.message();
    if (ec != beast::error::timeout) {
        impl.Closed = true;
        impl.CloseCode = static_cast<int>(impl.Ws.reason().code);
    }
    return std::nullopt;
}

bool RawWebSocket::Closed() const { return m_Impl->Closed; }
int RawWebSocket::CloseCode() const { return m_Impl->CloseCode; }
std::string RawWebSocket::Error() const { return m_Impl->Error; }

} // namespace servertest
