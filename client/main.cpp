#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "client/runner/ClientRunner.h"
#include "engine/Engine.h"
#include "engine/core/GameClock.h"
#include "server/GameServer.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<ClientRunOptions> options = ParseClientArguments(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        // The synopsis only: --help tells what each option does.
        const std::string usage = ClientUsage();
        std::fprintf(stderr, "brackwen: %s\n%s\n(brackwen --help tells each option)\n", error.c_str(), usage.substr(0, usage.find('\n')).c_str());
        return 2;
    }
    if (options->Help) {
        std::fputs(ClientUsage().c_str(), stdout);
        return 0;
    }
    // Without a server given, the local one runs in this process on a free loopback port.
    std::unique_ptr<server::GameServer> local;
    if (options->ServerUrl.empty()) {
        // Its first instants (its ledgers, its queue) are the run's: the game's clock stands at the chosen start already.
        if (options->ClockStart) engine::GameClock::Start(*options->ClockStart);
        local = std::make_unique<server::GameServer>();
        server::GameServerOptions serverOptions;
        serverOptions.NewPlayerFile = options->NewPlayerFile;
        // Its delays, timers and days, and the login queue's pings, pass in the game's time, however fast the frames go.
        serverOptions.TimeBase = engine::kCLOCK::Game;
        // Only a development build's own server takes the cheats.
        serverOptions.Development = options->Build != kBUILD_ENVIRONMENT::LIVE;
        if (!local->Start(std::move(serverOptions))) {
            std::fprintf(stderr, "brackwen: the local server did not start: %s\n", local->LastError().c_str());
            return 2;
        }
        options->ServerUrl = local->Origin();
        options->QueueUrl = local->QueueOrigin();
        options->LocalServer = true;
        options->ServerOnGameClock = true;
    }
    const int code = RunClient(*options, std::cout);
    if (local) local->Stop();
    // The scene goes now, while every service its objects reach in their ends is alive,
    // not with the program's statics in whatever order they fall.
    engine::Engine::Reset();
    return code;
}
