/*
 * Checks the stage map editor and its dialogs by driving a real editor object and reading back its
 * nodes, layers, stage pool, labels and written files. The fixtures build on one another: the
 * first boots the sample content and gives the editor templates made in code and a temporary
 * folder, the second puts the node layer under a canvas that receives mouse input, and the third
 * makes nodes hittable and adds two menus. Some tests call the editor's methods directly, while
 * others set engine::Input and then step frames, since a press has an effect once a frame has run.
 * The editor comes from StageNodeEditor::Instance() and is disposed in TearDown, so a test that
 * replaces it must store the new one in the fixture's pointer. The remaining tests cover the
 * preview line, scenario parsing and running, and the stretched line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/foundation/core/CollectionsExtension.h"
#include "client/data/tables/TableFixture.h"
#include "client/runner/ScenarioRunner.h"
#include "client/tools/DeveloperSettings.h"
#include "client/tools/SimpleLine.h"
#include "client/tools/JsonFileDialogs.h"
#include "client/tools/StageNodeEditor.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace {
namespace fs = std::filesystem;
using namespace Brackwen::StageNodeTool;
using engine::SceneObject;
using engine::Vector2;

// The editor on the sample tables, with plain node and layer templates and a
// document folder of its own.
class StageNodeEditorTest : public TablesTest {
protected:
    // The tables come first, then the sample content, which must boot with a result of at least 1.
    // The editor's references are then filled by hand with objects made in code, so no editor
    // scene is needed.
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        // The process id keeps test processes that run side by side out of each other's documents.
        // The folder is also emptied first, because the tests compare the exact list of file names
        // found in it and a leftover file would break them.
        m_Folder = fs::temp_directory_path() / ("brackwen-stage-maps-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        editor = StageNodeEditor::Instance();
        editor->m_Setting->SetJsonFolderPath(m_Folder.string());
        SceneObject* canvas = SceneObject::CreateUI("NodeCanvas");
        editor->m_NodeCanvas = canvas->GetTransform();
        editor->m_BackgroundRoot = SceneObject::CreateUI("Backgrounds")->GetTransform();
        // A template is a name and a function that furnishes a fresh object. Nodes here carry no
        // graphic, so the pointer cannot hit them; the click fixture swaps in a template that has
        // one.
        editor->m_StageNodeOrigin = std::make_shared<engine::Template>("Test/StageNode", [](SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            root.AddComponent<StageNode>();
        });
        editor->m_BackgroundOrigin = std::make_shared<engine::Template>("Test/Background", [](SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            // The right side of an assignment is evaluated first in C++17, so the image is added
            // before the StageBackground that points at it.
            root.AddComponent<StageBackground>()->m_Image = root.AddComponent<engine::Image>();
        });
        editor->m_NodeCountText = SceneObject::CreateUI("Count")->AddComponent<engine::Text>();
        editor->m_PlaceButton = SceneObject::CreateUI("Place")->AddComponent<engine::Toggle>();
    }
    // The editor goes first, while its folder and the tables still exist; the base fixture is
    // taken down last, in the reverse order of SetUp.
    void TearDown() override {
        editor->DisposeObject();
        fs::remove_all(m_Folder);
        UseResources(Root());
        TablesTest::TearDown();
    }
    // Gives the table's own row for a main group, or null when there is none. Tests compare these
    // rows by address, so no copy is made.
    const ChapterGroupData* Chapter(int mainGroup) const {
        for (const ChapterGroupData* row : Tables().GetChapterGroupDatas())
            if (row->StageMainGroup == mainGroup) return row;
        return nullptr;
    }
    // Sorted ascending so that tests can take stages[0] as the smallest index whatever order the
    // table lists its rows in.
    std::vector<int> ChapterStages(int mainGroup) const {
        std::vector<int> indices;
        for (const StageChapterGroupData* row : Tables().GetStageGroupDatas(mainGroup)) indices.push_back(row->Index);
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    // Places a node by index at a given point, without the pointer, the snapping or the pool's
    // choice of index. By default the node stands alone; with unlinked false it is linked from the
    // node placed last, so Place(1) and then Place(2, {}, false) gives node 1 the next list {2}.
    StageNode* Place(int index, Vector2 at = {}, bool unlinked = true) {
        StageNodeData data;
        data.StageIndex = index;
        data.AnchoredPosition = StageNodeData::Vec2Data(at);
        return editor->PlaceNode(data, unlinked);
    }
    // Copies the next indices into a plain vector so that they compare, and print on failure, like
    // the expected lists.
    static std::vector<int> Next(StageNode* node) {
        return std::vector<int>(node->GetNodeData().NextStageIndex.begin(), node->GetNodeData().NextStageIndex.end());
    }
    // Keeps the order in which the pool iterates. Tests compare the result with an ascending list,
    // so that order is part of what they check.
    std::vector<int> Pool() const {
        std::vector<int> pool;
        for (const auto& [index, row] : editor->RestStageData()) pool.push_back(index);
        return pool;
    }

    // Not owned here: the pointer is the shared instance, and it dangles once DisposeObject has
    // run unless it is set again.
    StageNodeEditor* editor = nullptr;
    fs::path m_Folder;
};

TEST_F(StageNodeEditorTest, ThePointerSnapsDownToTheGridAndShiftHoldsTheLastNodesAxis) {
    // Each coordinate goes down to a multiple of the step: 74 / 50 is 1.48 and gives 50, while -26
    // / 50 is -0.52 and gives -50. A step of 0 leaves the point as it is.
    EXPECT_EQ(StageNodeEditor::Snap({74, -26}, 50), Vector2(50, -50));
    EXPECT_EQ(StageNodeEditor::Snap({74, -26}, 0), Vector2(74, -26));
    // Just below zero shows that the snap rounds down and not towards zero, which would give 0; a
    // coordinate already on the grid, such as 100, stays.
    EXPECT_EQ(StageNodeEditor::Snap({-0.5f, 100}, 50), Vector2(-50, 100));
    // The second point is the one to line up with. The axis with the larger distance stays free
    // and the other takes that point's value.
    EXPECT_EQ(StageNodeEditor::LockAxis({100, 30}, {0, 0}), Vector2(100, 0));
    EXPECT_EQ(StageNodeEditor::LockAxis({30, 100}, {0, 0}), Vector2(0, 100));
    // The distances count, not the coordinates: from (200, 100) the pointer is 60 away in x and 10
    // in y, so y becomes 100 and x stays 260.
    EXPECT_EQ(StageNodeEditor::LockAxis({260, 90}, {200, 100}), Vector2(260, 100));
}

TEST_F(StageNodeEditorTest, ThePoolHoldsTheChaptersUnplacedStagesAndHandsOutTheSmallestLinkedFromTheLast) {
    const ChapterGroupData* chapter = Chapter(1);
    ASSERT_NE(chapter, nullptr);
    const std::vector<int> stages = ChapterStages(1);
    ASSERT_GE(stages.size(), 4u);
    // The first and third stages are taken and the second is left open, so the smallest free index
    // differs from the one that follows the last node placed.
    StageNode* first = Place(stages[0]);
    StageNode* third = Place(stages[2], {300, 0});
    editor->m_CurrentFileNameText = SceneObject::CreateUI("FileName")->AddComponent<engine::Text>();
    editor->m_CurrentFileIndexText = SceneObject::CreateUI("FileIndex")->AddComponent<engine::Text>();
    // Without a row the labels name the current document and main group 0.
    editor->CurrentFileName = "Scratch";
    editor->UpdateCurrentFile(nullptr);
    EXPECT_EQ(editor->m_CurrentFileNameText->GetText(), "<color=#8F8F8F>StageNode</color> Scratch");
    EXPECT_EQ(editor->m_CurrentFileIndexText->GetText(), "<color=#8F8F8F>StageMainGroup</color> 0");
    // Without a chapter row there are no stages to hand out, so the pool is empty even though
    // nodes are placed.
    EXPECT_TRUE(Pool().empty());
    editor->UpdateCurrentFile(chapter);
    EXPECT_EQ(editor->m_CurrentFileNameText->GetText(), chapter->EditorStringOfNode());
    EXPECT_EQ(editor->m_CurrentFileIndexText->GetText(), chapter->EditorStringOfMainGroup());
    // The chapter's stages less the two already on the map, still ascending because the source
    // list is sorted.
    std::vector<int> expected;
    for (int s : stages)
        if (s != stages[0] && s != stages[2]) expected.push_back(s);
    EXPECT_EQ(Pool(), expected);

    // InputPlaceNode takes the node's position from this field, so setting it stands in for a
    // pointer and no frame has to run.
    editor->CanvasMousePosition = {500, 50};
    StageNode* placed = editor->InputPlaceNode();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->StageIndex(), stages[1]);
    // The link follows the order of placing and not of indices: the third stage now leads to the
    // second.
    EXPECT_EQ(Next(third), std::vector<int>{stages[1]}) << "linked from the last node";
    EXPECT_TRUE(Next(first).empty());
    EXPECT_EQ(placed->GetNodeData().AnchoredPosition.ToVector2(), Vector2(500, 50));
    EXPECT_FALSE(editor->IsRestIndex(stages[1]));

    // Every stage placed: no index is made up.
    while (editor->InputPlaceNode()) {}
    EXPECT_TRUE(Pool().empty());
    EXPECT_EQ(editor->StageNodes().size(), stages.size());
}

TEST_F(StageNodeEditorTest, RemovingANodeHandsItsSuccessorsToItsPredecessor) {
    // Without a chapter, indices are free numbers, which lets the test use 1 to 5.
    editor->UpdateCurrentFile(nullptr);
    StageNode* a = Place(1);
    StageNode* b = Place(2, {}, false);
    StageNode* c = Place(3, {}, false);
    ASSERT_EQ(Next(a), std::vector<int>{2});
    // The chain is 1 to 2 to 3. Taking out 2 must leave 1 leading to 3, with no link to the
    // removed index.
    editor->RemoveNode(b);
    EXPECT_EQ(Next(a), std::vector<int>{3});
    EXPECT_EQ(editor->GetPrevNodeOf(c), a);

    // This node has no predecessor to inherit its link, so node 3 simply becomes a start.
    editor->RemoveNode(a);
    EXPECT_EQ(editor->GetPrevNodeOf(c), nullptr);
    ASSERT_EQ(editor->StageNodes().size(), 1u);

    // Appending from a node that has a next node already branches.
    StageNode* d = Place(4, {}, false);
    // Makes c the source of the next link although d was placed last. The choice outlives the
    // UpdateCurrentFile call below, since the new node is still expected to hang from c.
    editor->PlaceNodeFrom(c);
    editor->UpdateCurrentFile(nullptr);
    StageNode* e = editor->InputPlaceNode();
    ASSERT_NE(e, nullptr);
    // The link is added beside the existing one and does not replace it: c leads to 4 and then 5,
    // in the order of placing.
    EXPECT_EQ(Next(c), (std::vector<int>{d->StageIndex(), e->StageIndex()}));
    EXPECT_EQ(e->StageIndex(), 5) << "the next index past the highest without a chapter";
}

TEST_F(StageNodeEditorTest, ChangingAnIndexTakesItFromThePoolSwapsWithAnotherNodeOrTakesAFreeOne) {
    const std::vector<int> stages = ChapterStages(1);
    ASSERT_GE(stages.size(), 4u);
    // A chain of the chapter's first three stages; the fourth stays in the pool and serves as the
    // index to change to.
    StageNode* a = Place(stages[0]);
    StageNode* b = Place(stages[1], {}, false);
    StageNode* c = Place(stages[2], {}, false);
    editor->UpdateCurrentFile(Chapter(1));

    // From the pool: the old index goes back.
    editor->IndexChange(c, stages[3]);
    EXPECT_EQ(c->StageIndex(), stages[3]);
    // Links are stored as indices, so b's list has to be rewritten when c changes its own;
    // otherwise b would lead to a stage that is no longer on the map.
    EXPECT_EQ(Next(b), std::vector<int>{stages[3]});
    EXPECT_TRUE(editor->IsRestIndex(stages[2]));
    EXPECT_FALSE(editor->IsRestIndex(stages[3]));

    // Another node's: the two swap, each keeping its predecessor.
    editor->IndexChange(b, stages[3]);
    EXPECT_EQ(b->StageIndex(), stages[3]);
    EXPECT_EQ(c->StageIndex(), stages[1]);
    EXPECT_EQ(editor->GetPrevNodeOf(b), a);
    EXPECT_EQ(editor->GetPrevNodeOf(c), b);

    // A free index that no row has; the freed stage returns to the pool.
    editor->IndexChange(c, 9999);
    EXPECT_EQ(c->StageIndex(), 9999);
    EXPECT_EQ(Next(b), std::vector<int>{9999});
    EXPECT_TRUE(editor->IsRestIndex(stages[1]));

    // Its own index changes nothing.
    const std::vector<int> pool = Pool();
    editor->IndexChange(c, 9999);
    EXPECT_EQ(Pool(), pool);
    EXPECT_EQ(Next(b), std::vector<int>{9999});
}

TEST_F(StageNodeEditorTest, TheCounterColoursTheCountAgainstTheChaptersStagesAndTurnsPlacingOff) {
    // The expected texts and limits are derived from the table's stage count, so the cases hold
    // whatever number of stages the sample chapter has.
    const int t = static_cast<int>(ChapterStages(1).size());
    struct Case {
        int nodes;
        bool chapter;
        const char* format;
        bool available;
    };
    // Without a chapter there is no total: the text is the bare count and placing stays on. With
    // one, placing is on at t - 1 nodes and off at t and t + 1, where only the text format tells a
    // full map from an overfull one.
    const Case cases[] = {
        {2, false, nullptr, true},
        {t - 1, true, StageNodeEditor::kNODE_STATE_DEFAULT, true},
        {t, true, StageNodeEditor::kNODE_STATE_FULL, false},
        {t + 1, true, StageNodeEditor::kNODE_STATE_INVALID, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        editor->ReleaseObjectAll();
        // With t + 1 nodes at least one cannot be a stage of the chapter. That case can be built
        // because the pool limits InputPlaceNode but not PlaceNode.
        for (int i = 0; i < c.nodes; ++i) Place(1000 + i);
        // Switched on before each update, so that finding the toggle off afterwards shows that the
        // update turned it off. It also undoes what the case before left behind.
        editor->m_PlaceButton->SetIsOn(true);
        editor->UpdateCurrentFile(c.chapter ? Chapter(1) : nullptr);
        const std::string expected = c.format ? platform::Format(c.format, {c.nodes, t}) : std::to_string(c.nodes);
        EXPECT_EQ(editor->m_NodeCountText->GetText(), expected);
        EXPECT_EQ(editor->IsAvailableNodePlace(), c.available);
        EXPECT_EQ(editor->m_PlaceButton->IsOn(), c.available);
        EXPECT_EQ(editor->m_PlaceButton->IsInteractable(), c.available);
    }
    // The format pads both numbers to two digits, so 5 of 5 reads 05 / 05.
    EXPECT_EQ(platform::Format(StageNodeEditor::kNODE_STATE_FULL, {5, 5}), "<color=#FFFFFFFF>05 / 05</color>");
}

TEST_F(StageNodeEditorTest, LayersFillTheGapBelowAnOrderAndRenumberAfterARemoval) {
    // Order 2 on an empty map needs layers 0 and 1 beneath it. They are made with empty paths,
    // which keeps a layer's order equal to its place in the list.
    editor->OnUpdateBackground(2, "Backgrounds/UI/c.png");
    ASSERT_EQ(editor->StageBackgrounds().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor->StageBackgrounds()[i]->Data.Order, i);
    EXPECT_EQ(editor->StageBackgrounds()[0]->Data.Path, "");
    editor->OnUpdateBackground(0, "Backgrounds/UI/a.png");
    editor->OnUpdateBackground(1, "Backgrounds/UI/b.png");
    // Removing the middle of a, b, c moves c from place 2 to 1, and its stored order must follow.
    editor->OnRemoveBackground(1);
    ASSERT_EQ(editor->StageBackgrounds().size(), 2u);
    EXPECT_EQ(editor->StageBackgrounds()[1]->Data.Path, "Backgrounds/UI/c.png");
    EXPECT_EQ(editor->StageBackgrounds()[1]->Data.Order, 1);
}

TEST_F(StageNodeEditorTest, AWrittenDocumentReadsBackEqualAndABadOneChangesNothing) {
    editor->OnUpdateBackground(0, "Backgrounds/UI/a.png");
    editor->OnUpdateBackground(1, "Backgrounds/UI/b.png");
    Place(101, {240, -40});
    Place(102, {560, 110}, false);
    Place(103, {880, -90}, false);
    // Going back to 102, which already leads to 103, makes it branch to 106. The document then has
    // to carry a next list of two entries and not just single links.
    editor->PlaceNodeFrom(editor->FindNode(102));
    Place(106, {900, 200}, false);
    // Copies and not pointers, because ReleaseObjectAll below discards the nodes that these are
    // compared with.
    std::vector<StageNodeData> before;
    for (const auto& node : editor->StageNodes()) before.push_back(node->GetNodeData());
    ASSERT_TRUE(editor->SaveDocument("Chapter_Test"));
    // The new name is listed straight after the save, without a call to LoadJsonFileNames.
    EXPECT_EQ(editor->m_Setting->JsonFileNames(), std::vector<std::string>{"Chapter_Test"});

    editor->ReleaseObjectAll();
    // The chapter row goes in with the name, so loading also rebuilds the pool; that is why stage
    // 101 no longer counts as free further down.
    ASSERT_TRUE(editor->LoadDocument("Chapter_Test", Chapter(1)));
    ASSERT_EQ(editor->StageNodes().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const StageNodeData& after = editor->StageNodes()[i]->GetNodeData();
        EXPECT_EQ(after.StageIndex, before[i].StageIndex);
        EXPECT_EQ(std::vector<int>(after.NextStageIndex.begin(), after.NextStageIndex.end()),
                  std::vector<int>(before[i].NextStageIndex.begin(), before[i].NextStageIndex.end()));
        EXPECT_EQ(after.AnchoredPosition.ToVector2(), before[i].AnchoredPosition.ToVector2());
    }
    ASSERT_EQ(editor->StageBackgrounds().size(), 2u);
    EXPECT_EQ(editor->StageBackgrounds()[1]->Data.Path, "Backgrounds/UI/b.png");
    EXPECT_EQ(editor->CurrentFileName, "Chapter_Test");
    EXPECT_FALSE(editor->IsRestIndex(101));

    // Malformed, missing or outside the folder: the map stays.
    std::ofstream(m_Folder / "Broken.json") << "{\"Node\": [{\"StageIndex\": \"x\"";
    // Broken fails while parsing and Missing has no file. The names with a slash and the empty one
    // are refused as names: ../Chapter_Test stays refused although a document called Chapter_Test
    // exists inside the folder.
    for (const char* name : {"Broken", "Missing", "../Chapter_Test", "a/b", ""}) {
        engine::LogCapture log;
        EXPECT_FALSE(editor->LoadDocument(name, nullptr)) << name;
        // Checked after each refusal: a load that cleared the map before it had read the whole
        // document would fail here.
        EXPECT_EQ(editor->StageNodes().size(), before.size()) << name;
        EXPECT_EQ(editor->CurrentFileName, "Chapter_Test") << name;
    }
    EXPECT_FALSE(editor->SaveDocument("../outside"));
    // Looks in the parent folder, where the refused name would have ended up.
    EXPECT_FALSE(fs::exists(m_Folder.parent_path() / "outside.json"));
}

// A background order past the layers a map can hold (or past what an int can
// count up to) makes the document malformed: it is refused and the map stays.
TEST_F(StageNodeEditorTest, ADocumentWithABackgroundOrderPastTheLayersIsRefused) {
    editor->OnUpdateBackground(0, "Backgrounds/UI/a.png");
    Place(101, {240, -40});
    ASSERT_TRUE(editor->SaveDocument("Chapter_Test"));
    // Three ways to be too large: the highest int, where order + 1 no longer fits, a plainly
    // excessive count, and the layer limit itself, which is the first refused value because orders
    // start at 0.
    for (long long order : {2147483647LL, 100000LL, static_cast<long long>(StageNodeEditor::kMAX_BACKGROUND_LAYERS)}) {
        std::ofstream(m_Folder / "Layers.json") << R"({"Background": [{"Order": )" << order
                                                << R"(, "Path": "Backgrounds/UI/b.png"}], "Node": [{"StageIndex": 102, "NextStageIndex": [],
                                                      "AnchoredPosition": {"X": 1.0, "Y": 2.0}}]})";
        // Declared inside the loop, so the count of one message below belongs to this load alone.
        engine::LogCapture log;
        EXPECT_FALSE(editor->LoadDocument("Layers", nullptr)) << order;
        EXPECT_EQ(log.CountContaining("background order"), 1) << order;
        ASSERT_EQ(editor->StageBackgrounds().size(), 1u) << order;
        // The document also holds a valid node 102. Finding the old layer and node 101 shows that
        // nothing of a refused document is applied.
        EXPECT_EQ(editor->StageBackgrounds()[0]->Data.Path, "Backgrounds/UI/a.png");
        ASSERT_EQ(editor->StageNodes().size(), 1u) << order;
        EXPECT_EQ(editor->StageNodes()[0]->GetNodeData().StageIndex, 101);
        EXPECT_EQ(editor->CurrentFileName, "Chapter_Test");
    }
    // The last layer a map can hold still opens.
    std::ofstream(m_Folder / "Layers.json") << R"({"Background": [{"Order": )" << StageNodeEditor::kMAX_BACKGROUND_LAYERS - 1
                                            << R"(, "Path": "Backgrounds/UI/b.png"}], "Node": []})";
    ASSERT_TRUE(editor->LoadDocument("Layers", nullptr));
    // A single layer at the highest order fills the gap below it, so the map ends up with exactly
    // the maximum number of layers.
    EXPECT_EQ(static_cast<int>(editor->StageBackgrounds().size()), StageNodeEditor::kMAX_BACKGROUND_LAYERS);
}

TEST_F(StageNodeEditorTest, DocumentNamesSortByCharacterClassThenCodeThenLength) {
    // The expected order is the empty name, other characters, digits, capitals, small letters. By
    // ASCII code alone the underscore would come after the capitals, so the class is compared
    // before the code.
    std::vector<std::string> names{"a", "9", "10", "", "_x", "B", "ab", "1"};
    ListExtension::MergeSort(names, StageNodeEditorSetting::IsBiggerName);
    // Digits compare one by one and not as a number, so 10 comes before 9. Where one name begins
    // another, as with 1 and 10 or a and ab, the shorter comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"", "_x", "1", "10", "9", "B", "a", "ab"}));
    for (const char* file : {"9.json", "10.json", "a.json", "notes.txt"}) std::ofstream(m_Folder / file) << "{}";
    editor->m_Setting->LoadJsonFileNames();
    // The text file is left out, the extension is cut off and the names are sorted by the same
    // rule, whatever order the folder lists them in.
    EXPECT_EQ(editor->m_Setting->JsonFileNames(), (std::vector<std::string>{"10", "9", "a"}));
}

TEST_F(StageNodeEditorTest, TheSaveHintSaysWhatSavingDoesAndConfirmRefusesUnusableNames) {
    const std::vector<std::string> known{"Chapter_01", "Chapter_02"};
    struct Case {
        const char* name;
        const char* hint;
    };
    // Checked against Chapter_01 as the current document. The current name gives the update hint,
    // another listed name the overwrite hint, and an unlisted one the new hint; chapter_01 is new
    // because upper and lower case differ. An empty name gives no hint at all.
    const Case cases[] = {
        {"", ""},
        {"NONE", JsonFileSaver::kHINT_INVALID},
        {"a/b", JsonFileSaver::kHINT_INVALID},
        {"what?", JsonFileSaver::kHINT_INVALID},
        {"Chapter_01", JsonFileSaver::kHINT_UPDATE},
        {"Chapter_02", JsonFileSaver::kHINT_OVERWRITE},
        {"chapter_01", JsonFileSaver::kHINT_NEW},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonFileSaver::HintOf(c.name, "Chapter_01", known), c.hint) << c.name;

    SceneObject* obj = SceneObject::CreateUI("Saver");
    auto* saver = obj->AddComponent<JsonFileSaver>();
    // The name list is filled by hand through the reference that JsonFileNames returns, so this
    // part needs no files on disk.
    saver->m_Setting = std::make_shared<StageNodeEditorSetting>();
    saver->m_Setting->JsonFileNames() = known;
    saver->m_FileNameField = SceneObject::CreateUI("Name", obj->GetTransform())->AddComponent<engine::InputField>();
    saver->m_TipText = SceneObject::CreateUI("Tip", obj->GetTransform())->AddComponent<engine::Text>();
    std::vector<std::string> confirmed;
    saver->OnConfirm.Add([&](const std::string& name) { confirmed.push_back(name); });
    saver->ShowSaver("Chapter_01");
    EXPECT_EQ(saver->m_TipText->GetText(), JsonFileSaver::kHINT_UPDATE);
    for (const char* refused : {"", "NONE", "x|y"}) {
        // The text is set without raising a change event, so OnTouchConfirm has to check what the
        // field holds at that moment and cannot rely on an earlier check.
        saver->m_FileNameField->SetTextWithoutNotify(refused);
        saver->OnTouchConfirm();
    }
    EXPECT_TRUE(confirmed.empty());
    saver->m_FileNameField->SetTextWithoutNotify("Chapter_03");
    saver->OnTouchConfirm();
    // The second press must raise nothing, even though the name in the field is still valid.
    saver->OnTouchConfirm();
    EXPECT_EQ(confirmed, std::vector<std::string>{"Chapter_03"}) << "raised once";
    EXPECT_EQ(saver->CurrentFileName(), "Chapter_03");
    // Chapter_03 is not in the name list, as nothing is written here. The field was changed
    // without an event, so the hint must have been refreshed by the confirm.
    EXPECT_EQ(saver->m_TipText->GetText(), JsonFileSaver::kHINT_NEW);
}

TEST_F(StageNodeEditorTest, ThePickerIgnoresNoneAndGivesTheRowOfADocumentOrNoRow) {
    SceneObject* obj = SceneObject::CreateUI("Picker");
    auto* picker = obj->AddComponent<JsonFileSelector>();
    picker->m_NodeEditorSetting = std::make_shared<StageNodeEditorSetting>();
    picker->m_NodeEditorSetting->JsonFileNames() = {"Chapter_02", "Scratch"};
    picker->m_Dropdown = SceneObject::CreateUI("Dropdown", obj->GetTransform())->AddComponent<engine::Dropdown>();
    std::string currentName = "before";
    const ChapterGroupData* currentRow = nullptr;
    // The picker writes its choice through these two pointers into variables of its caller, so
    // they must outlive it or at least its use.
    picker->m_CurrentFileName = &currentName;
    picker->m_CurrentFileData = &currentRow;
    int raised = 0;
    // Starts as a real row, so that a null found later can only come from the handler.
    const ChapterGroupData* chosen = Chapter(1);
    // Subscribes anew on each call, because the picker drops its handlers after raising; a second
    // choice would otherwise reach nobody.
    auto listen = [&] {
        picker->OnSelected.Add([&](const ChapterGroupData* row) {
            ++raised;
            chosen = row;
        });
    };
    listen();
    picker->ShowSelector(Chapter(2));
    // The dropdown has one entry before the names, so option n stands for name n - 1.
    EXPECT_EQ(picker->m_Dropdown->Value(), 1) << "Chapter_02 is the first name";
    picker->OnSelectOption(JsonFileSelector::kNONE_INDEX);
    // Past the end of the list. It is ignored like the none entry, and neither of them uses up the
    // handler, which still fires for the next valid choice.
    picker->OnSelectOption(9);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(currentName, "before");

    picker->OnSelectOption(2);
    EXPECT_EQ(raised, 1);
    // A document need not belong to a chapter: the name is still set and the handler is given a
    // null row.
    EXPECT_EQ(chosen, nullptr) << "no chapter names Scratch";
    EXPECT_EQ(currentName, "Scratch");
    picker->OnSelectOption(1);
    EXPECT_EQ(raised, 1) << "handlers are dropped once raised";

    listen();
    picker->OnSelectPathStage(true);
    // In this mode the options come from the chapter table and not from the files, again with one
    // extra entry in front; option 2 is therefore row 1.
    EXPECT_EQ(picker->m_Dropdown->Options().size(), Tables().GetChapterGroupDatas().size() + 1);
    picker->OnSelectOption(2);
    EXPECT_EQ(chosen, Tables().GetChapterGroupDatas()[1]);
    EXPECT_EQ(currentName, Tables().GetChapterGroupDatas()[1]->StageNode);
}

} // namespace

namespace {

// The place mode driven by the mouse, over an overlay canvas whose node layer sits at the screen's centre.
class StageNodePlaceModeTest : public StageNodeEditorTest {
protected:
    // Puts the base fixture's node layer under a canvas with a raycaster, so that presses go
    // through the event system.
    void SetUp() override {
        StageNodeEditorTest::SetUp();
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        SceneObject* canvas = SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        editor->m_NodeCanvas->SetParent(canvas->GetTransform(), false);
        editor->m_StageNodeCursor = SceneObject::CreateUI("Cursor", editor->m_NodeCanvas.Get())->GetTransform();
        // An interface element for the pointer to run into: 200 by 200, centred 600 left of the
        // middle, so it covers x from -700 to -500. Its image is what the raycast hits.
        SceneObject* panel = SceneObject::CreateUI("Panel", canvas->GetTransform());
        panel->GetTransform()->SetAnchoredPosition({-600, 0});
        panel->GetTransform()->SetSizeDelta({200, 200});
        panel->AddComponent<engine::Image>();
        editor->OnSnapValueChanged(50);
        Frame();
    }
    // Screen pixels. The node layer's origin lies here, so Centre() plus an offset points at that
    // same offset on the layer.
    static engine::Vector2 Centre() { return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}; }
    // The press and the release each get a frame of their own. Without the first Frame the button
    // would be up again before an update had seen it down.
    static void Press(int button, engine::Vector2 at) {
        engine::Input::SetMousePosition(at);
        engine::Input::PressMouseButton(button);
        Frame();
        engine::Input::ReleaseMouseButton(button);
        Frame();
    }
};

TEST_F(StageNodePlaceModeTest, ALeftPressPlacesAtTheSnappedPointerAndARightPressEndsTheMode) {
    editor->UpdateCurrentFile(nullptr);
    editor->OnTogglePlaceNode(true);
    ASSERT_TRUE(editor->IsEnablePlaceNodeMode());
    // The grid step is 50, so the offset (74, -26) becomes (50, -50), for the node as well as for
    // the cursor mark.
    Press(0, Centre() + Vector2(74, -26));
    ASSERT_EQ(editor->StageNodes().size(), 1u);
    StageNode* first = editor->StageNodes()[0].Get();
    EXPECT_EQ(first->GetNodeData().AnchoredPosition.ToVector2(), Vector2(50, -50));
    EXPECT_EQ(editor->m_StageNodeCursor->AnchoredPosition(), Vector2(50, -50));

    // With shift held the next one keeps the last node's row; it links from it.
    engine::Input::PressKey(engine::kKEY_CODE::LeftShift);
    // Measured from the last node at (50, -50), the pointer is 210 away in x and 40 in y. The row
    // therefore stays at -50, and x goes from 260 down to 250.
    Press(0, Centre() + Vector2(260, -10));
    engine::Input::ReleaseKey(engine::kKEY_CODE::LeftShift);
    ASSERT_EQ(editor->StageNodes().size(), 2u);
    EXPECT_EQ(editor->StageNodes()[1]->GetNodeData().AnchoredPosition.ToVector2(), Vector2(250, -50));
    EXPECT_EQ(Next(first), std::vector<int>{editor->StageNodes()[1]->StageIndex()});

    // A press over an interface element places nothing.
    Press(0, Centre() + Vector2(-600, 0));
    EXPECT_EQ(editor->StageNodes().size(), 2u);

    Press(1, Centre());
    EXPECT_FALSE(editor->IsEnablePlaceNodeMode());
    EXPECT_FALSE(editor->m_StageNodeCursor->GetSceneObject()->ActiveSelf());
    // An empty spot where a press would have placed a node before; the mode has ended, so the
    // count stays at 2.
    Press(0, Centre() + Vector2(400, 200));
    EXPECT_EQ(editor->StageNodes().size(), 2u);
}

TEST_F(StageNodePlaceModeTest, TheSaveDialogWritesTheMapAndThePickerReadsItBack) {
    Place(101, {100, 0});
    Place(102, {300, 0}, false);
    SceneObject* saverObject = SceneObject::CreateUI("Saver");
    // Starts hidden, so that finding it active afterwards shows that OnTouchSave opened it.
    saverObject->SetActive(false);
    auto* saver = saverObject->AddComponent<JsonFileSaver>();
    saver->m_FileNameField = SceneObject::CreateUI("Name", saverObject->GetTransform())->AddComponent<engine::InputField>();
    editor->m_FileSaver = saver;
    editor->CurrentFileName = "Draft";
    editor->OnTouchSave();
    EXPECT_TRUE(saverObject->ActiveSelf());
    EXPECT_EQ(saver->m_FileNameField->GetText(), "Draft");
    // The dialog itself only raises the chosen name; the file appears because the editor has
    // subscribed and writes the map.
    saver->OnTouchConfirm();
    ASSERT_TRUE(fs::exists(m_Folder / "Draft.json"));

    editor->ReleaseObjectAll();
    SceneObject* pickerObject = SceneObject::CreateUI("Picker");
    auto* picker = pickerObject->AddComponent<JsonFileSelector>();
    picker->m_Dropdown = SceneObject::CreateUI("Dropdown", pickerObject->GetTransform())->AddComponent<engine::Dropdown>();
    editor->m_FileSelector = picker;
    editor->OnTouchOpenFile();
    // Option 1 is the first document name, and Draft is the only one in the folder.
    picker->OnSelectOption(1);
    ASSERT_EQ(editor->StageNodes().size(), 2u);
    EXPECT_EQ(Next(editor->StageNodes()[0].Get()), std::vector<int>{102});
    EXPECT_EQ(editor->CurrentFileName, "Draft");

    // A listed document that cannot be read keeps the map and the name.
    std::ofstream(m_Folder / "Bad.json") << "[";
    // The file was written past the editor, so the names have to be read again. Bad sorts before
    // Draft, which makes it option 1 below.
    editor->m_Setting->LoadJsonFileNames();
    editor->OnTouchOpenFile();
    engine::LogCapture log;
    picker->OnSelectOption(1);
    EXPECT_EQ(editor->StageNodes().size(), 2u);
    // The name must go back, or stay, with the map: if Bad remained as the current name, the next
    // save would offer to store this map under it.
    EXPECT_EQ(editor->CurrentFileName, "Draft");
}

} // namespace

namespace {

TEST_F(StageNodeEditorTest, TheSnapStepIsKeptForTheNextEditor) {
    editor->OnSnapValueChanged(25);
    // The old editor has to go, or Instance() would hand back the same object and its value would
    // prove nothing. The pointer is set again because TearDown disposes whatever it holds.
    editor->DisposeObject();
    editor = StageNodeEditor::Instance();
    EXPECT_EQ(editor->SnapValue(), 25);
    // The step survives through the stored preference under this key, which is what the new editor
    // reads.
    EXPECT_EQ(engine::Preferences::GetFloat(StageNodeEditor::kEDITOR_PREFS_SNAP_VALUE), 25);
}

class StagePreviewLineTest : public EngineTest {};

TEST_F(StagePreviewLineTest, TheLineStaysUntilTheCanvasScrollsPastItThenKeepsToTheLeftEdge) {
    struct Case {
        float canvasX, scale, lineX;
    };
    // The line stands at x 300, y 40.
    const Case cases[] = {{0, 1, 300}, {-200, 1, 300}, {-500, 1, 500}, {-500, 2, 300}, {-1000, 2, 500}, {-500, 0, 500}};
    SceneObject* canvas = SceneObject::CreateUI("Canvas");
    SceneObject* obj = SceneObject::CreateUI("Line", canvas->GetTransform());
    obj->GetTransform()->SetAnchoredPosition({300, 40});
    auto* line = obj->AddComponent<StagePreviewLine>();
    line->m_CanvasTransform = canvas->GetTransform();
    // The cases share one line, and some go from 500 back to 300. The line must therefore remember
    // its first position and not work from its current one.
    for (const Case& c : cases) {
        canvas->GetTransform()->SetAnchoredPosition({c.canvasX, 0});
        canvas->GetTransform()->SetLocalScale({c.scale, c.scale, c.scale});
        Frame();
        EXPECT_EQ(obj->GetTransform()->AnchoredPosition(), Vector2(c.lineX, 40)) << c.canvasX << " at " << c.scale;
    }
}

} // namespace

namespace {

TEST_F(StageNodePlaceModeTest, TheWheelZoomsWithinItsBoundsTheMiddleButtonResetsAndTheLeftButtonPans) {
    // A fresh editor, so that its view is recorded at its first frame.
    editor->DisposeObject();
    editor = StageNodeEditor::Instance();
    engine::Transform* view = SceneObject::CreateUI("View")->GetTransform();
    // Away from the origin, so that the reset at the end has to bring back this recorded position
    // and not zero.
    view->SetLocalPosition({10, 20, 0});
    auto* controller = editor->GetSceneObject()->AddComponent<ViewController>();
    controller->m_ViewCanvas = view;
    controller->m_ZoomPower = 0.5f;
    controller->m_ZoomMin = 0.5f;
    controller->m_ZoomMax = 2;
    // One pixel of pointer per pixel of view at 60 frames a second.
    controller->m_MovePower = 60;
    editor->m_ViewController = controller;
    Frame();

    // A notch changes the scale by its own value times the zoom power, kept between 0.5 and 2: 1
    // gives 1.5, then 2.25 is cut to 2, then come 1 and 0.5, and 0.25 is raised to 0.5.
    const std::pair<float, float> wheel[] = {{1, 1.5f}, {1, 2}, {-1, 1}, {-1, 0.5f}, {-1, 0.5f}};
    for (const auto& [notch, scale] : wheel) {
        engine::Input::Scroll({0, notch});
        Frame();
        EXPECT_FLOAT_EQ(view->LocalScale().z, scale) << notch;
        EXPECT_FLOAT_EQ(view->LocalScale().x, scale);
    }
    // The pointer is moved before the button goes down, so that only the way travelled while it is
    // held moves the view.
    engine::Input::SetMousePosition(Centre());
    engine::Input::PressMouseButton(0);
    Frame();
    for (int i = 1; i <= 4; ++i) {
        engine::Input::SetMousePosition(Centre() + Vector2(25.0f * i, -10.0f * i));
        Frame();
    }
    engine::Input::ReleaseMouseButton(0);
    Frame();
    // Four steps of (25, -10) add up to (100, -40). The view is at scale 0.5 here, so panning goes
    // by pointer pixels and is not affected by the zoom.
    EXPECT_NEAR(view->LocalPosition().x, 10 + 100, 1e-3);
    EXPECT_NEAR(view->LocalPosition().y, 20 - 40, 1e-3);

    // Held from over a panel, the view stays.
    const engine::Vector3 before = view->LocalPosition();
    engine::Input::SetMousePosition(Centre() + Vector2(-600, 0));
    // What lies under the pointer at the press decides for the whole drag, even as the pointer
    // then moves 100 pixels to the panel's edge.
    engine::Input::PressMouseButton(0);
    Frame();
    engine::Input::SetMousePosition(Centre() + Vector2(-500, 0));
    Frame();
    engine::Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(view->LocalPosition(), before);

    // Button 2 is the middle one. It restores both the position recorded at the first frame and
    // the scale of 1, undoing the zoom and the drag above.
    Press(2, Centre());
    EXPECT_EQ(view->LocalPosition(), engine::Vector3(10, 20, 0));
    EXPECT_FLOAT_EQ(view->LocalScale().z, 1);
}

} // namespace

namespace {

TEST_F(StageNodeEditorTest, TheBackgroundDialogEditsTheLayersThroughItsPooledRows) {
    SceneObject* obj = SceneObject::CreateUI("BackgroundSelector");
    obj->SetActive(false);
    auto* dialog = obj->AddComponent<BackgroundSelector>();
    dialog->m_SlotRoot = SceneObject::CreateUI("Rows", obj->GetTransform())->GetTransform();
    // The add button is a child of the same root as the rows, so each new row has to be put in
    // before it for the button to stay at the end.
    dialog->m_AddButton = SceneObject::CreateUI("Add", dialog->m_SlotRoot.Get())->GetTransform();
    dialog->m_SlotOrigin = std::make_shared<engine::Template>("Test/BackgroundRow", [](SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        auto* slot = root.AddComponent<BackgroundSelectorSlot>();
        slot->m_PathInput = SceneObject::CreateUI("Path", root.GetTransform())->AddComponent<engine::InputField>();
        slot->m_FileName = SceneObject::CreateUI("Name", root.GetTransform())->AddComponent<engine::Text>();
    });
    editor->m_BackgroundSelector = dialog;

    editor->OnTouchBackground();
    ASSERT_TRUE(obj->ActiveSelf());
    EXPECT_TRUE(dialog->SlotList().empty());
    // Three rows, each given a path: the first path entered makes exactly one layer.
    const char* paths[] = {"Backgrounds/UI/a.png", "Backgrounds/UI/b.png", "Backgrounds/UI/"};
    for (int i = 0; i < 3; ++i) {
        // A new row takes the next order, but a layer exists only once its path is entered; hence
        // the layer count is checked after OnInputFilePath.
        dialog->OnTouchAddSlot();
        BackgroundSelectorSlot* row = dialog->SlotList().back().Get();
        EXPECT_EQ(row->Data.Order, i);
        row->OnInputFilePath(paths[i]);
        EXPECT_EQ(editor->StageBackgrounds().size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(dialog->SlotList()[1]->m_FileName->GetText(), "b.png");
    EXPECT_EQ(dialog->SlotList()[2]->m_FileName->GetText(), "") << "a path ending in a slash names no file";
    // Three rows have been added, and the button must still be the last child.
    EXPECT_EQ(dialog->m_SlotRoot->GetChild(dialog->m_SlotRoot->ChildCount() - 1), dialog->m_AddButton.Get());

    // Removes the middle one of three. The row list and the editor's layers must shrink together
    // and be numbered alike, since a row finds its layer by its order.
    dialog->SlotList()[1]->OnTouchRemove();
    ASSERT_EQ(editor->StageBackgrounds().size(), 2u);
    EXPECT_EQ(editor->StageBackgrounds()[1]->Data.Path, "Backgrounds/UI/");
    ASSERT_EQ(dialog->SlotList().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(dialog->SlotList()[i]->Data.Order, i);
        EXPECT_EQ(editor->StageBackgrounds()[i]->Data.Order, i);
    }

    // Closing returns the rows to the pool; reopening reuses them.
    int closed = 0;
    dialog->OnClose.Add([&] { ++closed; });
    dialog->OnTouchClose();
    dialog->OnTouchClose();
    // The second call finds the dialog already closed and must raise nothing.
    EXPECT_EQ(closed, 1);
    // The two rows just closed and the one removed earlier.
    EXPECT_EQ(dialog->PooledSlots(), 3u);
    editor->OnTouchBackground();
    EXPECT_EQ(dialog->SlotList().size(), 2u);
    // Two layers need two rows, which come out of the three in the pool and leave one.
    EXPECT_EQ(dialog->PooledSlots(), 1u);
    // A reused row may have shown another layer before, so its field has to be filled again from
    // the current data.
    EXPECT_EQ(dialog->SlotList()[1]->m_PathInput->GetText(), "Backgrounds/UI/");
}

} // namespace

namespace {

// Nodes the pointer can hit, and the two menus.
class StageNodeClickTest : public StageNodePlaceModeTest {
protected:
    void SetUp() override {
        StageNodePlaceModeTest::SetUp();
        // A step of 0 turns the grid off, so that nodes can be checked at the exact pointer
        // position.
        editor->OnSnapValueChanged(0);
        // Each node is 80 by 80 with an image for the raycast: a node at x 100 is hit from 60 to
        // 140.
        editor->m_StageNodeOrigin = std::make_shared<engine::Template>("Test/HitNode", [](SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            root.GetTransform()->SetSizeDelta({80, 80});
            auto* node = root.AddComponent<StageNode>();
            node->m_RayCastGraphic = root.AddComponent<engine::Image>();
        });
        // Builds a hidden menu beside the node layer, under the same parent. Both menus are made
        // alike; the editor field they are assigned to gives them their role.
        auto menu = [this](const char* name) {
            SceneObject* obj = SceneObject::CreateUI(name, editor->m_NodeCanvas->Parent());
            obj->SetActive(false);
            auto* m = obj->AddComponent<StageNodeMenu>();
            m->m_ParentCanvas = editor->m_NodeCanvas->Parent();
            m->m_StageIndex = SceneObject::CreateUI("Index", obj->GetTransform())->AddComponent<engine::InputField>();
            return m;
        };
        // A fresh editor, so that it subscribes to its menu when it starts.
        auto nodeOrigin = editor->m_StageNodeOrigin;
        auto nodes = editor->m_NodeCanvas;
        editor->DisposeObject();
        editor = StageNodeEditor::Instance();
        // The new editor has none of the references set on the old one, so those these tests use
        // are wired again, before the frame in which it starts.
        editor->m_Setting->SetJsonFolderPath(m_Folder.string());
        editor->m_StageNodeOrigin = nodeOrigin;
        editor->m_NodeCanvas = nodes;
        editor->NodeMenu = menu("NodeMenu");
        editor->PreviewMenu = menu("PreviewMenu");
        Frame();
        a = Place(1, {100, 0});
        b = Place(2, {300, 0}, false);
        // Leaves the pointer resting on node a, so that the tests begin with that node hovered.
        engine::Input::SetMousePosition(Centre() + Vector2(100, 0));
        Frame();
    }
    // The left button down for one frame of `down` seconds, then up for one of `up`.
    static void Click(float down, float up) {
        engine::Input::PressMouseButton(0);
        Frame(down);
        engine::Input::ReleaseMouseButton(0);
        Frame(up);
    }
    StageNode* a = nullptr;
    StageNode* b = nullptr;
};

TEST_F(StageNodeClickTest, HoverPreviewsAClickOpensTheMenuAndTheMenuDeletes) {
    EXPECT_EQ(editor->CurrentSelectNode(), a);
    EXPECT_EQ(editor->PreviewMenu->TargetNode(), a);
    Click(0.1f, 0.5f);
    EXPECT_TRUE(editor->NodeMenu->IsEnabled());
    EXPECT_EQ(editor->NodeMenu->TargetNode(), a);
    EXPECT_FALSE(editor->PreviewMenu->IsEnabled());
    EXPECT_EQ(editor->NodeMenu->m_StageIndex->GetText(), "1");

    // Typing the other node's index swaps them.
    editor->NodeMenu->OnEditStageIndex("2");
    EXPECT_EQ(a->StageIndex(), 2);
    EXPECT_EQ(b->StageIndex(), 1);
    // Not a number, so the edit is ignored and the node keeps its index.
    editor->NodeMenu->OnEditStageIndex("x");
    EXPECT_EQ(a->StageIndex(), 2);

    // A position edit moves the node once both fields read as numbers.
    engine::InputField* x = SceneObject::CreateUI("X", editor->NodeMenu->GetTransform())->AddComponent<engine::InputField>();
    engine::InputField* y = SceneObject::CreateUI("Y", editor->NodeMenu->GetTransform())->AddComponent<engine::InputField>();
    editor->NodeMenu->m_PositionX = x;
    editor->NodeMenu->m_PositionY = y;
    x->SetTextWithoutNotify("120.5");
    y->SetTextWithoutNotify("oops");
    // The x field is valid but y still reads oops, so neither coordinate is applied.
    editor->NodeMenu->OnEditNodePositionX("120.5");
    EXPECT_EQ(a->GetNodeData().AnchoredPosition.ToVector2(), Vector2(100, 0));
    y->SetTextWithoutNotify("-30");
    editor->NodeMenu->OnEditNodePositionY("-30");
    EXPECT_EQ(a->GetNodeData().AnchoredPosition.ToVector2(), Vector2(120.5f, -30));
    // The menu moves along with the node it belongs to.
    EXPECT_EQ(editor->NodeMenu->GetTransform()->AnchoredPosition(), Vector2(120.5f, -30));

    // Deletes the menu's target, node a, and closes the menu, which would otherwise refer to a
    // node that is gone.
    editor->NodeMenu->OnTouchDeleteNode();
    EXPECT_EQ(editor->StageNodes().size(), 1u);
    EXPECT_FALSE(editor->NodeMenu->IsEnabled());

    // A click on a node opens the menu, a drag over empty space leaves it as it was, a click there closes it.
    engine::Input::SetMousePosition(Centre() + Vector2(300, 0));
    Frame();
    Click(0.1f, 0.5f);
    ASSERT_TRUE(editor->NodeMenu->IsEnabled());
    engine::Input::SetMousePosition(Centre() + Vector2(300, 300));
    engine::Input::PressMouseButton(0);
    Frame(0.1f);
    // The pointer moves 40 pixels while the button is held, which makes this a drag; the Click
    // after it presses and releases on the same spot.
    engine::Input::SetMousePosition(Centre() + Vector2(340, 300));
    Frame(0.1f);
    engine::Input::ReleaseMouseButton(0);
    Frame(0.5f);
    EXPECT_TRUE(editor->NodeMenu->IsEnabled());
    Click(0.1f, 0.5f);
    EXPECT_FALSE(editor->NodeMenu->IsEnabled());
}

TEST_F(StageNodeClickTest, PressesAtMost300MillisecondsApartMoveTheNodeUntilTheNextSingleClick) {
    // The gap is 0.1 s plus the listed time: 0.3 s still counts as a double press, 0.301 s no
    // longer does.
    const std::pair<float, bool> cases[] = {{0.2f, true}, {0.201f, false}};
    for (const auto& [second, relocates] : cases) {
        SCOPED_TRACE(second);
        engine::Input::SetMousePosition(Centre() + Vector2(100, 0));
        // A whole second passes, so that the clicks of the case before cannot pair up with the
        // first one here.
        Frame(1);
        // Press to press: the 0.1 s up frame and the second down frame.
        Click(0.1f, 0.1f);
        engine::Input::PressMouseButton(0);
        Frame(second);
        engine::Input::ReleaseMouseButton(0);
        Frame(0.5f);
        EXPECT_EQ(editor->IsRelocating(), relocates);
        if (!relocates) continue;
        // No button is held: while relocating, the node follows the pointer by itself.
        engine::Input::SetMousePosition(Centre() + Vector2(160, 90));
        Frame();
        EXPECT_EQ(a->GetNodeData().AnchoredPosition.ToVector2(), Vector2(160, 90));
        Click(0.1f, 0.5f);
        EXPECT_FALSE(editor->IsRelocating());
        // Puts the node back under the point where the next case presses.
        editor->EditNodePosition(a, {100, 0});
        Frame();
    }
}

} // namespace

namespace {

TEST(StageMapScenarioLinesTest, ClickWheelAndKeyLinesParseTheirPointsButtonsAndNames) {
    struct Case {
        const char* line;
        bool valid;
        Scenario::kCOMMAND command;
        // Shared by two kinds of line: a click stores the mouse button, with left as the default
        // 0, and a key line stores the key code.
        int button;
    };
    // A point needs both coordinates and takes no button, a wheel line needs its amount, and a key
    // must carry its full name, so LeftShift is accepted and Shift is not.
    const Case cases[] = {
        {"click 100 -20.5", true, Scenario::kCOMMAND::Click, 0},
        {"click 100 20 right", true, Scenario::kCOMMAND::Click, 1},
        {"click 100 20 middle", true, Scenario::kCOMMAND::Click, 2},
        {"click 100 20 thumb", false, {}, 0},
        {"click 100", false, {}, 0},
        {"point 100 -20.5", true, Scenario::kCOMMAND::Point, 0},
        {"point 100", false, {}, 0},
        {"point 100 20 left", false, {}, 0},
        {"wheel -2", true, Scenario::kCOMMAND::Wheel, 0},
        {"wheel", false, {}, 0},
        {"key-down LeftShift", true, Scenario::kCOMMAND::KeyDown, static_cast<int>(engine::kKEY_CODE::LeftShift)},
        {"key-up F12", true, Scenario::kCOMMAND::KeyUp, static_cast<int>(engine::kKEY_CODE::F12)},
        {"key-down Shift", false, {}, 0},
        {"key-down None", false, {}, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Scenario> parsed = Scenario::Parse(c.line, &error);
        // Fatal on purpose: going on with a line that was wrongly refused would read an empty
        // optional.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.line << ": " << error;
        if (!c.valid) continue;
        EXPECT_EQ(parsed->Lines()[0].Command, c.command) << c.line;
        EXPECT_EQ(parsed->Lines()[0].Button, c.button) << c.line;
    }
}

TEST_F(StageNodePlaceModeTest, ScenarioClicksAndKeysReachTheEditor) {
    editor->UpdateCurrentFile(nullptr);
    editor->OnTogglePlaceNode(true);
    const engine::Vector2 c = Centre();
    // Scenario points are screen pixels, so the offsets are added to the centre as Press does in
    // the mouse tests.
    auto at = [&](float dx, float dy) { return std::to_string(c.x + dx) + " " + std::to_string(c.y + dy); };
    // The same steps as in the mouse test, written as a script: a click, a click with shift held,
    // a right click that ends the mode, and a last click that must place nothing.
    const std::string text = "click " + at(74, -26) + "\nkey-down LeftShift\nclick " + at(260, -10) + "\nkey-up LeftShift\nclick " +
                             at(0, 0) + " right\nclick " + at(300, 300) + "\n";
    const std::optional<Scenario> scenario = Scenario::Parse(text, nullptr);
    ASSERT_TRUE(scenario);
    std::ostringstream out;
    // The step function and the runner are given the same frame length, so the time the runner
    // counts matches the time the engine advances.
    ScenarioRunner runner([] { engine::Engine::Step(1.0f / 60); }, 1.0 / 60, out);
    ASSERT_EQ(runner.Run(*scenario), 0) << out.str();
    ASSERT_EQ(editor->StageNodes().size(), 2u) << "the right click ended the place mode";
    EXPECT_EQ(editor->StageNodes()[0]->GetNodeData().AnchoredPosition.ToVector2(), Vector2(50, -50));
    EXPECT_EQ(editor->StageNodes()[1]->GetNodeData().AnchoredPosition.ToVector2(), Vector2(250, -50));
    EXPECT_FALSE(editor->IsEnablePlaceNodeMode());
}

} // namespace

namespace {

class SimpleLineTest : public EngineTest {};

// An angle in [0, 360), as the transform reports it.
float InOneTurn(float degrees) {
    // fmod keeps the sign of its first operand, so a negative result is lifted by one turn: -90
    // becomes 270 and -216.87 becomes 143.13.
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}

TEST_F(SimpleLineTest, TheLineStandsOnItsBottomEdgeTurnedAndStretchedToReachThePoint) {
    SceneObject* obj = SceneObject::CreateUI("Line");
    obj->GetTransform()->SetSizeDelta({6, 10});
    obj->AddComponent<engine::Image>();
    auto* line = obj->AddComponent<SimpleLine>();
    // Reset moves the pivot to the middle of the bottom edge. The line can then turn about its
    // start and grow towards the other point by height alone.
    line->Reset();
    EXPECT_EQ(obj->GetTransform()->Pivot(), Vector2(0.5f, 0));
    struct Case {
        Vector2 from, to;
        float angle, length;
    };
    // An unturned line points up, so the angle is the direction's angle less 90 degrees. From (0,
    // 0) to (-30, -40) that is -126.87 - 90 = -216.87, with a length of 50, the root of 900 +
    // 1600.
    const Case cases[] = {{{0, 0}, {0, 100}, 0, 100}, {{10, 10}, {40, 10}, -90, 30}, {{0, 0}, {-30, -40}, -216.8699f, 50}};
    for (const Case& c : cases) {
        line->UpdateLine(c.from, c.to);
        // Both sides are brought into one turn first, since the same direction can be written as
        // -90 or 270.
        EXPECT_NEAR(InOneTurn(obj->GetTransform()->LocalEulerAngles().z), InOneTurn(c.angle), 1e-2);
        EXPECT_FLOAT_EQ(obj->GetTransform()->SizeDelta().y, c.length);
        EXPECT_FLOAT_EQ(obj->GetTransform()->SizeDelta().x, 6) << "the width stays";
    }
}

} // namespace
