#pragma once
#include "engine/core/GameClock.h"
#include "server/GameServer.h"

namespace testsupport {

// A local server as the client's process runs it: its time is the game's
// clock, which the runner steps, so that its delays pass in game time.
inline server::GameServerOptions InProcessServerOptions() {
    server::GameServerOptions options;
    options.Clock = [] { return engine::GameClock::NowMilliseconds(); };
    return options;
}

} // namespace testsupport
