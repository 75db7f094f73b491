// bstagemap: the stage-map editor, headless. Boots the engine on the sample
// tables, opens the editor's scene over a folder of stage-map documents and
// plays a scenario in it (the client's scenario lines: click, drag, key-down,
// type, shot ...).
//   bstagemap [--maps DIR] [--scenario FILE] [--shots DIR] [--screen WxH]
// Without --maps the documents are a fresh copy of the sample's stage maps, so
// that saving never writes into the sample content.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/runner/GameWiring.h"
#include "client/runner/ScenarioRunner.h"
#include "client/stage/StageTemplates.h"
#include "client/tools/StageNodeEditorScene.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/wireframe/WireframeRenderer.h"

namespace {
namespace fs = std::filesystem;

struct Options {
    std::string Maps;
    std::string ScenarioFile = std::string(BRACKWEN_SAMPLE_SCENARIO_DIR) + "/stage_map_editor.scn";
    std::string Shots;
    int Width = 2340;
    int Height = 1080;
};

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (...) {
        return false;
    }
    return width > 0 && height > 0;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = "unknown option or missing value: " + arg;
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (arg == "--maps") options.Maps = value;
        else if (arg == "--scenario") options.ScenarioFile = value;
        else if (arg == "--shots") options.Shots = value;
        else if (arg == "--screen") {
            if (!ParseSize(value, options.Width, options.Height)) {
                error = "not a screen size WIDTHxHEIGHT: " + value;
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

std::string MakeTemporaryFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<Options> options = Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bstagemap: %s\nusage: bstagemap [--maps DIR] [--scenario FILE] [--shots DIR] [--screen WxH]\n", error.c_str());
        return 2;
    }
    std::ifstream in(options->ScenarioFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "bstagemap: the scenario cannot be read: %s\n", options->ScenarioFile.c_str());
        return 2;
    }
    const std::optional<Scenario> scenario = Scenario::Parse(text.str(), &error);
    if (!scenario) {
        std::fprintf(stderr, "%s: %s\n", options->ScenarioFile.c_str(), error.c_str());
        return 2;
    }

    const std::string save = MakeTemporaryFolder("bstagemap-save");
    if (save.empty()) {
        std::fprintf(stderr, "bstagemap: no working folder could be made\n");
        return 2;
    }
    std::string maps = options->Maps;
    if (maps.empty()) {
        maps = (fs::path(save) / "StageNodePlace").string();
        std::error_code ec;
        fs::copy(fs::path(BRACKWEN_SAMPLE_CONTENT_DIR) / "packs/scripts/Scripts/StageNodePlace", maps, fs::copy_options::recursive, ec);
        if (ec) {
            std::fprintf(stderr, "bstagemap: the sample stage maps cannot be copied: %s\n", ec.message().c_str());
            return 2;
        }
    } else if (!fs::is_directory(maps)) {
        std::fprintf(stderr, "bstagemap: no folder %s\n", maps.c_str());
        return 2;
    }

    WireGame();
    engine::Engine::Reset();
    engine::WireframeRenderer::MeasureTextWithDrawingFonts(true);
    engine::Screen::SetResolution(options->Width, options->Height);
    constexpr int kFRAMES_PER_SECOND = 60;
    engine::Application::SetTargetFrameRate(kFRAMES_PER_SECOND);
    OpenSaveFolder(save);
    if (BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR) < 1) {
        std::fprintf(stderr, "bstagemap: no sample pack opened from %s\n", BRACKWEN_SAMPLE_PACK_DIR);
        return 2;
    }
    RegisterStageHubTemplates();
    SetStageNodeEditorFolder(maps);
    RegisterStageNodeEditorScene();
    engine::SceneManager::LoadScene(stagemapeditor::kSCENE_NAME);
    std::cout << "bstagemap: stage maps in " << maps << "\n";

    const double frame = 1.0 / kFRAMES_PER_SECOND;
    ScenarioRunner runner([frame] { engine::Engine::Step(static_cast<float>(frame)); }, frame, std::cout);
    runner.SetShotsFolder(options->Shots.empty() ? (fs::path(save) / "shots").string() : options->Shots);
    const int code = runner.Run(*scenario);
    std::cout << "bstagemap: " << engine::Time::FrameCount() << " frames, scenario " << (code == 0 ? "passed" : "failed") << "\n";
    engine::Engine::Quit();
    engine::WireframeRenderer::MeasureTextWithDrawingFonts(false);
    return code;
}
