#pragma once
// A client that sends a request's first line and then its headers one byte at
// a time, never ending them, as a slow or hostile connection does; or its
// whole headers and then its body a byte at a time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace servertest {

class SlowClient {
public:
    enum class kSLOW { Headers, Body };
    SlowClient(int port, std::chrono::milliseconds pace, kSLOW slow = kSLOW::Headers) {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_Socket < 0 || ::connect(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        const std::string head = std::string("POST /api/v1/getPlatformData HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                                 (slow == kSLOW::Headers ? "X-Slow: " : "Content-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
        if (::send(m_Socket, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size())) return;
        m_Connected = true;
        m_Thread = std::thread([this, pace, slow] {
            while (!m_Stop) {
                if (::send(m_Socket, slow == kSLOW::Headers ? "x" : " ", 1, MSG_NOSIGNAL) != 1) return;
                std::this_thread::sleep_for(pace);
            }
        });
    }
    ~SlowClient() {
        m_Stop = true;
        if (m_Thread.joinable()) m_Thread.join();
        if (m_Socket >= 0) ::close(m_Socket);
    }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool Connected() const { return m_Connected; }
    // Whether the server ended the connection within `seconds` (whatever it
    // answered before).
    bool EndedWithin(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            pollfd ready{m_Socket, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[512];
            if (::recv(m_Socket, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) return true;
        }
    }

private:
    int m_Socket = -1;
    bool m_Connected = false;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

} // namespace servertest
