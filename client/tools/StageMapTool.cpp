/*
 * Plays a scenario against the stage map editor and reports whether it passed. The scenario and
 * the folders are checked first; then the engine, the sample content and the editor's scene are
 * set up in that order, and the runner steps the engine at a fixed rate. A temporary working
 * folder takes the save data and, where the options name no other place, the maps and the
 * pictures.
 */
#include "client/tools/StageMapTool.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "client/app/SampleBoot.h"
#include "client/runner/GameWiring.h"
#include "client/runner/ScenarioRunner.h"
#include "client/stage/StageTemplates.h"
#include "client/tools/StageNodeEditorScene.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/wireframe/WireframeRenderer.h"

namespace {
namespace fs = std::filesystem;

std::string MakeTemporaryFolder(const char* prefix) {
    // mkdtemp writes the chosen name over the six X in place, so the pattern is a mutable string
    // and is itself the result. An empty string reports failure.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}
} // namespace

int RunStageMapTool(const StageMapToolOptions& options, std::ostream& out) {
    std::string error;
    // Parsed before any folder is made, so a scenario that does not parse leaves nothing on disk.
    const std::optional<Scenario> scenario = Scenario::Parse(options.ScenarioText, &error);
    if (!scenario) {
        out << options.ScenarioName << ": " << error << "\n";
        return 2;
    }
    if (!options.Maps.empty() && !fs::is_directory(options.Maps)) {
        out << "bstagemap: no folder " << options.Maps << "\n";
        return 2;
    }
    const std::string work = MakeTemporaryFolder("bstagemap");
    if (work.empty()) {
        out << "bstagemap: no working folder could be made\n";
        return 2;
    }
    std::string maps = options.Maps;
    if (maps.empty()) {
        maps = (fs::path(work) / "StageNodePlace").string();
        std::error_code ec;
        fs::copy(fs::path(BRACKWEN_SAMPLE_RESOURCES_DIR) / "../packs/scripts/Scripts/StageNodePlace", maps, fs::copy_options::recursive, ec);
        if (ec) {
            out << "bstagemap: the sample stage maps cannot be copied: " << ec.message() << "\n";
            // The message is printed before this call, because remove_all overwrites ec.
            fs::remove_all(work, ec);
            return 2;
        }
    }

    WireGame();
    engine::Engine::Reset();
    engine::WireframeRenderer::MeasureTextWithDrawingFonts(true);
    // The destructor puts the fixed text metrics back on the early return below as well as at the
    // normal end.
    struct FixedMetricsAfterwards {
        ~FixedMetricsAfterwards() { engine::WireframeRenderer::MeasureTextWithDrawingFonts(false); }
    } fixedMetricsAfterwards;
    engine::Screen::SetResolution(options.Width, options.Height);
    constexpr int kFRAMES_PER_SECOND = 60;
    engine::Application::SetTargetFrameRate(kFRAMES_PER_SECOND);
    OpenSaveFolder(work);
    if (BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR) < 1) {
        out << "bstagemap: no sample pack opened from " << BRACKWEN_SAMPLE_PACK_DIR << "\n";
        return 2;
    }
    RegisterStageHubTemplates();
    // Set before the scene loads, since the editor reads the list of document names as it awakes.
    SetStageNodeEditorFolder(maps);
    RegisterStageNodeEditorScene();
    engine::SceneManager::LoadScene(stagemapeditor::kSCENE_NAME);
    out << "bstagemap: stage maps in " << maps << "\n";

    const double frame = 1.0 / kFRAMES_PER_SECOND;
    // The engine's step and the runner get the same frame length, 1/60 of a second, however long a
    // frame really takes to compute.
    ScenarioRunner runner([frame] { engine::Engine::Step(static_cast<float>(frame)); }, frame, out);
    runner.SetShotsFolder(options.Shots.empty() ? (fs::path(work) / "shots").string() : options.Shots);
    runner.SetShowPaths(options.ShotPaths);
    const int code = runner.Run(*scenario);
    out << "bstagemap: " << engine::Time::FrameCount() << " frames, scenario " << (code == 0 ? "passed" : "failed") << "\n";
    engine::Engine::Quit();
    // The working folder stays while it holds what the run made: the maps' copy or the pictures.
    if (!options.Maps.empty() && !options.Shots.empty()) {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    return code;
}
