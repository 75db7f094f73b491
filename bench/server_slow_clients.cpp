// The local server with 1,500 clients beside a normal one, each sending its
// request's headers a byte every 100 ms and never ending them, coming back at
// once whenever the server cuts it (at the 10 s request deadline): the normal
// client's request latency, as a ratio to the same request with no slow client
// beside it, measured first in this program. The run spans more than one
// deadline, so the cut and the crowd's return are inside it.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/JSONNode.h"
#include "server/Endpoints.h"
#include "server/GameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSLOW_CLIENTS = 1500;
constexpr auto kPACE = std::chrono::milliseconds(100);

// The slow clients, all on one thread: a byte to each every kPACE; one the
// server answered or closed connects again straight away.
class SlowCrowd {
public:
    SlowCrowd(int port, int count) : m_Port(port), m_Sockets(static_cast<size_t>(count), -1) {
        for (int& socket : m_Sockets) socket = Connect();
        m_Thread = std::thread([this] { Run(); });
    }
    ~SlowCrowd() {
        m_Stop = true;
        m_Thread.join();
        for (int socket : m_Sockets)
            if (socket >= 0) ::close(socket);
    }
    int Connected() const { return m_Connected.load(); }
    int64_t Reconnects() const { return m_Reconnects.load(); }

private:
    int Connect() {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        static const std::string kHEAD = "POST /api/v1/getPlatformData HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::send(socket, kHEAD.data(), kHEAD.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(kHEAD.size())) {
            if (socket >= 0) ::close(socket);
            return -1;
        }
        return socket;
    }
    void Run() {
        std::vector<pollfd> watched(m_Sockets.size());
        while (!m_Stop) {
            const auto next = Clock::now() + kPACE;
            for (size_t i = 0; i < m_Sockets.size(); ++i) watched[i] = {m_Sockets[i], POLLIN, 0};
            ::poll(watched.data(), watched.size(), 0);
            int connected = 0;
            for (size_t i = 0; i < m_Sockets.size(); ++i) {
                int& socket = m_Sockets[i];
                // An answer or a close: the server let this one go.
                const bool cut = socket < 0 || (watched[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 ||
                                 ::send(socket, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1;
                if (cut) {
                    if (socket >= 0) ::close(socket);
                    socket = Connect();
                    ++m_Reconnects;
                }
                if (socket >= 0) ++connected;
            }
            m_Connected = connected;
            std::this_thread::sleep_until(next);
        }
    }

    const int m_Port;
    std::vector<int> m_Sockets;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Connected{0};
    std::atomic<int64_t> m_Reconnects{0};
    std::thread m_Thread;
};

// A normal client's request on a connection of its own, as the game's client sends it.
bool NormalRequest(int port, double& seconds) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(30, 0);
    client.set_read_timeout(60, 0);
    const auto start = Clock::now();
    auto answer = client.Post(server::FullPath("getPlatformData"), "{}", "application/json");
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return answer && answer->status == 200 && platform::JSONNode::Parse(answer->body)["isSuccess"].AsBool();
}

void BM_NormalRequestBesideSlowClients(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    // Two sockets a slow client, one each side of the loopback.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur < 2 * kSLOW_CLIENTS + 256) {
        state.SkipWithError("too few open files allowed for the slow clients");
        return;
    }
    server::GameServer server;
    server::GameServerOptions options;
    options.ContentHostRoot.clear();
    if (!server.Start(options)) {
        state.SkipWithError(("the local server did not start: " + server.LastError()).c_str());
        return;
    }
    double seconds = 0;
    std::vector<double> alone;
    for (int i = 0; i < 200; ++i) {
        if (!NormalRequest(server.Port(), seconds)) {
            state.SkipWithError("a request with no slow client failed");
            return;
        }
        alone.push_back(seconds);
    }
    std::sort(alone.begin(), alone.end());
    const double baseline = alone[alone.size() / 2];

    SlowCrowd crowd(server.Port(), kSLOW_CLIENTS);
    // Every slow client connected and read before the first timed request.
    for (int i = 0; i < 100 && crowd.Connected() < kSLOW_CLIENTS; ++i) std::this_thread::sleep_for(kPACE);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> beside;
    for (auto _ : state) {
        if (!NormalRequest(server.Port(), seconds)) {
            state.SkipWithError("a request beside the slow clients failed");
            return;
        }
        state.SetIterationTime(seconds);
        beside.push_back(seconds);
        // A player's pace, so that the run spans the deadline's cut.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::sort(beside.begin(), beside.end());
    const double median = beside[beside.size() / 2];
    state.counters["baseline_ms"] = baseline * 1000;
    state.counters["median_ms"] = median * 1000;
    state.counters["slowest_ms"] = beside.back() * 1000;
    state.counters["x_baseline"] = median / baseline;
    state.counters["slowest_x_baseline"] = beside.back() / baseline;
    state.counters["slow_clients_held"] = crowd.Connected();
    state.counters["slow_clients_cut"] = static_cast<double>(crowd.Reconnects());
}
// A thousand requests 20 ms apart: about 21 s, past two deadlines of the crowd.
BENCHMARK(BM_NormalRequestBesideSlowClients)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
