/*
 * Checks the chapter maps, which are JSON files of nodes, links and backgrounds read from the
 * scripts pack. One fixture boots the sample content and verifies that each chapter's map is a
 * complete, connected road over that chapter's stage groups. The other installs small handmade
 * packs to pin down parsing, writing back and failure. A missing map is silent while a malformed
 * one logs an error, and both give an empty optional.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/data/tables/TableFixture.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/data/tables/StageJsonData.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

using Brackwen::StageNodeTool::StageBackgroundData;
using Brackwen::StageNodeTool::StageJsonData;
using Brackwen::StageNodeTool::StageNodeData;

constexpr const char* kMAP_FOLDER = "Scripts/StageNodePlace/";

class StageMapTest : public TablesTest {};

// Runs against the sample pack instead of handmade rows. A fatal failure in SetUp makes gtest skip
// the test body, so a failed boot does not go on to produce misleading map errors.
class SampleStageMapTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
    }
    void TearDown() override {
        // Points the resources back at the fixture's own root before the base class tears down, so
        // the sample folder does not stay in use.
        UseResources(Root());
        TablesTest::TearDown();
    }
};

TEST_F(SampleStageMapTest, EveryChapterMapLoadsAndWalksItsOwnStageGroups) {
    const std::vector<const ChapterGroupData*> chapters = Tables().GetChapterGroupDatas();
    // Without this an empty table would skip the loop and pass with nothing checked.
    ASSERT_FALSE(chapters.empty());
    for (const ChapterGroupData* chapter : chapters) {
        SCOPED_TRACE(chapter->StageNode);
        // Created anew for each chapter and before the load, so the count below covers this map
        // alone.
        engine::LogCapture log;
        std::optional<StageJsonData> map = chapter->StageNodeJson();
        ASSERT_TRUE(map.has_value());
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
        ASSERT_FALSE(map->Node.empty());
        ASSERT_FALSE(map->Background.empty());
        for (size_t i = 0; i < map->Background.size(); ++i) {
            // Backgrounds must be listed in drawing order with no gaps: the entry at position 0
            // has Order 0, the next has 1, and so on.
            EXPECT_EQ(map->Background[i].Order, static_cast<int>(i));
            EXPECT_FALSE(map->Background[i].Path.empty());
            EXPECT_FALSE(map->Background[i].AssetBundle.empty());
        }

        // onMap collects the nodes that exist and followers the targets of links. Comparing the
        // two finds links that lead nowhere and, further down, the start node.
        std::set<int> onMap;
        std::set<int> followers;
        for (const StageNodeData& node : map->Node) {
            // The second member of the insert result is false when the index was already there,
            // which exposes a repeated node.
            EXPECT_TRUE(onMap.insert(node.StageIndex).second) << "node " << node.StageIndex << " twice";
            EXPECT_NE(Tables().GetStageGroupData(chapter->StageMainGroup, node.StageIndex), nullptr)
                << "node " << node.StageIndex << " is not a group of chapter " << chapter->StageMainGroup;
            followers.insert(node.NextStageIndex.begin(), node.NextStageIndex.end());
        }
        for (int next : followers) EXPECT_TRUE(onMap.count(next)) << "link to " << next << " leads off the map";
        std::set<int> groups;
        for (const StageChapterGroupData* group : Tables().GetStageGroupDatas(chapter->StageMainGroup))
            groups.insert(group->Index);
        // The lookup above showed that each node has a group; comparing the sets also catches a
        // group that has no node.
        EXPECT_EQ(onMap, groups) << "every stage group of the chapter has its node";

        // One start node, and a walk from it along every link (a side story
        // branches off the main road) reaches every node once.
        std::vector<int> starts;
        // A start is a node no link points to. Two separate roads would give two starts, and a
        // road closed into a ring would give none.
        for (const StageNodeData& node : map->Node)
            if (!followers.count(node.StageIndex)) starts.push_back(node.StageIndex);
        ASSERT_EQ(starts.size(), 1u);
        std::set<int> walked;
        std::vector<int> pending = {starts.front()};
        // Walks depth first with pending as a stack. Each link pushes its target, so a node with
        // two incoming links is popped twice and fails the insert check.
        while (!pending.empty()) {
            const int current = pending.back();
            pending.pop_back();
            EXPECT_TRUE(walked.insert(current).second) << "node " << current << " reached twice";
            auto node = std::find_if(map->Node.begin(), map->Node.end(),
                                     [&](const StageNodeData& n) { return n.StageIndex == current; });
            ASSERT_NE(node, map->Node.end());
            for (int next : node->NextStageIndex) {
                auto after = std::find_if(map->Node.begin(), map->Node.end(), [&](const StageNodeData& n) { return n.StageIndex == next; });
                ASSERT_NE(after, map->Node.end());
                // Strictly greater: two linked nodes at the same X fail as well.
                EXPECT_GT(after->AnchoredPosition.X, node->AnchoredPosition.X) << "the map runs to the right";
                pending.push_back(next);
            }
        }
        // Catches nodes the walk never reached, such as a detached ring, which the count of starts
        // cannot reveal because none of its nodes is a start.
        EXPECT_EQ(walked, onMap);
    }
}

TEST_F(StageMapTest, ReadsTheEditorsFileKeepingLinkOrderAndDroppingRepeats) {
    // Node 7 links to 9, 8 and 9 again. Node 9 has no link list at all, and node 8 is not in the
    // file, which the reader accepts.
    InstallScriptsPack({{std::string(kMAP_FOLDER) + "Map_A", R"({
        "Background": [{"Order": 0, "Path": "Backgrounds/UI/A.png", "AssetBundle": "Backgrounds"}],
        "Node": [{"StageIndex": 7, "NextStageIndex": [9, 8, 9], "AnchoredPosition": {"X": 12.5, "Y": -3}},
                 {"StageIndex": 9, "AnchoredPosition": {"X": 40, "Y": 0}}]})"}});
    std::optional<StageJsonData> map = ResourcesLoad::GetStageJsonData("Map_A");
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->Background.size(), 1u);
    EXPECT_EQ(map->Background[0].Path, "Backgrounds/UI/A.png");
    EXPECT_EQ(map->Background[0].AssetBundle, "Backgrounds");
    ASSERT_EQ(map->Node.size(), 2u);
    // The repeated 9 is dropped and the first one keeps its place. The result is 9, 8 and not 8,
    // 9, so the links are neither sorted nor kept raw.
    EXPECT_EQ(std::vector<int>(map->Node[0].NextStageIndex.begin(), map->Node[0].NextStageIndex.end()),
              (std::vector<int>{9, 8}));
    EXPECT_EQ(map->Node[0].AnchoredPosition.ToVector2(), engine::Vector2(12.5f, -3.0f));
    // A missing link list reads as empty rather than as an error.
    EXPECT_TRUE(map->Node[1].NextStageIndex.empty());

    // Written back, the file reads as the same map.
    StageJsonData again;
    // Goes through text and back, so writer and reader must agree on key names as well as on link
    // order and positions.
    ASSERT_TRUE(platform::FromJSONText(platform::ToJSONText(*map), again));
    ASSERT_EQ(again.Node.size(), 2u);
    EXPECT_EQ(again.Node[0].NextStageIndex, map->Node[0].NextStageIndex);
    EXPECT_EQ(again.Node[0].AnchoredPosition.ToVector2(), map->Node[0].AnchoredPosition.ToVector2());

    const StageBackgroundData made(2, "Backgrounds/UI/B.png");
    EXPECT_EQ(made.Order, 2);
    EXPECT_EQ(made.Path, "Backgrounds/UI/B.png");
    EXPECT_EQ(StageNodeData::Vec2Data(engine::Vector2(-1.25f, 8.0f)).ToVector2(), engine::Vector2(-1.25f, 8.0f));
}

TEST_F(StageMapTest, MissingMapGivesNothingQuietly) {
    // Map_A is installed so that asking for Map_B tests a missing file in a loaded pack, not a
    // missing pack.
    InstallScriptsPack({{std::string(kMAP_FOLDER) + "Map_A", R"({"Node": []})"}});
    engine::LogCapture log;
    EXPECT_FALSE(ResourcesLoad::GetStageJsonData("Map_B").has_value());
    // The row's StageNode is left unset, so there is no map name to look for.
    ChapterGroupData unnamed;
    EXPECT_FALSE(unnamed.StageNodeJson().has_value());
    // Has to come last: from here on even Map_A, which was installed, cannot be found.
    BundleManager::Instance()->ClearLoadedBundles();
    EXPECT_FALSE(ResourcesLoad::GetStageJsonData("Map_A").has_value()) << "no scripts pack";
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 0);
}

TEST_F(StageMapTest, MalformedMapGivesAnErrorAndNothing) {
    // The first text fails to parse. The others are valid JSON with a wrong type at some depth,
    // and one bad value rejects the whole map instead of leaving it half filled.
    const std::vector<std::string> texts = {
        R"({"Node": [{"StageIndex": 1,)",                              // cut short
        R"([{"StageIndex": 1}])",                                       // not an object
        R"({"Node": {"StageIndex": 1}})",                               // nodes not a list
        R"({"Node": [{"StageIndex": 1, "NextStageIndex": 2}]})",        // links not a list
        R"({"Node": [{"StageIndex": 1, "NextStageIndex": ["next"]}]})", // link not a number
        R"({"Node": [{"StageIndex": 1, "AnchoredPosition": {"X": "far"}}]})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        InstallScriptsPack({{std::string(kMAP_FOLDER) + "Broken", text}});
        engine::LogCapture log;
        EXPECT_FALSE(ResourcesLoad::GetStageJsonData("Broken").has_value());
        // Exactly one message, naming the full path with its extension, so a content author can
        // find the broken file.
        EXPECT_EQ(log.CountContaining("Scripts/StageNodePlace/Broken.json"), 1);
    }
}

TEST_F(StageMapTest, ChapterRowFindsItsMapAndLabelsItForTheEditor) {
    InstallScriptsPack({{std::string(kMAP_FOLDER) + "Chapter_07", R"({"Node": [{"StageIndex": 701}]})"}});
    ChapterGroupData chapter;
    // The row stores the bare file name; folder and extension are added by the lookup.
    chapter.StageNode = "Chapter_07";
    chapter.StageMainGroup = 12;
    std::optional<StageJsonData> map = chapter.StageNodeJson();
    ASSERT_TRUE(map.has_value());
    ASSERT_EQ(map->Node.size(), 1u);
    EXPECT_EQ(map->Node[0].StageIndex, 701);
    EXPECT_EQ(chapter.EditorStringOfNode(), "<color=#8F8F8F>StageNode</color> Chapter_07");
    EXPECT_EQ(chapter.EditorStringOfMainGroup(), "<color=#8F8F8F>StageMainGroup</color> 12");
}

} // namespace
