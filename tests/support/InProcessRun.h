#pragma once
#include <filesystem>

#include "client/runner/ClientRunner.h"
#include "server/GameServer.h"
#include "support/TestClock.h"

namespace testsupport {

// The sample publisher account the run tests sign in with.
inline constexpr const char* kSAMPLE_PUBLISHER_SETTINGS = R"({"publisher": {"Profile": {"user_id": "vt-user-0001", "account": "user-0001"},
            "Token": "vt-token-user-0001"}})";

// What a run against a server of this process starts from: the server's
// addresses, its game clock (the server runs on it, see InProcessServer.h)
// and the test's start of it, one save folder and the sample publisher account.
inline ClientRunOptions InProcessRunOptions(const server::GameServer& server, const std::filesystem::path& save) {
    ClientRunOptions options;
    options.ServerUrl = server.Origin();
    options.QueueUrl = server.QueueOrigin();
    options.ServerOnGameClock = true;
    // On from where the test placed the clock (StartTestClock), else from the test's start.
    options.ClockStart = engine::GameClock::IsRunning() ? engine::GameClock::NowMilliseconds() : TestClockStart();
    options.SaveFolder = save.string();
    options.PlatformSettingsText = kSAMPLE_PUBLISHER_SETTINGS;
    return options;
}

} // namespace testsupport
