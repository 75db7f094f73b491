// The request client's own cost. Requests per second through the queue to the
// local server on loopback (the engine stepped as fast as it goes), as a ratio
// to the same curl client against a bare echo server; and a large answer
// (2,000 espers, 2,000 guides, 5,000 chipsets, 1,000 items) through the
// envelope, its "data" read again and merged, as a ratio to one raw parse of
// the same answer. Both baselines are measured in this program.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "PlayerAnswer.h"
#include "client/app/PlatformManager.h"
#include "client/app/SampleBoot.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/NetworkManager.h"
#include "client/runner/GameWiring.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/Http.h"
#include "platform/JSONNode.h"
#include "server/GameServer.h"

namespace {

using platform::JSONNode;
using Clock = std::chrono::steady_clock;

std::shared_ptr<platform::HttpTransport> Curl() {
    static std::shared_ptr<platform::HttpTransport> transport = platform::CreateCurlTransport({"", true});
    return transport;
}

template <typename F>
double PerSecond(int count, F&& once) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) once();
    return count / std::chrono::duration<double>(Clock::now() - start).count();
}

// The local server with a signed-in session, the LIVE servers aimed at it.
server::GameServer& SignedInServer() {
    static std::unique_ptr<server::GameServer> local = [] {
        WireGame();
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
        auto s = std::make_unique<server::GameServer>();
        if (!s->Start()) return s;
        using CF = CloudFunctionsAPI;
        CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::Game, s->Origin());
        CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::Login, s->Origin());
        NetworkManager::SetTransport(Curl());
        UseSamplePublisherAccount();
        // The publisher login answers a frame after the SDK's initialisation.
        VantrelManager* publisher = VantrelManager::Instance();
        publisher->Initialization();
        bool loggedIn = false;
        publisher->Login([&loggedIn](VantrelManager::kRESULT_TYPE) { loggedIn = true; });
        for (int i = 0; i < 30 && !loggedIn; ++i) engine::Engine::Step(1.0f / 60.0f);
        PlatformManager::Instance()->SetTicketId(s->IssueTicket());
        bool done = false;
        NetworkManager::Instance()->ReqConnect(kLOGIN_TYPE::Vantrel, [&done](const JSONNode&, bool) { done = true; });
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while ((!done || NetworkManager::Instance()->IsRequesting()) && Clock::now() < deadline) engine::Engine::Step(0.0f);
        return s;
    }();
    return *local;
}

// One request through the queue, stepped until it has finished; false on an error.
bool OneQueuedRequest() {
    NetworkManager* network = NetworkManager::Instance();
    bool answered = false, failed = false;
    network->ReqSessionUpdate([&](const JSONNode&, bool isError) {
        answered = true;
        failed = isError;
    });
    while (!answered || network->IsRequesting()) engine::Engine::Step(0.0f);
    return !failed;
}

double EchoRequestsPerSecond() {
    static const double rate = [] {
        httplib::Server echo;
        echo.Post(".*", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "application/json"); });
        // As the local server answers: no delayed small writes.
        echo.set_tcp_nodelay(true);
        const int port = echo.bind_to_any_port("127.0.0.1");
        std::thread thread([&echo] { echo.listen_after_bind(); });
        while (!echo.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform::HttpClient client(Curl());
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/api/v1/game/sessionUpdate";
        auto once = [&] {
            platform::HttpRequest request(platform::kHTTP_METHOD::Post, url);
            request.AddHeader("access-token", "token");
            request.SetTextContent("{}", "application/json");
            auto call = client.Send(std::move(request));
            while (!call->IsDone()) std::this_thread::yield();
        };
        PerSecond(50, once);
        const double measured = PerSecond(500, once);
        echo.stop();
        thread.join();
        return measured;
    }();
    return rate;
}

void BM_QueuedRequestsToTheLocalServer(benchmark::State& state) {
    server::GameServer& local = SignedInServer();
    if (!local.IsRunning() || !DataManager::Instance()->AccessToken()) {
        state.SkipWithError("the local server did not start or the sign-in failed");
        return;
    }
    const double baseline = EchoRequestsPerSecond();
    const auto start = Clock::now();
    for (auto _ : state)
        if (!OneQueuedRequest()) {
            state.SkipWithError("a request failed");
            return;
        }
    const double rate = state.iterations() / std::chrono::duration<double>(Clock::now() - start).count();
    state.SetItemsProcessed(state.iterations());
    state.counters["echo_requests_per_s"] = baseline;
    state.counters["ratio_to_echo"] = rate / baseline;
}
BENCHMARK(BM_QueuedRequestsToTheLocalServer)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::string EnvelopeText() {
    return R"({"isSuccess":true,"errorCode":0,"serverTime":1767225600000,"accessToken":"token","data":)" + PlayerAnswerText() +
           "}";
}

double RawParseSeconds() {
    static const double seconds = [] {
        const auto start = Clock::now();
        constexpr int kRUNS = 5;
        for (int i = 0; i < kRUNS; ++i) benchmark::DoNotOptimize(JSONNode::Parse(PlayerAnswerText()).Count());
        return std::chrono::duration<double>(Clock::now() - start).count() / kRUNS;
    }();
    return seconds;
}

void BM_LargeAnswerThroughTheEnvelope(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string envelope = EnvelopeText();
    const double raw = RawParseSeconds();
    DataManager* store = DataManager::Instance();
    const auto start = Clock::now();
    for (auto _ : state) {
        std::optional<NetworkManager::RequestResult> result = NetworkManager::GetPacketResult(envelope);
        if (!result || !result->isSuccess) {
            state.SkipWithError("the envelope did not read");
            return;
        }
        NetworkManager::ParseToUserData(JSONNode::Parse(result->data), false, nullptr);
        benchmark::DoNotOptimize(store->UserData()->esperList->size());
    }
    const double perAnswer = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["answer_MB"] = static_cast<double>(envelope.size()) / (1 << 20);
    state.counters["ratio_to_raw_parse"] = perAnswer / raw;
}
BENCHMARK(BM_LargeAnswerThroughTheEnvelope)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
