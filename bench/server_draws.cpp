// The local server over a long run of draws on one account (one standard draw
// a request, the draw log long full, the guides drawn let go now and then, a
// fiftieth of the draws' time): the resident memory the process gains
// per draw, which stays near nothing when no draw leaves memory behind (a
// leak of a few kilobytes a draw shows at once), and a draw's time as a ratio
// to a request the server answers without reading or storing anything.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "platform/JSONNode.h"
#include "server/Endpoints.h"
#include "server/GameServer.h"

namespace {

using platform::JSONNode;
using Clock = std::chrono::steady_clock;

constexpr int64_t kSTANDARD_TICKET = 1006001;
constexpr const char* kDRAW = R"({"gachaId":1,"isPity":false,"gachaCount":1})";

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Session {
    std::unique_ptr<server::GameServer> Server = std::make_unique<server::GameServer>();
    std::unique_ptr<httplib::Client> Client;
    httplib::Headers Headers;
    bool Ready = false;
    std::string LastError;
    std::string UserId;

    Session() {
        engine::Log::SetEchoToStderr(false);
        server::GameServerOptions options;
        options.ContentHostRoot.clear();
        if (!Server->Start(options)) return;
        Client = std::make_unique<httplib::Client>("127.0.0.1", Server->Port());
        Client->set_tcp_nodelay(true);
        const std::string uid = "bench-user", publisherToken = "bench-token";
        if (!Server->SetPublisherAccount(uid, publisherToken)) return;
        auto connected = Client->Post(server::FullPath("connect"),
                                      {{"platform-type", "vantrel"}, {"access-type", "vantrel"}, {"user-ticket", Server->IssueTicket()},
                                       {"vt-access-token", publisherToken}, {"user-uid", uid}},
                                      R"({"country":"KR","localDate":"1767258000000"})", "application/json");
        if (!connected) return;
        const std::string token = JSONNode::Parse(connected->body)["accessToken"].Value();
        UserId = Server->UserIdOfPublisher(uid).value_or("");
        JSONNode items = JSONNode::NewArray();
        JSONNode tickets = JSONNode::NewObject();
        tickets.Set("tid", kSTANDARD_TICKET);
        tickets.Set("count", int64_t(1) << 40);
        tickets.Set("updateDate", 0);
        items.Add(tickets);
        if (token.empty() || !Server->SetPlayerMember(UserId, "itemList", items)) return;
        Headers = {{"access-token", token}};
        Ready = true;
    }
    // The guides drawn are let go now and then: the storage stays open and
    // the account the same size, so that what grows is what the draws leave.
    bool Draw(int64_t number) {
        if (number % 50 == 0 && !Server->SetPlayerMember(UserId, "guideList", JSONNode::NewArray())) return false;
        return Post("gacha/draw", kDRAW);
    }
    bool Post(const char* path, const char* body) {
        auto answer = Client->Post(server::FullPath(path), Headers, body, "application/json");
        if (answer && JSONNode::Parse(answer->body)["isSuccess"].AsBool()) return true;
        LastError = answer ? answer->body.substr(0, 300) : std::string("no answer");
        return false;
    }
};

Session& Shared() {
    static Session session;
    return session;
}

double PlainRequestSeconds(Session& session) {
    constexpr int kRUNS = 300;
    const auto start = Clock::now();
    for (int i = 0; i < kRUNS; ++i) session.Post("getPlatformData", "{}");
    return std::chrono::duration<double>(Clock::now() - start).count() / kRUNS;
}

void BM_LongRunOfDraws(benchmark::State& state) {
    Session& session = Shared();
    if (!session.Ready) {
        state.SkipWithError("the local server did not start or the sign-in failed");
        return;
    }
    // The draw log holds its latest hundred; past them each draw drops one.
    int64_t drawn = 0;
    for (; drawn < 300; ++drawn)
        if (!session.Draw(drawn)) {
            state.SkipWithError(("a draw failed: " + session.LastError).c_str());
            return;
        }
    const double plain = PlainRequestSeconds(session);
    const size_t before = ResidentBytes();
    const auto start = Clock::now();
    for (auto _ : state)
        if (!session.Draw(drawn++)) {
            state.SkipWithError(("a draw failed: " + session.LastError).c_str());
            return;
        }
    const double draws = static_cast<double>(state.iterations());
    const double perDraw = std::chrono::duration<double>(Clock::now() - start).count() / draws;
    state.counters["resident_bytes_per_draw"] = (static_cast<double>(ResidentBytes()) - static_cast<double>(before)) / draws;
    state.counters["ratio_to_plain_request"] = perDraw / plain;
}
BENCHMARK(BM_LongRunOfDraws)->Iterations(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
