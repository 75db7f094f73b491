/*
 * Turns the command line into run options and plays one scenario headless, from start-up to exit
 * code. ParseClientArguments checks options against the table that also feeds ClientUsage, and
 * reads the scenario and platform files, so RunClient gets their texts. RunClient resets state
 * kept from earlier runs in the process, registers templates and scenes, points the services at
 * the server and loads the first scene. ScenarioRunner then drives the frames through a callback
 * that steps the engine, moves the game's clock and paces or holds the frame. Much of that state
 * is process-wide, so the order of the set-up matters.
 */
#include "client/runner/ClientRunner.h"

#include "engine/core/BuildPaths.h"
#include "engine/wireframe/WireframeRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "client/app/AppScenes.h"
#include "client/app/AppTemplates.h"
#include "client/foundation/core/Constants.h"
#include "client/app/Initializer.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "client/app/RequestLogTransport.h"
#include "client/app/SampleBoot.h"
#include "client/battle/BattleTemplates.h"
#include "client/features/widgets/WidgetGallery.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/runner/FrameHold.h"
#include "client/runner/GameWiring.h"
#include "client/runner/ScenarioRunner.h"
#include "client/data/player/DataManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/ResourcesPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/CloudFunctionLogger.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/app/UIBundleLoader.h"
#include "client/services/net/NetworkManager.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Presentation.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDump.h"
#include "platform/DateTime.h"
#include "platform/JSONNode.h"
#include "platform/OnlineServices.h"
#include "platform/cloud/CloudBackend.h"
#include "platform/device/DeviceBridge.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/publisher/VantrelSDK.h"
#include "platform/store/StoreService.h"

namespace {

// Reads the whole file as bytes, with no newline translation. When the file cannot be opened, text
// keeps its old value.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    // An empty file inserts nothing and sets the buffer's fail bit, but str() still gives an empty
    // string, so the read counts as a success.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Accepts a whole decimal number from 1 to 100000 and leaves value alone otherwise. "60" gives 60;
// "60fps" fails because parsing stops at the f, before the end of the text.
bool ParsePositive(const std::string& text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // strtol clamps a number too large for long, so the upper bound refuses it too. The same bound
    // makes the cast to int lossless, and refusing 0 keeps the frame time's division by the frame
    // rate valid.
    if (text.empty() || *end != '\0' || parsed <= 0 || parsed > 100000) return false;
    value = static_cast<int>(parsed);
    return true;
}

// One row of the option table. The views point at string literals, so they stay valid for the
// whole program.
struct CommandLineOption {
    std::string_view Name;
    // Empty for a switch that takes no value.
    std::string_view Value;
    // May hold line breaks; ClientUsage indents the lines after the first to the column where
    // meanings start.
    std::string_view Meaning;
};

// Every option the command line takes: the parser refuses any other, and the usage lists these.
constexpr CommandLineOption kCOMMAND_LINE_OPTIONS[] = {
    {"--scenario", "FILE", "the scenario to play (default: content/sample/scenarios/main_road.scn)"},
    {"--scene", "NAME", "open a registered scene in place of the title road (WidgetGallery)"},
    {"--save", "DIR", "keep the local saves in DIR (default: a new temporary folder)"},
    {"--shots", "DIR", "where `shot NAME` and failed checks write pictures (default: shots in the save folder)"},
    {"--screenshot", "FILE", "a picture of the screen at the end"},
    {"--shot-paths", "", "pictures write each object's path beside it"},
    {"--dump", "", "print the UI tree at the end"},
    {"--server", "URL", "play against a running server (HTTPS; plain HTTP on loopback only) in place of the local one"},
    {"--queue", "URL", "with --server: that server's login queue (brackwen-server prints it: \"login queue at URL\")"},
    {"--platform", "FILE", "the stand-ins' settings: a JSON object with a section per stand-in (publisher, device, store,\n"
                           "notifications, cloud, PlatformManager, OnlineServices); against --server, the account signed in:\n"
                           "{\"publisher\": {\"Login\": \"Success\", \"Token\": \"vt-token-user-0001\", \"Profile\": {\"user_id\":\n"
                           "\"vt-user-0001\", \"account\": \"user-0001\", \"coins\": \"500\", \"free_coins\": \"0\"}}}"},
    {"--new-player", "FILE", "the local server makes new accounts from FILE (content/sample/server/new-player*.json)"},
    {"--build", "ENV", "the build's server environment: DEV, QA, LIVE (the default), DEV_QA, AI_QA or LIVE_QA"},
    {"--screen", "WxH", "the screen's size (default: 2340x1080)"},
    {"--fps", "N", "frames per second, each frame stepping 1/N (default: 60)"},
    {"--pace", "real|fast", "frames back to back (fast, the default) or at the wall's pace (real, the default with --server)"},
    {"--presentation", "on|off", "off ends every look on the frame it starts (default: on)"},
    {"--clock-start", "ISO-8601", "the game's clock starts at this instant, with its zone (2026-12-16T04:58:30+09:00)"},
    {"--help", "", "print this message"},
};

// Matches the whole name exactly, so neither "--save=DIR" nor a shortened name is found. The
// result points into the constant table and is null for an unknown name.
const CommandLineOption* FindCommandLineOption(std::string_view name) {
    for (const CommandLineOption& option : kCOMMAND_LINE_OPTIONS)
        if (option.Name == name) return &option;
    return nullptr;
}

// The stand-ins' settings; a missing section keeps the stand-in's own defaults.
bool ApplyPlatformSettings(const std::string& text, std::string& error) {
    // No --platform file means no text, which is a valid run without settings.
    if (text.empty()) return true;
    const platform::JSONNode root = platform::JSONNode::Parse(text);
    if (!root.IsObject()) {
        error = "the platform settings are not a JSON object";
        return false;
    }
    // Sections are applied one after another and the first refusal ends the function, with the
    // section's own message in error. Sections applied before it stay applied; the caller gives up
    // the run in that case.
    if (root.HasKey("publisher") && !platform::VantrelSDK::ApplySettings(root["publisher"], &error)) return false;
    if (root.HasKey("device") && !platform::DeviceBridge::ApplySettings(root["device"], &error)) return false;
    if (root.HasKey("store") && !platform::StoreService::ApplySettings(root["store"], &error)) return false;
    if (root.HasKey("notifications") && !platform::LocalNotifications::ApplySettings(root["notifications"], &error)) return false;
    if (root.HasKey("cloud") && !platform::CloudBackend::ApplySettings(root["cloud"], &error)) return false;
    // This section and OnlineServices are taken only when they are objects; another JSON type is
    // passed over without an error.
    if (const platform::JSONNode manager = root["PlatformManager"]; manager.IsObject())
        PlatformManager::Instance()->SetTicketId(manager["Ticket"].Value());
    if (const platform::JSONNode services = root["OnlineServices"]; services.IsObject()) {
        using OS = platform::OnlineServices;
        // Starts from a fresh Settings, so the section replaces the earlier settings as a whole
        // rather than merging into them.
        OS::Settings settings;
        const std::string result = services["Result"].Value();
        // Only the exact words "Canceled" and "Faulted" choose those results; other text falls
        // through to Succeeded.
        settings.Result = result == "Canceled" ? OS::kRESULT::Canceled : result == "Faulted" ? OS::kRESULT::Faulted : OS::kRESULT::Succeeded;
        settings.DelayMilliseconds = services["DelayMilliseconds"].AsInt();
        settings.StartError = services["StartError"].Value();
        OS::SetSettings(settings);
    }
    return true;
}

// Running lasts until the sign-in callback first fires, and the closing summary prints it as "not
// yet".
enum class kSIGN_IN { Running, Done, Failed };

// One line per screen the registry gains or loses.
class ScreenLog {
public:
    // Compares the names registered now with those of the last call, so it has to run once per
    // frame: a screen that opens and closes between two calls leaves no line.
    void Update() {
        std::vector<std::string> now;
        // Without a registry the list stays empty, and the screens still remembered are logged as
        // destroyed.
        if (UIInstanceManager::HasInstance())
            for (SUI* screen : UIInstanceManager::Instance()->Registered())
                if (screen) now.push_back(screen->GetSceneObject()->Name());
        for (const auto& name : now)
            if (std::ranges::find(m_Open, name) == m_Open.end()) engine::Log::Info("screen created: " + name);
        for (const auto& name : m_Open)
            if (std::ranges::find(now, name) == now.end()) engine::Log::Info("screen destroyed: " + name);
        m_Open = std::move(now);
    }

private:
    // Holds copies of the names, not screen pointers, so a destroyed screen can still be named in
    // the log.
    std::vector<std::string> m_Open;
};

} // namespace

std::string ClientUsage() {
    std::string usage = "usage: brackwen [--server URL [--queue URL]]";
    for (const CommandLineOption& option : kCOMMAND_LINE_OPTIONS) {
        // These two already stand in the first line, where the nested brackets show that --queue
        // depends on --server.
        if (option.Name == "--server" || option.Name == "--queue") continue;
        usage += " [" + std::string(option.Name) + (option.Value.empty() ? "" : " " + std::string(option.Value)) + "]";
    }
    usage += "\nPlays a scenario headless, against a local server started in this process unless --server names one,\n"
             "and writes its pictures; the last line tells the frames played, the sign-in and the scenario's result.\n";
    for (const CommandLineOption& option : kCOMMAND_LINE_OPTIONS) {
        std::string head = "  " + std::string(option.Name) + (option.Value.empty() ? "" : " " + std::string(option.Value));
        // Meanings start at column 26. A 19-character head such as "  --screenshot FILE" gets 7
        // spaces, while a head of 26 or more would still get one space as separator.
        head.resize(std::max<size_t>(head.size() + 1, 26), ' ');
        std::string meaning(option.Meaning);
        // The search resumes just past the newline it handled; the inserted spaces hold no
        // newline, so each line break is indented once.
        for (size_t at = meaning.find('\n'); at != std::string::npos; at = meaning.find('\n', at + 1))
            meaning.insert(at + 1, std::string(26, ' '));
        usage += head + meaning + "\n";
    }
    return usage;
}

// Options may come in any order and a repeated one takes its last value. Rules that join several
// options, and the file reads, therefore wait until the loop has ended.
std::optional<ClientRunOptions> ParseClientArguments(const std::vector<std::string>& args, std::string* error) {
    ClientRunOptions options;
    std::string scenarioFile = std::string(BRACKWEN_SAMPLE_SCENARIO_DIR) + "/main_road.scn";
    std::string platformFile;
    // Stays empty until --pace is given, so that the default can be chosen once it is known
    // whether --server came too, before or after it.
    std::optional<kPACE> pace;
    // Converts to an empty result in each return below, and tolerates a caller that passes no
    // error string.
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const CommandLineOption* known = FindCommandLineOption(arg);
        if (!known) return fail("unknown option: " + arg);
        if (arg == "--help") {
            // Returns at once, so later arguments are not checked and no scenario file has to be
            // readable.
            options.Help = true;
            return options;
        }
        // This check keeps every args[++i] below in range. With "--save" as the last of 3
        // arguments, i is 2 and i + 1 reaches the size, so the run is refused. The next argument
        // is taken as the value even when it starts with dashes.
        if (!known->Value.empty() && i + 1 >= args.size()) return fail(arg + " takes a value: " + std::string(known->Value));
        if (arg == "--dump") options.DumpAtEnd = true;
        else if (arg == "--shot-paths") options.ShotPaths = true;
        else if (arg == "--server") options.ServerUrl = args[++i];
        else if (arg == "--queue") options.QueueUrl = args[++i];
        else if (arg == "--save") options.SaveFolder = args[++i];
        else if (arg == "--scenario") scenarioFile = args[++i];
        else if (arg == "--platform") platformFile = args[++i];
        else if (arg == "--screenshot") options.ScreenshotFile = args[++i];
        else if (arg == "--shots") options.ShotsFolder = args[++i];
        else if (arg == "--scene") options.Scene = args[++i];
        else if (arg == "--new-player") options.NewPlayerFile = args[++i];
        else if (arg == "--clock-start") {
            std::string why;
            options.ClockStart = platform::ParseIsoInstant(args[++i], &why);
            if (!options.ClockStart) return fail("--clock-start takes an ISO 8601 instant: " + why);
        }
        else if (arg == "--build") {
            const std::string& value = args[++i];
            bool known = false;
            // Goes through the enum's generated names, so the spelling must match an enumerator
            // exactly, capitals included.
            for (const auto& [environment, name] : BrackwenEnumNames(kBUILD_ENVIRONMENT{}))
                if (name == value) {
                    options.Build = environment;
                    known = true;
                }
            if (!known) return fail("--build takes DEV, QA, LIVE, DEV_QA, AI_QA or LIVE_QA: " + value);
        }
        else if (arg == "--presentation") {
            const std::string& value = args[++i];
            if (value != "on" && value != "off") return fail("--presentation takes on or off: " + value);
            options.Presentation = value == "on";
        }
        else if (arg == "--pace") {
            const std::string& value = args[++i];
            if (value != "real" && value != "fast") return fail("--pace takes real or fast: " + value);
            pace = value == "real" ? kPACE::Real : kPACE::Fast;
        }
        else if (arg == "--fps") {
            // The increment happens inside the call, so args[i] in the message is the refused
            // value.
            if (!ParsePositive(args[++i], options.FramesPerSecond)) return fail("not a frame rate: " + args[i]);
        } else if (arg == "--screen") {
            const std::string& size = args[++i];
            // Splits at the first x: "1920x1080" gives 1920 and 1080. In "1920x1080x2" the second
            // part is "1080x2", which ParsePositive refuses.
            const size_t x = size.find('x');
            if (x == std::string::npos || !ParsePositive(size.substr(0, x), options.ScreenWidth) ||
                !ParsePositive(size.substr(x + 1), options.ScreenHeight))
                return fail("not a screen size WIDTHxHEIGHT: " + size);
        } else return fail("unknown option: " + arg);
    }
    if (!options.QueueUrl.empty() && options.ServerUrl.empty()) return fail("--queue goes with --server");
    if (!options.NewPlayerFile.empty() && !options.ServerUrl.empty()) return fail("--new-player goes with the local server, not --server");
    // An explicit --pace wins over the default, even against an outside server.
    options.Pace = pace.value_or(options.ServerUrl.empty() ? kPACE::Fast : kPACE::Real);
    // Read last, so a mistake in the options is reported before an unreadable file. The default
    // scenario goes through the same read and fails the same way.
    if (!ReadFile(scenarioFile, options.ScenarioText)) return fail("the scenario cannot be read: " + scenarioFile);
    options.ScenarioName = scenarioFile;
    if (!platformFile.empty() && !ReadFile(platformFile, options.PlatformSettingsText))
        return fail("the platform settings cannot be read: " + platformFile);
    return options;
}

// Expects ServerUrl to be filled in already, by the caller when the server is local. The guard
// objects below restore process-wide settings on every return, early ones included.
int RunClient(const ClientRunOptions& options, std::ostream& out) {
    WireGame();
    // The build constant is the run's; the next run in the same process starts from its own.
    struct BuildOfTheRun {
        // Taken before SetServer below changes the build; declared after that call, the guard
        // would put back the run's own value.
        kBUILD_ENVIRONMENT Before = Constants::kBUILD_TYPE;
        ~BuildOfTheRun() { BuildManageTool::SetServer(Before); }
    } buildOfTheRun;
    BuildManageTool::SetServer(options.Build);
    // The queue's channel keeps the server's clock for this run only.
    struct ChannelClockOfTheRun {
        ~ChannelClockOfTheRun() { QueuePopup::SetChannelClock(engine::kCLOCK::Wall); }
    } channelClockOfTheRun;
    QueuePopup::SetChannelClock(options.ServerOnGameClock ? engine::kCLOCK::Game : engine::kCLOCK::Wall);
    std::string error;
    // Parsed before the engine is reset and before a save folder is made, so a malformed scenario
    // leaves neither touched.
    const std::optional<Scenario> scenario = Scenario::Parse(options.ScenarioText, &error);
    if (!scenario) {
        out << options.ScenarioName << ": " << error << "\n";
        return 1;
    }

    engine::Engine::Reset();
    // The lobby's arrival queue outlives the scene: events an earlier run in this
    // process left waiting hold that run's table rows and must not start here.
    LobbyEventQueue::Instance()->Dispose();
    engine::Presentation::SetEnabled(options.Presentation);
    // The layout check and the pictures measure texts as they are drawn; the
    // next run in the same process starts from the fonts' own metrics again.
    engine::WireframeRenderer::MeasureTextWithDrawingFonts(true);
    struct FixedMetricsAfterwards {
        ~FixedMetricsAfterwards() { engine::WireframeRenderer::MeasureTextWithDrawingFonts(false); }
    } fixedMetricsAfterwards;
    engine::Screen::SetResolution(options.ScreenWidth, options.ScreenHeight);
    // Length of a frame in seconds, about 0.0167 at 60 frames per second. The engine step, the
    // game's clock and the scenario runner share this value, which keeps their times in line.
    const double frame = 1.0 / options.FramesPerSecond;
    engine::Application::SetTargetFrameRate(options.FramesPerSecond);

    std::filesystem::path save = options.SaveFolder;
    std::error_code ec;
    if (save.empty()) {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and
        // afterwards the same string names the new folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "brackwen-save-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            out << "brackwen: no save folder could be made\n";
            return 2;
        }
        save = pattern;
    }
    std::filesystem::create_directories(save, ec);
    // The folder is opened before the packs are booted, because the pack cache lives in it.
    OpenSaveFolder(save.string());

    // The packet log writes bodies; the runner logs one line per request instead.
    CloudFunctionLogger::SetEnabled(false);
    // Reset before the sample account and the platform settings are applied further down; a reset
    // after them could discard what they set.
    platform::VantrelSDK::Reset();
    platform::DeviceBridge::Reset();
    // Packs arrive through the pack check, into the pack cache in the save folder.
    BootSampleResources(BRACKWEN_SAMPLE_RESOURCES_DIR);
    RegisterAppTemplates();
    UIBundleLoader::RegisterTemplates();
    RegisterBattleTemplates();
    RegisterAppScenes();
    // The battle's InGame scene, with the battle's objects, in place of the app's bare one.
    RegisterBattleScene();
    RegisterWidgetGallery();
    // The name can be checked only after the registrations above.
    if (!options.Scene.empty() && !engine::SceneManager::IsRegistered(options.Scene)) {
        out << "brackwen: no scene named " << options.Scene << "\n";
        return 2;
    }

    const std::string& origin = options.ServerUrl;
    using CF = CloudFunctionsAPI;
    // The addresses are stored per build environment, so these calls must follow SetServer above,
    // or they would be filed under another build than the one the run uses.
    if (!CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::Game, origin) ||
        !CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::Login, origin)) {
        out << "brackwen: " << origin << " is not an HTTPS origin (plain HTTP only on loopback)\n";
        return 2;
    }
    // The queue's address is optional; when it is empty no override is made.
    if (!options.QueueUrl.empty() && !CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::LoginWaiting, options.QueueUrl)) {
        out << "brackwen: " << options.QueueUrl << " is not an HTTPS origin (plain HTTP only on loopback)\n";
        return 2;
    }
    // Certificates are always verified; the local server's plain HTTP is allowed on loopback only.
    auto transport = std::make_shared<RequestLogTransport>(platform::CreateCurlTransport({"", options.LocalServer}));
    // NetworkManager and this function share the transport: the frame callback below reads it to
    // see which requests are still out.
    NetworkManager::SetTransport(transport);
    UIBundleLoader::SetAssetBundleURL(origin + "/content");
    if (options.LocalServer) {
        engine::Log::Info("local server at " + origin);
        // The publisher SDK stand-in signs in the local server's sample account.
        UseSamplePublisherAccount();
    }
    // Comes after the sample account, so a publisher section in the settings is applied on top of
    // it.
    if (!ApplyPlatformSettings(options.PlatformSettingsText, error)) {
        out << "brackwen: " << error << "\n";
        return 2;
    }

    // Added before LoadScene, so that the first scene's load can be logged as well.
    engine::SceneManager::SceneLoaded().Add([](engine::Scene* s, engine::kLOAD_SCENE_MODE) { engine::Log::Info("scene loaded: " + s->Name()); });
    // Every run is a start of the client: the title scene plays the whole title
    // road, and no atlas (nor atlas path) of an earlier run stands in for this run's.
    ResourcesLoad::Clear();
    ResourcesPaths::Reload();
    Initializer::Instance()->ResetForNewRun();
    engine::SceneManager::LoadScene(options.Scene.empty() ? std::string(EnumToString(kSCENE::Title)) : options.Scene);
    // The title scene's start-up made the platform; its first sign-in result is reported at the end.
    auto signIn = std::make_shared<kSIGN_IN>(kSIGN_IN::Running);
    // The callback owns a share of the result, so it may outlive this function without writing to
    // a dead local.
    PlatformManager::Instance()->AddSignInCallback([signIn](bool isSuccess) {
        if (!isSuccess) {
            engine::Log::Warning("sign-in failed");
            *signIn = kSIGN_IN::Failed;
            return;
        }
        // The user data or its userInfo may be null here, and the log then shows "?" for the id.
        const auto& user = DataManager::Instance()->UserData();
        engine::Log::Info("signed in as " + (user && user->userInfo ? user->userInfo->userId : std::string("?")));
        *signIn = kSIGN_IN::Done;
    });

    ScreenLog screens;
    // The game's clock runs from the chosen start, else from now (or on from an earlier run's end),
    // and moves one frame per step; the in-process server reads its time from it.
    engine::GameClock::Start(options.ClockStart.value_or(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
    // A steady clock paces the frames, so a change of the system's time neither stalls nor rushes
    // them.
    auto next = std::chrono::steady_clock::now();
    // The cast drops the fraction of a tick: at 60 frames per second with nanosecond ticks a step
    // is 16666666.
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frame));
    // Captures locals by reference, which holds because runner.Run finishes before they go out of
    // scope. The screens are logged after the engine's step, so a frame's changes appear in that
    // same frame.
    auto stepFrame = [&] {
        engine::Engine::Step(static_cast<float>(frame));
        engine::GameClock::Advance(frame);
        screens.Update();
        // Fast frames do not sleep for the frame's time; they wait only while an outside answer is
        // due.
        if (options.Pace == kPACE::Fast) return HoldFrameForOutsideAnswers(*transport);
        // Paced only so that sockets and requests answer; a late frame is not made up.
        next += step;
        const auto now = std::chrono::steady_clock::now();
        // If a frame due at 100 ms ends at 130 ms, next becomes 130 and the following frame is due
        // near 147. Without this, the frames after a stall would run back to back until they had
        // caught up.
        if (next < now) next = now;
        else std::this_thread::sleep_until(next);
    };
    ScenarioRunner runner(stepFrame, frame, out);
    runner.SetShotsFolder(options.ShotsFolder.empty() ? (save / "shots").string() : options.ShotsFolder);
    runner.SetShowPaths(options.ShotPaths);
    int code = runner.Run(*scenario);
    // The dump and the picture are taken before Engine::Quit, while the scene is still there to
    // show.
    if (options.DumpAtEnd) out << engine::UIDump::Dump();
    if (!options.ScreenshotFile.empty()) {
        std::string pictureError;
        // A failed picture is only reported; it leaves the exit code as it is.
        if (ScenarioRunner::TakePicture(options.ScreenshotFile, &pictureError, options.ShotPaths)) out << "brackwen: picture " << options.ScreenshotFile << "\n";
        else out << "brackwen: no picture: " << pictureError << "\n";
    }
    // Here code is still the scenario's own result. The game's quit code replaces it only
    // afterwards, so the line can say "passed" while the process returns another code.
    out << "brackwen: " << engine::Time::FrameCount() << " frames, signed in "
        << (*signIn == kSIGN_IN::Done ? "yes" : *signIn == kSIGN_IN::Failed ? "no" : "not yet") << ", scenario "
        << (code == 0 ? "passed" : "failed") << "\n";
    if (engine::Application::QuitRequested()) code = engine::Application::QuitExitCode();
    engine::Engine::Quit();
    // Drops NetworkManager's share after the engine has quit, so the next run in this process does
    // not start with this run's transport.
    NetworkManager::SetTransport(nullptr);
    return code;
}
