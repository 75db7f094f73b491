#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/Constants.h"

// How frames follow the wall clock: Real waits out each frame's time, as a
// player's device does; Fast steps them back to back, a frame held only while
// an answer from outside (a request, the login queue's channel) is still due.
enum class kPACE { Real, Fast };

// The headless client as the `brackwen` executable runs it: the local server
// in-process (or a running one), the sample content, a fixed frame rate and a
// scenario played to its end.
struct ClientRunOptions {
    // Empty on the command line: the caller starts the local server in-process
    // on a free loopback port, names it here and sets LocalServer.
    std::string ServerUrl;
    // The login-waiting channel's base URL (--queue, only with --server; the
    // in-process server's own channel otherwise). Empty keeps the build's.
    std::string QueueUrl;
    // The in-process server: its sample account signs in.
    bool LocalServer = false;
    // The server runs in this process on the game's clock (the in-process
    // server, a test's): the login queue's channel then keeps its pings and
    // time-outs on that clock too. An outside server's channel keeps the wall's.
    bool ServerOnGameClock = false;
    // Empty: a new folder under the temporary directory.
    std::string SaveFolder;
    int ScreenWidth = 2340;
    int ScreenHeight = 1080;
    int FramesPerSecond = 60;
    // The scenario's text, and where it came from (for messages).
    std::string ScenarioText;
    std::string ScenarioName;
    bool DumpAtEnd = false;
    // Off ("--presentation off"): every look ends on the frame it starts, as in headless runs.
    bool Presentation = true;
    // A picture of the screen at the end, when named.
    std::string ScreenshotFile;
    // Where `shot NAME` and failed checks write pictures; empty: "shots" in the save folder.
    std::string ShotsFolder;
    // Pictures write each object's path beside it (--shot-paths).
    bool ShotPaths = false;
    // JSON with a section per stand-in ("publisher", "device", "PlatformManager", "OnlineServices").
    std::string PlatformSettingsText;
    // --pace: Fast by default; the command line takes Real by default with --server,
    // where an outside server's own clock runs.
    kPACE Pace = kPACE::Fast;
    // A registered scene opened in place of the title road (--scene), such as a developer scene.
    std::string Scene;
    // The in-process server makes new accounts from this file (--new-player) in place of the sample's.
    std::string NewPlayerFile;
    // The build's server environment (--build DEV|QA|LIVE|DEV_QA|AI_QA|LIVE_QA) for the run; off
    // LIVE the developer console shows and the in-process server runs for development.
    kBUILD_ENVIRONMENT Build = kBUILD_ENVIRONMENT::LIVE;
    // Where the game's clock starts, in UTC epoch milliseconds (--clock-start ISO-8601):
    // a test, or a scenario played at a chosen moment. Without it the wall clock's
    // instant, as on a player's device. A run never takes the clock back: a later
    // run in the same process goes on from where an earlier one left it.
    std::optional<int64_t> ClockStart;
    // --help: the caller prints the usage and plays nothing.
    bool Help = false;
};

// The usage message: one line per option the command line takes, with its value and meaning.
std::string ClientUsage();

// Reads the command line; nothing (and a message in `error`) for an unknown
// option, a missing value or a file that cannot be read.
std::optional<ClientRunOptions> ParseClientArguments(const std::vector<std::string>& args, std::string* error);

// Runs the client; the scenario's exit code (0 passed, 1 failed), the game's
// own code when it quits, 2 when the run could not start.
int RunClient(const ClientRunOptions& options, std::ostream& out);
