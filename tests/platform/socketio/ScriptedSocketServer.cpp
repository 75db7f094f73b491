#include "platform/socketio/ScriptedSocketServer.h"

#include <algorithm>
#include <functional>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

namespace sockettest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class ScriptedSocketServer::Impl {
public:
    Impl() { Listen(); }
    Impl(const std::string& certFile, const std::string& keyFile) : m_Tls(asio::ssl::context::tls_server) {
        m_Tls->use_certificate_chain_file(certFile);
        m_Tls->use_private_key_file(keyFile, asio::ssl::context::pem);
        Listen();
    }
    ~Impl() {
        asio::post(m_Io, [this] {
            boost::system::error_code ignored;
            m_Acceptor.close(ignored);
            for (auto& close : m_Closers) close();
        });
        for (int i = 0; i < 200 && !m_Ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!m_Ended) m_Io.stop();
        m_Thread.join();
    }

    int Port() const { return m_Port; }
    std::string Origin() const { return std::string(m_Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port); }

    void SetGreeting(std::vector<Out> frames) {
        std::lock_guard lock(m_Mutex);
        m_Greeting = std::move(frames);
    }
    void SetReply(std::string received, std::vector<Out> frames) {
        std::lock_guard lock(m_Mutex);
        m_Replies[std::move(received)] = std::move(frames);
    }
    void SetSilentHandshake(bool on) { m_SilentHandshake = on; }
    void Send(Out frame) {
        asio::post(m_Io, [this, frame = std::move(frame)] {
            if (m_Latest) m_Latest->Push(frame);
        });
    }

    std::vector<std::string> Received() const {
        std::lock_guard lock(m_Mutex);
        return m_Received;
    }
    bool WaitReceived(const std::string& text, int times, double seconds) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
            return std::count(m_Received.begin(), m_Received.end(), text) >= times;
        });
    }
    int Connections() const { return m_Connections; }

private:
    struct Peer {
        std::function<void(const Out&)> Push;
    };

    void Listen() {
        tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        m_Acceptor.open(endpoint.protocol());
        m_Acceptor.bind(endpoint);
        m_Acceptor.listen();
        m_Port = m_Acceptor.local_endpoint().port();
        asio::co_spawn(m_Io, Accept(), asio::detached);
        m_Thread = std::thread([this] {
            m_Io.run();
            m_Ended = true;
        });
    }

    asio::awaitable<void> Accept() {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        while (m_Acceptor.is_open()) {
            tcp::socket socket = co_await m_Acceptor.async_accept(token);
            if (ec) co_return;
            ++m_Connections;
            if (m_Tls) {
                auto ws = std::make_shared<websocket::stream<beast::ssl_stream<beast::tcp_stream>>>(std::move(socket), *m_Tls);
                asio::co_spawn(m_Io, Serve(ws), asio::detached);
            } else {
                auto ws = std::make_shared<websocket::stream<beast::tcp_stream>>(std::move(socket));
                asio::co_spawn(m_Io, Serve(ws), asio::detached);
            }
        }
    }

    template <class WS>
    asio::awaitable<void> Serve(std::shared_ptr<WS> ws) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        m_Closers.push_back([ws] {
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        });
        if (m_SilentHandshake) {
            co_await beast::get_lowest_layer(*ws).socket().async_wait(tcp::socket::wait_error, token);
            co_return;
        }
        if constexpr (!std::is_same_v<WS, websocket::stream<beast::tcp_stream>>) {
            co_await ws->next_layer().async_handshake(asio::ssl::stream_base::server, token);
            if (ec) co_return;
        }
        co_await ws->async_accept(token);
        if (ec) co_return;
        ws->read_message_max(16 * 1024 * 1024);
        auto outbox = std::make_shared<std::deque<Out>>();
        auto wake = std::make_shared<asio::steady_timer>(m_Io);
        auto peer = std::make_shared<Peer>();
        peer->Push = [outbox, wake](const Out& frame) {
            outbox->push_back(frame);
            wake->cancel();
        };
        m_Latest = peer;
        asio::co_spawn(m_Io, Write(ws, outbox, wake), asio::detached);
        std::vector<Out> greeting;
        {
            std::lock_guard lock(m_Mutex);
            greeting = m_Greeting;
        }
        for (const Out& frame : greeting) peer->Push(frame);
        beast::flat_buffer buffer;
        while (true) {
            buffer.clear();
            co_await ws->async_read(buffer, token);
            if (ec) break;
            const std::string text = beast::buffers_to_string(buffer.data());
            std::vector<Out> reply;
            {
                std::lock_guard lock(m_Mutex);
                m_Received.push_back(text);
                if (auto it = m_Replies.find(text); it != m_Replies.end()) reply = it->second;
            }
            m_Changed.notify_all();
            for (const Out& frame : reply) peer->Push(frame);
        }
        outbox->clear();
        outbox->push_back(Out{"", true});  // ends the writer
        wake->cancel();
        {
            std::lock_guard lock(m_Mutex);
            m_Received.push_back("<closed>");
        }
        m_Changed.notify_all();
    }

    template <class WS>
    asio::awaitable<void> Write(std::shared_ptr<WS> ws, std::shared_ptr<std::deque<Out>> outbox, std::shared_ptr<asio::steady_timer> wake) {
        beast::error_code ec;
        auto token = asio::redirect_error(asio::use_awaitable, ec);
        while (true) {
            if (outbox->empty()) {
                wake->expires_at(asio::steady_timer::time_point::max());
                co_await wake->async_wait(token);
                continue;
            }
            const Out frame = outbox->front();
            outbox->pop_front();
            if (frame.Binary && frame.Text.empty()) co_return;
            ws->binary(frame.Binary);
            co_await ws->async_write(asio::buffer(frame.Text), token);
            if (ec) co_return;
        }
    }

    asio::io_context m_Io;
    std::optional<asio::ssl::context> m_Tls;
    tcp::acceptor m_Acceptor{m_Io};
    std::thread m_Thread;
    std::atomic<bool> m_Ended{false};
    std::atomic<bool> m_SilentHandshake{false};
    std::atomic<int> m_Connections{0};
    int m_Port = 0;
    std::shared_ptr<Peer> m_Latest;
    std::vector<std::function<void()>> m_Closers;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Out> m_Greeting;
    std::map<std::string, std::vector<Out>> m_Replies;
    std::vector<std::string> m_Received;
};

ScriptedSocketServer::ScriptedSocketServer() : m_Impl(std::make_unique<Impl>()) {}
ScriptedSocketServer::ScriptedSocketServer(const std::string& certFile, const std::string& keyFile)
    : m_Impl(std::make_unique<Impl>(certFile, keyFile)) {}
ScriptedSocketServer::~ScriptedSocketServer() = default;

int ScriptedSocketServer::Port() const { return m_Impl->Port(); }
std::string ScriptedSocketServer::Origin() const { return m_Impl->Origin(); }
void ScriptedSocketServer::SetGreeting(std::vector<Out> frames) { m_Impl->SetGreeting(std::move(frames)); }
void ScriptedSocketServer::SetReply(std::string received, std::vector<Out> frames) {
    m_Impl->SetReply(std::move(received), std::move(frames));
}
void ScriptedSocketServer::SetSilentHandshake(bool on) { m_Impl->SetSilentHandshake(on); }
void ScriptedSocketServer::Send(Out frame) { m_Impl->Send(std::move(frame)); }
std::vector<std::string> ScriptedSocketServer::Received() const { return m_Impl->Received(); }
bool ScriptedSocketServer::WaitReceived(const std::string& text, int times, double seconds) {
    return m_Impl->WaitReceived(text, times, seconds);
}
int ScriptedSocketServer::Connections() const { return m_Impl->Connections(); }

} // namespace sockettest
