// brackwen-server: the local game server on loopback, for the demo and for
// trying the client by hand. Stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>

#include "platform/DateTime.h"
#include "server/DevelopmentClock.h"
#include "server/GameServer.h"

namespace {

// Goes to stderr, so stdout carries nothing but the addresses printed once the server runs.
void Usage() {
    std::fprintf(stderr, "usage: brackwen-server [--port N] [--queue-port N] [--data DIR] [--content DIR] [--new-player FILE]\n"
                         "                      [--hold-answer PATH] [--clock-start ISO-8601] [--clock-offset-file FILE]\n"
                         "  --port N       port on 127.0.0.1 (0, the default, picks a free one)\n"
                         "  --queue-port N the login-waiting channel's port on 127.0.0.1 (0 picks a free one)\n"
                         "  --data DIR     keep the players in DIR/brackwen.db (default: in memory)\n"
                         "  --content DIR  the sample world (default: the source tree's)\n"
                         "  --new-player FILE  new accounts start from FILE (default: the content's server/new-player.json)\n"
                         "  --hold-answer PATH  carry requests of PATH (\"pass/buyLevel\") out and commit them, but never answer\n"
                         "                 (a test of a crash between the commit and the answer)\n"
                         "  --clock-start ISO-8601  the rules' clock starts at this instant (2026-12-16T04:59:00+09:00)\n"
                         "                 and runs on with the wall's seconds (default: the wall clock)\n"
                         "  --clock-offset-file FILE  adds the milliseconds written in FILE to the rules' clock, read again\n"
                         "                 at every request (a missing file adds nothing)\n");
}

// Takes a whole decimal number from 0 to 65535 and leaves the port untouched on failure. 0 passes,
// as it asks for a free port. "80a" fails because the parse stops at the "a"; a number too big for
// long comes back as the largest long and fails the range.
bool ReadPort(const std::string& text, int& port) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol reads it as 0 with nothing left over, which would
    // pass for port 0.
    if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

} // namespace

// Exits with 2 for a bad command line, 1 when the server does not start and 0 after a stop by
// signal.
int main(int argc, char** argv) {
    server::GameServerOptions options;
    // Kept until the server has started, since the faults are set on the running server.
    std::vector<std::string> heldPaths;
    std::optional<int64_t> clockStart;
    std::string clockOffsetFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last without its value matches no branch below and ends in Usage(),
        // like an unknown one.
        bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            // The increment steps over the value, so the loop does not read it as an option and
            // argv[i] in the message is the refused text.
            if (!ReadPort(argv[++i], options.Port)) {
                std::fprintf(stderr, "brackwen-server: not a port: %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--queue-port" && hasValue) {
            if (!ReadPort(argv[++i], options.QueuePort)) {
                std::fprintf(stderr, "brackwen-server: not a port: %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--data" && hasValue) {
            options.DataFolder = argv[++i];
            options.Database = "brackwen.db";
        } else if (arg == "--content" && hasValue) {
            options.ContentFolder = argv[++i];
        } else if (arg == "--new-player" && hasValue) {
            options.NewPlayerFile = argv[++i];
        } else if (arg == "--hold-answer" && hasValue) {
            heldPaths.emplace_back(argv[++i]);
        } else if (arg == "--clock-start" && hasValue) {
            std::string error;
            clockStart = platform::ParseIsoInstant(argv[++i], &error);
            if (!clockStart) {
                std::fprintf(stderr, "brackwen-server: --clock-start takes an ISO 8601 instant: %s\n", error.c_str());
                return 2;
            }
        } else if (arg == "--clock-offset-file" && hasValue) {
            clockOffsetFile = argv[++i];
        } else {
            Usage();
            return 2;
        }
    }

    // The rules read the chosen clock; the server's own delays and timers keep the wall's.
    if (clockStart || !clockOffsetFile.empty())
        options.Clock = server::ClockOf(std::make_shared<const server::DevelopmentClock>(clockStart, clockOffsetFile));

    // The server's threads inherit the mask, so the signals reach sigwait only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before Start(), which may create threads. A signal that arrives during the start
    // stays pending and is taken by sigwait below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::GameServer gameServer;
    if (!gameServer.Start(options)) {
        std::fprintf(stderr, "brackwen-server: %s\n", gameServer.LastError().c_str());
        return 1;
    }
    // Set before the address is printed, so a caller that waits for that line meets the held paths
    // from its first request.
    for (const std::string& path : heldPaths) gameServer.SetFault(path, {server::kFAULT::HoldAnswer});
    std::printf("%s\n", gameServer.Origin().c_str());
    std::printf("login queue at %s\n", gameServer.QueueOrigin().c_str());
    // Into a pipe stdout is fully buffered, and the wait below would keep the addresses from a
    // reader until the process ends.
    std::fflush(stdout);

    int received = 0;
    // The main thread sleeps here until one of the two signals comes. Stop() then runs as ordinary
    // code and not inside a signal handler, where locks and allocation are not allowed.
    sigwait(&stopSignals, &received);
    gameServer.Stop();
    return 0;
}
