// The local server's rules, through the same steps as a real request (HTTP,
// the body check, one transaction, the rule, commit or rollback). An input is
// up to four requests, one a line: "<path after /api/v1/> <JSON body>", sent
// by a new account with 1,000,000 gems and 500 publisher coins. Checked: every
// answer is an envelope; a refusal changes no row and no coin; no item count
// and no balance is ever negative; publisher coins never rise; gems rise only
// by rewards the answer lists; and an exchange is never cheaper than its rate.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/JSONNode.h"
#include "server/Endpoints.h"
#include "server/GameServer.h"

using platform::JSONNode;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int kMOST_REQUESTS = 4;

server::GameServer& Server() {
    static server::GameServer* running = [] {
        fuzz::QuietLog();
        auto* s = new server::GameServer();
        server::GameServerOptions options;
        // 2026-01-01 00:00 UTC: the sample events are open.
        options.Clock = [] { return int64_t(1767225600000); };
        options.Seed = 7;
        options.ContentHostRoot.clear();
        if (!s->Start(options)) fuzz::Fail("the server does not start", s->LastError());
        return s;
    }();
    return *running;
}

httplib::Client& Client() {
    static httplib::Client& client = [] () -> httplib::Client& {
        auto* c = new httplib::Client("127.0.0.1", Server().Port());
        // Small requests one after another: without it each waits out a delayed acknowledgement.
        c->set_tcp_nodelay(true);
        return *c;
    }();
    return client;
}

JSONNode Post(const std::string& path, const std::string& body, const httplib::Headers& headers, std::string* raw = nullptr) {
    auto result = Client().Post(server::FullPath(path), headers, body, "application/json");
    fuzz::Check(static_cast<bool>(result), "no answer", path);
    if (raw) *raw = result->body;
    JSONNode envelope;
    fuzz::Check(JSONNode::TryParse(result->body, envelope) && envelope.IsObject() && envelope["isSuccess"].IsBool() &&
                    envelope["errorCode"].IsInteger() && envelope["serverTime"].IsInteger(),
                "an answer that is no envelope", path + " -> " + result->body.substr(0, 300));
    return envelope;
}

int64_t Gems(const JSONNode& player) {
    for (const JSONNode& item : player["itemList"].Children())
        if (item["tid"].AsLong() == kGEM) return item["count"].AsLong();
    return 0;
}

// The items a request took, summed over every item that fell.
int64_t Paid(const JSONNode& before, const JSONNode& after) {
    int64_t paid = 0;
    for (const JSONNode& held : before["itemList"].Children()) {
        int64_t now = 0;
        for (const JSONNode& item : after["itemList"].Children())
            if (item["tid"].AsLong() == held["tid"].AsLong()) now = item["count"].AsLong();
        if (now < held["count"].AsLong()) paid += held["count"].AsLong() - now;
    }
    return paid;
}

// Gems the answer lists as rewards (anywhere but the item list it answers whole).
int64_t ListedGems(const JSONNode& node, bool top = true) {
    int64_t total = 0;
    if (node.IsObject()) {
        if (node["tid"].AsLong() == kGEM && node["count"].AsLong() > 0) total += node["count"].AsLong();
        for (const auto& [key, value] : node.Members())
            if (!(top && key == "itemList")) total += ListedGems(value, false);
    } else if (node.IsArray()) {
        for (const JSONNode& value : node.Children()) total += ListedGems(value, false);
    }
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    server::GameServer& server = Server();
    static int accounts = 0;
    const std::string uid = "fuzz-user-" + std::to_string(++accounts);
    const std::string publisherToken = "fuzz-token-" + std::to_string(accounts);
    fuzz::Check(server.SetPublisherAccount(uid, publisherToken, 500), "the publisher account is not kept");
    const JSONNode connected = Post("connect", R"({"country":"KR","localDate":"1767258000000"})",
                                    {{"platform-type", "vantrel"}, {"access-type", "vantrel"}, {"user-ticket", server.IssueTicket()},
                                     {"vt-access-token", publisherToken}, {"user-uid", uid}});
    fuzz::Check(connected["isSuccess"].AsBool(), "the sign-in fails", connected.ToString());
    const std::string token = connected["accessToken"].Value();
    const std::string userId = server.UserIdOfPublisher(uid).value_or("");
    JSONNode items = JSONNode::NewArray();
    for (const JSONNode& item : server.PlayerState(userId)["itemList"].Children())
        if (item["tid"].AsLong() != kGEM) items.Add(item);
    JSONNode gems = JSONNode::NewObject();
    gems.Set("tid", kGEM);
    gems.Set("count", int64_t(1000000));
    gems.Set("updateDate", 0);
    items.Add(gems);
    fuzz::Check(server.SetPlayerMember(userId, "itemList", items), "the gems are not given");

    const httplib::Headers headers = {{"access-token", token}, {"vt-access-token", publisherToken}};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int sent = 0; sent < kMOST_REQUESTS && !rest.empty(); ++sent) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t space = line.find(' ');
        const std::string path(line.substr(0, space));
        const std::string body(space == std::string_view::npos ? std::string_view("{}") : line.substr(space + 1));
        // Paths outside the interface, and the sign-in paths, are not what this target is after.
        if (path.empty() || path == "connect" || !server::FindEndpoint(server::FullPath(path))) continue;

        const JSONNode before = server.PlayerState(userId);
        const int64_t coinsBefore = server.GetPublisherAccount(uid).value_or(server::PublisherAccount{}).Coins;
        std::string raw;
        const JSONNode answer = Post(path, body, headers, &raw);
        const JSONNode after = server.PlayerState(userId);
        const int64_t coinsAfter = server.GetPublisherAccount(uid).value_or(server::PublisherAccount{}).Coins;
        const std::string what = path + " " + body;
        fuzz::Check(coinsAfter >= 0 && coinsAfter <= coinsBefore, "publisher coins rose or fell below 0", what);
        for (const JSONNode& item : after["itemList"].Children())
            fuzz::Check(item["count"].AsLong() >= 0, "a negative item count", what + " -> " + item.ToString());
        if (!answer["isSuccess"].AsBool()) {
            fuzz::Check(after.ToString() == before.ToString(), "a refusal changed the player", what + " -> " + raw.substr(0, 300));
            fuzz::Check(coinsAfter == coinsBefore, "a refusal moved coins", what);
            continue;
        }
        fuzz::Check(Gems(after) - Gems(before) <= ListedGems(answer["data"]), "gems rose past the rewards listed",
                    what + " -> " + raw.substr(0, 300));
        // Every exchange rate of the tables costs at least one item for each one got.
        if (path == "roulette/exchange" || path == "item/exchange") {
            const int64_t got = answer["data"]["getItem"]["count"].AsLong();
            fuzz::Check(got > 0 && Paid(before, after) >= got, "an exchange paid less than one item for each one got",
                        what + " -> " + raw.substr(0, 300));
        }
    }
    return 0;
}
