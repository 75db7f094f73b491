// bstagemap: the stage-map editor, headless. Boots the engine on the sample
// tables, opens the editor's scene over a folder of stage-map documents and
// plays a scenario in it (the client's scenario lines: click, point, drag,
// key-down, type, shot ...).
//   bstagemap [--maps DIR] [--scenario FILE] [--shots DIR] [--shot-paths] [--screen WxH]
// Without --maps the documents are a fresh copy of the sample's stage maps.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "client/tools/StageMapTool.h"
#include "engine/core/BuildPaths.h"

namespace {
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

int Usage(const std::string& why) {
    std::fprintf(stderr, "bstagemap: %s\nusage: bstagemap [--maps DIR] [--scenario FILE] [--shots DIR] [--shot-paths] [--screen WxH]\n", why.c_str());
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    StageMapToolOptions options;
    std::string scenarioFile = std::string(BRACKWEN_SAMPLE_SCENARIO_DIR) + "/stage_map_editor.scn";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--shot-paths") {
            options.ShotPaths = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("unknown option or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--maps") options.Maps = value;
        else if (arg == "--scenario") scenarioFile = value;
        else if (arg == "--shots") options.Shots = value;
        else if (arg == "--screen") {
            if (!ParseSize(value, options.Width, options.Height)) return Usage("not a screen size WIDTHxHEIGHT: " + value);
        } else return Usage("unknown option: " + arg);
    }
    std::ifstream in(scenarioFile, std::ios::binary);
    if (!in.is_open()) return Usage("the scenario cannot be read: " + scenarioFile);
    std::stringstream text;
    text << in.rdbuf();
    options.ScenarioText = text.str();
    options.ScenarioName = scenarioFile;
    return RunStageMapTool(options, std::cout);
}
