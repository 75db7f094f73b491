/*
 * Drives the stage node editor through simulated taps and mouse input, over temporary copies of
 * two chapter files, and checks nodes, links, menus and dialogs. The fixture boots the sample
 * content, points the editor at the copies and loads its scene; its helpers find UI objects by
 * path and open chapter 1. Time moves with Frame, so the tests pick frame lengths that land inside
 * a tween or beyond its end. A separate test covers the scrolling arrows of a direction line
 * without that scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/data/tables/TableFixture.h"
#include "client/stage/StageTemplates.h"
#include "client/tools/SimpleLine.h"
#include "client/tools/StageNodeEditor.h"
#include "client/tools/StageNodeEditorScene.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/BuildPaths.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace {
namespace fs = std::filesystem;
using namespace Brackwen::StageNodeTool;
using engine::SceneObject;
using engine::Vector2;

// The editor's own scene over a copy of the sample's stage maps.
class StageNodeEditorSceneTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        m_Folder = fs::temp_directory_path() / ("brackwen-stage-scene-" + std::to_string(::getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        for (const char* name : {"Chapter_01.json", "Chapter_02.json"})
            fs::copy_file(fs::path(BRACKWEN_SAMPLE_RESOURCES_DIR) / "../packs/scripts/Scripts/StageNodePlace" / name, m_Folder / name);
        RegisterStageHubTemplates();
        // Has to precede LoadScene, so that the editor created with the scene lists and saves the
        // copies.
        SetStageNodeEditorFolder(m_Folder.string());
        RegisterStageNodeEditorScene();
        engine::SceneManager::LoadScene(stagemapeditor::kSCENE_NAME);
        Frame();
        editor = StageNodeEditor::Instance();
    }
    void TearDown() override {
        // TearDown also runs when an assertion ends SetUp early, in which case there may be no
        // editor to dispose of.
        if (StageNodeEditor::HasInstance()) StageNodeEditor::Instance()->DisposeObject();
        // The folder setting outlives the scene, so it is cleared before the folder it names is
        // deleted.
        SetStageNodeEditorFolder({});
        fs::remove_all(m_Folder);
        UseResources(Root());
        TablesTest::TearDown();
    }
    // Takes a path below StageNodeEditor in the root canvas named UICanvas, and returns null when
    // there is no such canvas or object.
    static SceneObject* At(const std::string& path) {
        engine::Transform* found = nullptr;
        for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
            if (canvas->IsRootCanvas() && canvas->GetSceneObject()->Name() == "UICanvas")
                found = canvas->GetTransform()->Find("StageNodeEditor/" + path);
        return found ? found->GetSceneObject() : nullptr;
    }
    // Returns void because ASSERT macros need it. A failed assertion leaves this helper but not
    // the calling test, which carries on with its next step.
    static void Tap(const std::string& path) {
        SceneObject* target = At(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<SceneObject>(target))) << path;
    }
    // Uses EXPECT, as ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets the default position.
    static Vector2 ScreenOf(const StageNode* node) {
        Vector2 p;
        EXPECT_TRUE(engine::InputDriver::ScreenCenterOf(node->m_StageSlotObject->TargetGraphic->GetSceneObject(), p));
        return p;
    }
    static std::vector<int> Next(StageNode* node) {
        const auto& next = node->GetNodeData().NextStageIndex;
        return {next.begin(), next.end()};
    }
    // Chapter 1 through the picker: its chapter source, then its entry.
    void OpenChapterOne() {
        Tap("ToolBar/Open");
        Tap("Dialogs/JsonFileSelector/Sources/Stage");
        // The entry shown is the current chapter's: choosing it again takes a move away first.
        editor->m_FileSelector->m_Dropdown->SetValue(0);
        editor->m_FileSelector->m_Dropdown->SetValue(1);
        Frame();
    }
    bool NodeLayerTakesInput() const { return editor->m_NodeCanvasGroup->BlocksRaycasts() && editor->m_NodeCanvasGroup->Interactable(); }

    StageNodeEditor* editor = nullptr;
    fs::path m_Folder;
};

TEST_F(StageNodeEditorSceneTest, ThePickerOpensAChapterAndItsDialogClosesOnceAfterItsExitTween) {
    EXPECT_EQ(editor->m_Setting->JsonFileNames(), (std::vector<std::string>{"Chapter_01", "Chapter_02"}));
    OpenChapterOne();
    EXPECT_FALSE(NodeLayerTakesInput()) << "the node layer waits while a dialog is open";
    ASSERT_EQ(editor->StageNodes().size(), 6u);
    EXPECT_EQ(editor->CurrentFileName, "Chapter_01");
    // The count is padded to two digits, and its colour is fully opaque once no stage lacks a
    // node. After a deletion it becomes "05 / 06" with alpha 99.
    EXPECT_EQ(editor->m_NodeCountText->GetText(), "<color=#FFFFFFFF>06 / 06</color>");
    EXPECT_FALSE(editor->m_PlaceButton->Interactable()) << "every stage of the chapter has its node";
    EXPECT_EQ(Next(editor->FindNode(103)), (std::vector<int>{104, 106}));
    EXPECT_EQ(editor->StageBackgrounds().size(), 2u);

    // The close plays the exit tween; a second close meanwhile does nothing.
    int closed = 0;
    // Two close requests follow, the tap and a direct call during the tween; a count of 1 shows
    // that the second did not start another close.
    editor->m_FileSelector->OnClose.Add([&] { ++closed; });
    Tap("Dialogs/JsonFileSelector/Close");
    SceneObject* dialog = editor->m_FileSelector->GetSceneObject();
    EXPECT_TRUE(dialog->ActiveSelf());
    editor->m_FileSelector->OnTouchClose();
    Frame(0.3f);
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(NodeLayerTakesInput());

    // Opened again, it shows as laid out, on the current chapter's entry.
    Tap("ToolBar/Open");
    EXPECT_TRUE(dialog->ActiveSelf());
    // The exit tween must not leave its end state behind, so the reopened dialog has to be fully
    // opaque again.
    EXPECT_FLOAT_EQ(dialog->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(editor->m_FileSelector->m_Dropdown->Value(), 1);
}

TEST_F(StageNodeEditorSceneTest, HoverHighlightsAndPreviewsANodeAndAClickOpensItsMenuAtOnce) {
    OpenChapterOne();
    editor->m_FileSelector->OnTouchClose();
    Frame(0.3f);
    StageNode* node = editor->FindNode(103);
    ASSERT_NE(node, nullptr);
    engine::Input::SetMousePosition(ScreenOf(node));
    Frame();
    EXPECT_EQ(editor->CurrentSelectNode(), node);
    EXPECT_EQ(editor->PreviewMenu->TargetNode(), node);
    EXPECT_EQ(editor->PreviewMenu->m_StageIndex->GetText(), "103");
    Frame(0.1f);
    // Taken partway through the highlight tween, where the outline must be strictly between zero
    // and its full distance. A highlight that jumped to its end would fail here.
    const float early = node->m_Outline->EffectDistance().x;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, StageNode::kHIGHLIGHT_DISTANCE);
    // Another half second takes the tween past its end, so the exact distance can be compared.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(node->m_Outline->EffectDistance(), Vector2(10, 10));

    // A click on the node: its menu opens without its tween and takes input at once.
    engine::Input::PressMouseButton(0);
    Frame();
    engine::Input::ReleaseMouseButton(0);
    Frame();
    StageNodeMenu* menu = editor->NodeMenu.Get();
    EXPECT_EQ(menu->TargetNode(), node);
    EXPECT_TRUE(menu->m_RootCanvasGroup->BlocksRaycasts());
    EXPECT_FLOAT_EQ(menu->m_RootCanvasGroup->Alpha(), 1);
    EXPECT_EQ(menu->m_StageIndex->GetText(), "103");

    // Leaving the node turns its outline back; a click on empty space closes the menu with its tween.
    engine::Input::SetMousePosition({engine::Screen::Width() * 0.5f, 60});
    Frame(0.3f);
    Frame(0.3f);
    EXPECT_EQ(node->m_Outline->EffectDistance(), Vector2(0, 0));
    engine::Input::PressMouseButton(0);
    Frame();
    engine::Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_TRUE(menu->GetSceneObject()->ActiveSelf()) << "still hiding";
    // Input is cut off as soon as hiding starts, while the object itself stays active until the
    // tween ends.
    EXPECT_FALSE(menu->m_RootCanvasGroup->BlocksRaycasts());
    Frame(0.3f);
    EXPECT_FALSE(menu->IsEnabled());
}

TEST_F(StageNodeEditorSceneTest, TheMenuDeletesAndTheSavedChapterReadsBackWithItsLinks) {
    OpenChapterOne();
    editor->m_FileSelector->OnTouchClose();
    Frame(0.3f);
    // Placed on its node again and again (as while the node moves), the menu keeps the view's zoom.
    for (int i = 0; i < 5; ++i) {
        // Five placements in a row would show a scale that builds up: a zoom applied relative to
        // the previous one would drift from kVIEW_ZOOM.
        editor->NodeMenu->SetMenuActive(editor->FindNode(103), true);
        Frame();
    }
    EXPECT_FLOAT_EQ(editor->NodeMenu->GetTransform()->LocalScale().x, stagemapeditor::kVIEW_ZOOM);
    EXPECT_TRUE(editor->NodeMenu->m_RootCanvasGroup->BlocksRaycasts());
    Tap("View/Menus/NodeMenu/Box/Delete");
    Frame(0.3f);
    EXPECT_EQ(editor->FindNode(103), nullptr);
    // Stage 103 led to 104 and 106, and 102 led to 103. The deletion joins the gap by giving 102
    // both successors.
    EXPECT_EQ(Next(editor->FindNode(102)), (std::vector<int>{104, 106}));
    EXPECT_EQ(editor->m_NodeCountText->GetText(), "<color=#FFFFFF99>05 / 06</color>");
    // Stage 103 now has no node, so there is something to place again.
    EXPECT_TRUE(editor->m_PlaceButton->Interactable());

    Tap("ToolBar/Save");
    EXPECT_EQ(editor->m_FileSaver->m_FileNameField->GetText(), "Chapter_01");
    // The name field is filled with the open chapter, whose file exists, so the hint speaks of an
    // update and not of a new file.
    EXPECT_EQ(editor->m_FileSaver->m_TipText->GetText(), JsonFileSaver::kHINT_UPDATE);
    Tap("Dialogs/JsonFileSaver/Confirm");
    Tap("Dialogs/JsonFileSaver/Close");
    Frame(0.3f);

    // Reads the chapter again through the picker, so the checks below see what was saved and not
    // what the editor still held.
    OpenChapterOne();
    ASSERT_EQ(editor->StageNodes().size(), 5u);
    EXPECT_EQ(Next(editor->FindNode(102)), (std::vector<int>{104, 106}));
    EXPECT_TRUE(editor->IsRestIndex(103));
}

// Builds on the plain engine fixture, as the line needs neither the sample content nor the editor
// scene.
class DirectionLineTest : public EngineTest {};

TEST_F(DirectionLineTest, TheArrowsFadeInAndScrollAlongTheLineUntilSwitchedOff) {
    SceneObject* obj = SceneObject::CreateUI("Line");
    auto* line = obj->AddComponent<DirectionLine>();
    line->m_LineImage = obj->AddComponent<engine::Image>();
    SceneObject* arrowObject = SceneObject::CreateUI("Arrows", obj->GetTransform());
    // The strip is 300 high and the texture 100, so the texture has to repeat 300 / 100 = 3 times,
    // the uv height checked below.
    arrowObject->GetTransform()->SetSizeDelta({20, 300});
    auto* arrows = arrowObject->AddComponent<engine::RawImage>();
    arrows->SetTexture(std::make_shared<engine::Texture2D>("Arrow", 20, 100));
    arrows->SetColor({1, 1, 1, 0});
    // Starts at an offset of 0.5 so that the negative offset checked later proves a restart from
    // 0; rolling on from 0.5 would leave it higher.
    arrows->SetUvRect({0, 0.5f, 1, 1});
    line->m_DirectionImage = arrows;
    line->m_TweenDuration = 0.2f;
    line->m_RollingSpeed = 2;

    line->SetActiveDirection(true);
    // Longer than the 0.2 second tween, so both fades are complete: the plain line is gone and the
    // arrows are opaque.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(line->m_LineImage->GetColor().a, 0);
    EXPECT_FLOAT_EQ(arrows->GetColor().a, 1);
    EXPECT_TRUE(line->IsRolling());
    EXPECT_FLOAT_EQ(arrows->UvRect().height, 3) << "the texture repeats over the line's length";
    EXPECT_LT(arrows->UvRect().y, 0) << "the offset starts from 0 and falls";
    const float offset = arrows->UvRect().y;
    Frame(0.25f);
    Frame(0.25f);
    // Two frames of 0.25 seconds at speed 2 lower the offset by 2 * 0.5 = 1. The tolerance allows
    // for rounding in the summed steps.
    EXPECT_NEAR(arrows->UvRect().y, offset - 1, 1e-4) << "speed 2 over half a second";

    // Switching off runs the same fades the other way and stops the scrolling, so the line is back
    // for the zero height case.
    line->SetActiveDirection(false);
    Frame(0.25f);
    EXPECT_FALSE(line->IsRolling());
    EXPECT_FLOAT_EQ(line->m_LineImage->GetColor().a, 1);
    EXPECT_FLOAT_EQ(arrows->GetColor().a, 0);

    // A strip of no height has nothing to scroll.
    arrowObject->GetTransform()->SetSizeDelta({20, 0});
    line->SetActiveDirection(true);
    Frame();
    EXPECT_FALSE(line->IsRolling());
}

} // namespace
