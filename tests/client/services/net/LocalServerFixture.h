#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "client/app/PlatformManager.h"
#include "client/app/SampleBoot.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/NetworkManager.h"
#include "client/services/net/PublisherFixture.h"
#include "engine/Engine.h"
#include "platform/Http.h"
#include "platform/publisher/VantrelSDK.h"
#include "server/GameServer.h"

// The pieces a client test needs to play against the local server over real
// HTTP: curl on loopback, frames stepped against the wall clock, the LIVE
// servers aimed at the local one and the sample publisher account signed in.
namespace localserver {

inline std::shared_ptr<platform::HttpTransport> Curl() {
    static std::shared_ptr<platform::HttpTransport> transport = platform::CreateCurlTransport({"", true});
    return transport;
}

// Steps frames (the wall clock runs too) until the condition holds.
inline bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline bool Idle() { return !NetworkManager::Instance()->IsRequesting() && NetworkManager::Instance()->QueuedCount() == 0; }

// Requests go to `server` through curl, and the publisher SDK stand-in holds
// the account the server's ledger knows.
inline bool AimAt(const server::GameServer& server) {
    using CF = CloudFunctionsAPI;
    NetworkManager::SetTransport(Curl());
    if (!CF::OverrideBaseURL(kBUILD_ENVIRONMENT::LIVE, CF::ServerType::Game, server.Origin()) ||
        !CF::OverrideBaseURL(kBUILD_ENVIRONMENT::LIVE, CF::ServerType::Login, server.Origin()))
        return false;
    UseSamplePublisherAccount();
    return PublisherSignIn(platform::VantrelSDK::Settings(platform::VantrelSDK::GetSettings())) == VantrelManager::kRESULT_TYPE::Success;
}

// Platform data, connect and start-game, each after the last succeeded: true
// when the player's data arrived.
inline bool SignIn(server::GameServer& server) {
    PlatformManager::Instance()->SetTicketId(server.IssueTicket());
    NetworkManager* net = NetworkManager::Instance();
    bool done = false, ok = false;
    net->ReqGetPlatformData([&](const platform::JSONNode&, bool isError) {
        if (isError) return void(done = true);
        NetworkManager::Instance()->ReqConnect(kLOGIN_TYPE::Vantrel, [&](const platform::JSONNode&, bool connectError) {
            if (connectError) return void(done = true);
            NetworkManager::Instance()->ReqStartGameInit([&](const platform::JSONNode&, bool startError) {
                ok = !startError;
                done = true;
            });
        });
    });
    return RunUntil([&] { return done && Idle(); }) && ok;
}

// Aims the client at the started `server` and signs the sample account in;
// the signed-in player's id goes to `userId`.
inline ::testing::AssertionResult SignInAs(server::GameServer& server, std::string& userId) {
    if (!AimAt(server)) return ::testing::AssertionFailure() << "the client could not be aimed at the local server";
    if (!SignIn(server)) return ::testing::AssertionFailure() << "the sample account could not sign in";
    if (!DataManager::Instance()->UserData()) return ::testing::AssertionFailure() << "no player data after signing in";
    userId = DataManager::Instance()->UserData()->userInfo->userId;
    return ::testing::AssertionSuccess();
}

// What the server holds of each item of `userId`.
inline std::map<int, int64_t> HeldItems(const server::GameServer& server, const std::string& userId) {
    std::map<int, int64_t> held;
    for (const platform::JSONNode& item : server.PlayerState(userId)["itemList"].Children())
        held[item["tid"].AsInt()] = item["count"].AsLong();
    return held;
}

} // namespace localserver
