#pragma once
#include <memory>

#include "engine/core/GameClock.h"
#include "server/DevelopmentClock.h"
#include "server/GameServer.h"
#include "support/TestClock.h"

namespace testsupport {

// A local server as the client's process runs it: its time is the game's
// clock, which the runner steps, so that its delays, timers and the login
// queue's pings pass in game time. The test places that clock before the
// server starts (StartTestClock, TestClock.h), so that the server's first
// instants are the test's too. A run against it says so
// (ClientRunOptions::ServerOnGameClock), so that the client's end of the
// queue's channel keeps the same clock.
inline server::GameServerOptions InProcessServerOptions() {
    server::GameServerOptions options;
    options.TimeBase = engine::kCLOCK::Game;
    return options;
}

// A local server that keeps the wall's timers, as one outside the client's
// process does, for tests that step the client by hand: its rules read the
// test's day all the same, from the test's start running on with the wall's
// seconds.
inline server::GameServerOptions WallServerOptions() {
    server::GameServerOptions options;
    options.Clock = server::ClockOf(std::make_shared<const server::DevelopmentClock>(TestClockStart(), ""));
    return options;
}

} // namespace testsupport
