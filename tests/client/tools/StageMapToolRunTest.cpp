/*
 * Runs the stage map tool inside the test process, feeding it scenario text and a temporary copy
 * of the sample's chapter files. The fixture builds the folder, Run fills in the options and
 * collects the tool's output, and the tests judge the return code, the screenshots and the saved
 * JSON. A result of 0 means the scenario passed, 1 that a check in it failed and 2 that the tool
 * did not start.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "client/data/tables/StageJsonData.h"
#include "client/tools/StageMapTool.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "platform/RecordMapping.h"

namespace {
namespace fs = std::filesystem;
using Brackwen::StageNodeTool::StageJsonData;
using Brackwen::StageNodeTool::StageNodeData;

// Reads in binary mode so that two files can be compared byte for byte. A missing file yields
// empty text rather than an error, so callers that depend on the content check for that.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample's editor scenario through the tool, over a copy of the sample's stage maps.
class StageMapToolRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Work = fs::temp_directory_path() / ("brackwen-stage-map-tool-" + std::to_string(::getpid()));
        fs::remove_all(m_Work);
        fs::create_directories(m_Work);
        // The tool saves into this copy, which leaves the sample's own files as they are. Without
        // the recursive option, files directly in the folder are copied but not the contents of
        // subfolders.
        fs::copy(fs::path(BRACKWEN_SAMPLE_RESOURCES_DIR) / "../packs/scripts/Scripts/StageNodePlace", m_Work / "maps");
    }
    void TearDown() override {
        engine::Engine::Reset();
        fs::remove_all(m_Work);
    }
    // Output from several runs in one test collects in m_Out, so a text search there covers all of
    // them.
    int Run(const std::string& scenario) {
        StageMapToolOptions options;
        options.Maps = (m_Work / "maps").string();
        options.Shots = (m_Work / "shots").string();
        options.ScenarioText = scenario;
        options.ScenarioName = "stage_map_editor.scn";
        return RunStageMapTool(options, m_Out);
    }
    fs::path m_Work;
    std::ostringstream m_Out;
};

TEST_F(StageMapToolRunTest, TheEditorScenarioMovesDeletesPlacesAndSavesChapterOne) {
    const std::string scenario = ReadText(fs::path(BRACKWEN_SAMPLE_SCENARIO_DIR) / "stage_map_editor.scn");
    ASSERT_FALSE(scenario.empty());
    ASSERT_EQ(Run(scenario), 0) << m_Out.str();
    for (const char* shot : {"editor-loaded", "editor-menu", "editor-placed", "editor-save", "editor-reopened"})
        EXPECT_TRUE(fs::exists(m_Work / "shots" / (std::string(shot) + ".png"))) << shot;

    StageJsonData saved;
    std::string error;
    ASSERT_TRUE(platform::FromJSONText(ReadText(m_Work / "maps" / "Chapter_01.json"), saved, &error)) << error;
    // Keyed by stage index, with links as sets, so the order of nodes and links in the file does
    // not matter.
    std::map<int, std::set<int>> links;
    std::map<int, engine::Vector2> places;
    for (const StageNodeData& node : saved.Node) {
        links[node.StageIndex] = {node.NextStageIndex.begin(), node.NextStageIndex.end()};
        places[node.StageIndex] = node.AnchoredPosition.ToVector2();
    }
    // Must come before the lookups below, because operator[] adds an entry for an index that is
    // missing.
    ASSERT_EQ(links.size(), 6u);
    // Stage 103 stood between 102 and {104, 106}. Deleting it passes those two links to 102;
    // placed again, it is linked from 106.
    EXPECT_EQ(links[102], (std::set<int>{104, 106})) << "the deleted stage's successors went to its predecessor";
    EXPECT_EQ(links[106], (std::set<int>{103})) << "the placed stage hangs from the last node";
    // Where the pointer put it: screen (1700, 450) on the opening view.
    EXPECT_NEAR(places[103].x, 1241.67f, 0.01f);
    EXPECT_NEAR(places[103].y, -75.0f, 0.01f);
    EXPECT_EQ(places[104], engine::Vector2(1200, 80)) << "the others stay";
    EXPECT_EQ(saved.Background.size(), 2u);
    // A leftover temporary file would mean the save did not complete its replacement of the
    // chapter.
    EXPECT_FALSE(fs::exists(m_Work / "maps" / "Chapter_01.json.tmp"));
    // Chapter 2's document is untouched.
    EXPECT_EQ(ReadText(m_Work / "maps" / "Chapter_02.json"),
              ReadText(fs::path(BRACKWEN_SAMPLE_RESOURCES_DIR) / "../packs/scripts/Scripts/StageNodePlace/Chapter_02.json"));
}

TEST_F(StageMapToolRunTest, AFailedCheckFailsTheRunAndAMissingFolderDoesNotStart) {
    // The chapter has six nodes, so expecting "7" fails on purpose.
    EXPECT_EQ(Run("wait 0.1\nexpect-text UICanvas/StageNodeEditor/ToolBar/NodeCount \"7\"\n"), 1);
    StageMapToolOptions options;
    options.Maps = (m_Work / "nowhere").string();
    options.ScenarioText = "wait 0.1\n";
    EXPECT_EQ(RunStageMapTool(options, m_Out), 2);
    EXPECT_NE(m_Out.str().find("no folder"), std::string::npos);
}

} // namespace
