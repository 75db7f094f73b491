#pragma once
// The request manager on an in-process transport, for client tests. Two ways
// to answer: script answers before the requests go out (Reply, Script), or
// hold every request that has no scripted answer and answer the oldest one by
// hand (HoldRequests, Answer).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/NetworkManager.h"
#include "engine/Engine.h"
#include "platform/JSONNode.h"
#include "platform/ScriptedHttpTransport.h"

class ScriptedNetwork {
public:
    // The build's servers are aimed at made-up origins, so that addresses are
    // whole whatever the resource folder holds.
    ScriptedNetwork() : m_Transport(std::make_shared<platform::ScriptedHttpTransport>()) {
        NetworkManager::SetTransport(m_Transport);
        CloudFunctionsAPI::OverrideBaseURL(Constants::kBUILD_TYPE, CloudFunctionsAPI::ServerType::Game, "https://game.scripted.test");
        CloudFunctionsAPI::OverrideBaseURL(Constants::kBUILD_TYPE, CloudFunctionsAPI::ServerType::Login, "https://login.scripted.test");
    }
    ~ScriptedNetwork() { CloudFunctionsAPI::ClearOverrides(); }
    ScriptedNetwork(const ScriptedNetwork&) = delete;
    ScriptedNetwork& operator=(const ScriptedNetwork&) = delete;

    platform::ScriptedHttpTransport& Transport() { return *m_Transport; }

    // A success envelope around `data` (JSON text), stamped with the current
    // server time so that the store's clock does not jump.
    static std::string Envelope(const std::string& data, std::optional<std::string> accessToken = std::nullopt,
                                std::optional<int64_t> serverTime = std::nullopt) {
        platform::JSONNode envelope = platform::JSONNode::NewObject();
        envelope.Set("isSuccess", true);
        envelope.Set("errorCode", 0);
        envelope.Set("data", platform::JSONNode::Parse(data.empty() ? "{}" : data));
        envelope.Set("serverTime", serverTime.value_or(ServerClock::GetUniversalTime()));
        if (accessToken) envelope.Set("accessToken", *accessToken);
        return envelope.ToString();
    }
    static std::string ErrorEnvelope(int errorCode) {
        return R"({"isSuccess":false,"errorCode":)" + std::to_string(errorCode) + R"(,"data":null,"serverTime":0})";
    }

    // The next request whose address ends with `suffix` is answered on the next frame.
    void Reply(const std::string& data, const std::string& suffix = "") {
        m_Transport->Answer(suffix, platform::ScriptedAnswer::Ok(Envelope(data)).After(1));
    }
    void Script(const std::string& suffix, platform::ScriptedAnswer answer) { m_Transport->Answer(suffix, std::move(answer)); }

    // Requests without a scripted answer wait until Answer.
    void HoldRequests() {
        m_Transport->SetHandler([](const platform::HttpRequest&) { return platform::ScriptedAnswer().Held(); });
    }
    // The requests sent and not yet answered.
    std::vector<platform::HttpRequest> Pending() const { return m_Transport->HeldRequests(); }
    // Answers the oldest waiting request (an error envelope when isError) and
    // runs the frames that hand it to its callback and finish it.
    bool Answer(const std::string& data, bool isError = false) {
        const bool answered = m_Transport->ReleaseFirst(
            platform::ScriptedAnswer::Ok(isError ? ErrorEnvelope(kANSWERED_ERROR) : Envelope(data)));
        EXPECT_TRUE(answered) << "no request was waiting";
        Settle();
        return answered;
    }

    std::vector<platform::HttpRequest> Sent() const { return m_Transport->Requests(); }
    // The path of a request after its server's origin ("/api/v1/stage/enter").
    static std::string Path(const platform::HttpRequest& request) {
        const size_t scheme = request.Url.find("://");
        const size_t slash = request.Url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
        return slash == std::string::npos ? std::string() : request.Url.substr(slash);
    }
    static platform::JSONNode Body(const platform::HttpRequest& request) {
        return request.Content ? platform::JSONNode::Parse(*request.Content) : platform::JSONNode();
    }
    static std::optional<std::string> Header(const platform::HttpRequest& request, const std::string& name) {
        std::vector<std::string> values = request.HeaderValues(name);
        if (values.empty()) return std::nullopt;
        return values.front();
    }

    // Steps frames without advancing time until the manager is idle (at most `frames`).
    static void Settle(int frames = 10) {
        NetworkManager* network = NetworkManager::Instance();
        for (int i = 0; i < frames && (network->IsRequesting() || network->QueuedCount() > 0); ++i) engine::Engine::Step(0.0f);
    }

    // The code of Answer's error envelope: one without an action of its own.
    static constexpr int kANSWERED_ERROR = 1;

private:
    std::shared_ptr<platform::ScriptedHttpTransport> m_Transport;
};
