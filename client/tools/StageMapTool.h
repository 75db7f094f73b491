#pragma once
#include <iosfwd>
#include <string>

// The headless stage-map editor as tools/bstagemap runs it: the engine on the
// sample tables, the editor's scene over a folder of documents, a scenario
// played in it.
struct StageMapToolOptions {
    // The documents' folder; empty: a fresh copy of the sample's stage maps in
    // a working folder, so that saving never writes into the sample content.
    std::string Maps;
    std::string ScenarioText;
    std::string ScenarioName;
    // Where `shot` lines write; empty: "shots" in the working folder.
    std::string Shots;
    // Pictures write each object's path beside it.
    bool ShotPaths = false;
    int Width = 2340;
    int Height = 1080;
};

// The scenario's exit code (0 passed, 1 failed), 2 when the run could not start.
int RunStageMapTool(const StageMapToolOptions& options, std::ostream& out);
