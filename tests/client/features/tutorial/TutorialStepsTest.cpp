/*
 * Tests what the single steps do: which button, node, load, clear or touch ends them, and what
 * they leave behind when they end or are dropped. A step runs after its own wait, so each test
 * plays from a group's step, lets slightly more than that wait pass and only then looks for hooks,
 * locks and the mask's hole. Targets are found through marker components with a key, or through
 * the stage map's slots. The bubble's placement is computed from the mask rectangle and is tested
 * without playing a group.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "client/features/tutorial/TutorialGameStartSteps.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace {

class TutorialStepsTest : public TutorialTest {
protected:
    // A marker with the key on a button of the screen canvas; `named` is the button it names
    // (its own when null).
    TutorialButton* Marker(const std::string& key, engine::Button* named = nullptr) {
        engine::Button* own = MakeButton("UICanvas", "Marked");
        auto* marker = own->GetSceneObject()->AddComponent<TutorialButton>();
        marker->Key = key;
        marker->Button = named ? named : own;
        return marker;
    }
    // The button on the marker's own object, which differs from marker->Button when another button
    // was named.
    static engine::Button* OwnButton(TutorialButton* marker) { return marker->GetSceneObject()->GetComponent<engine::Button>(); }
};

TEST_F(TutorialStepsTest, TheSceneStepToTheStageMapReloadsTheLobbyUnlessAStoryOrBattleIsLeftAnyway) {
    struct Row {
        const char* Scene;
        bool Loads;
    };
    for (const Row& row : {Row{"Title", true}, Row{"Lobby", true}, Row{"Story", false}, Row{"InGame", false}}) {
        SCOPED_TRACE(row.Scene);
        // The scene is changed past SceneLoader, so a load that SceneLoader reports later is one
        // the step asked for.
        engine::SceneManager::LoadScene(row.Scene);
        Frame();
        Runner()->StartTutorialGroup(kGROUP::Trigger1_6);
        Run(0.35f);
        ASSERT_EQ(CurrentID(), 600);
        EXPECT_EQ(SceneLoader::Instance()->IsLoading(), row.Loads);
        // The step ends at the fade-out of the load that leaves the scene, whoever starts it.
        if (!row.Loads) SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
        // Stops at the change of step, not at the load's end, because the step ends while the load
        // is still under way.
        for (int i = 0; i < 600 && CurrentID() == 600; ++i) Frame();
        EXPECT_EQ(CurrentID(), 601);
        Runner()->DisposeObject();
        // The rest of the load is played out, so that the next row does not find it running and
        // take it for its own.
        for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
    }
}

TEST_F(TutorialStepsTest, AClearWatchAlreadySatisfiedSavesInItsFirstFrameAndAFailedSaveEndsTheRun) {
    // Step 603 watches for this stage's clear. It is cleared before the step starts, so the step
    // must test the present state and not only wait for a change.
    SetClear(GameStartStage(104), 3);
    struct Row {
        const char* Name;
        bool Fails;
    };
    for (const Row& row : {Row{"saved", false}, Row{"refused", true}}) {
        SCOPED_TRACE(row.Name);
        PlayFrom(kGROUP::Trigger1_6, 603);
        Run(0.3f);
        // A few frames of slack after the wait; more would hide a watch that is slow to notice the
        // clear.
        for (int i = 0; i < 3 && m_Network->Pending().empty(); ++i) Frame();
        ASSERT_EQ(m_Network->Pending().size(), 1u);
        EXPECT_EQ(ScriptedNetwork::Body(m_Network->Pending()[0])["groupId"].AsInt(), 6);
        EXPECT_TRUE(Runner()->IsTutorialPlaying()) << "the group moves on only after the answer";
        m_Network->Answer(R"({"tutorialList": [{"groupId": 1}, {"groupId": 2}, {"groupId": 3}, {"groupId": 4}, {"groupId": 6}]})", row.Fails);
        EXPECT_FALSE(Runner()->IsTutorialPlaying());
        EXPECT_FALSE(CoverOn());
        // The answer lists group 6 in both rows, but when it fails its body must not be taken
        // over, so the group stays uncleared.
        EXPECT_EQ(DataManager::Instance()->IsTutorialClear(kGROUP::Trigger1_6), !row.Fails);
        // Resets the list so that the second row can play group 6 again; a cleared group would not
        // start.
        Tutorials("[1, 2, 3, 4]");
    }
    // The next start replays the unsaved group from its first step.
    Runner()->StartTutorial();
    // The list ends at group 4 again, so the queue begins with the first step of group 5.
    EXPECT_EQ(CurrentID(), 500);
}

TEST_F(TutorialStepsTest, AButtonStepHooksTheNamedOrTheMarkersOwnButtonAfterTheScreensHandler) {
    // Step 602 hooks the button the marker names, step 503 the button on the marker's own object.
    // Each row gives the marker both, so that hooking the wrong one is noticed.
    struct Row {
        kGROUP Group;
        int Step;
        bool OwnButton;
    };
    for (const Row& row : {Row{kGROUP::Trigger1_6, 602, false}, Row{kGROUP::Trigger1_5, 503, true}}) {
        SCOPED_TRACE(row.Step);
        engine::Button* named = MakeButton("UICanvas", "Named");
        TutorialButton* marker = Marker(row.Step == 602 ? TutorialData::kKEY_ENTER_STAGE_BUTTON : TutorialData::kKEY_ENTER_BATTLE_BUTTON, named);
        engine::Button* other = MakeButton("UICanvas", "Other");
        engine::Button* hooked = row.OwnButton ? OwnButton(marker) : named;
        engine::Button* ignored = row.OwnButton ? named : OwnButton(marker);
        std::vector<std::string> order;
        // The screen's listener is there before the step hooks the button, as it would be on a
        // real screen.
        hooked->OnClick().AddListener([&order] { order.push_back("screen"); });
        PlayFrom(row.Group, row.Step);
        Run(0.85f);
        ASSERT_EQ(CurrentID(), row.Step);
        EXPECT_GT(Runner()->CurrentData()->MaskRect.width, 0.0f) << "the marker's rectangle is the hole";
        EXPECT_FALSE(other->Interactable()) << "every other screen button is locked";
        EXPECT_TRUE(hooked->Interactable());
        // Switched on first, so that the lock cannot be the reason why its press does nothing.
        ignored->SetInteractable(true);
        ignored->Press();
        EXPECT_EQ(CurrentID(), row.Step) << "the other button does not end the step";
        // Added while the step's hook is in place, this listener must still run although the step
        // reacts to the same press.
        hooked->OnClick().AddListener([&order] { order.push_back("later"); });
        hooked->Press();
        EXPECT_EQ(order, (std::vector<std::string>{"screen", "later"})) << "the step's own handler runs after the screen's";
        EXPECT_TRUE(other->Interactable()) << "the press unlocks the screen";
        if (row.Step == 602) {
            Run(0.35f);
            EXPECT_EQ(CurrentID(), 603);
        } else {
            EXPECT_EQ(CurrentID(), 503) << "the battle-start press waits for the load it starts";
            // Raising the callback directly ends the step's wait without running a load.
            SceneLoader::Instance()->SceneLoadEndCallback.Invoke();
            Run(0.15f);
            EXPECT_EQ(CurrentID(), 504);
        }
        Runner()->DisposeObject();
        // The objects are destroyed at once, or the next row would find this row's marker and
        // buttons on the same canvas.
        engine::Object::DestroyImmediate(marker->GetSceneObject());
        engine::Object::DestroyImmediate(named->GetSceneObject());
        engine::Object::DestroyImmediate(other->GetSceneObject());
    }
}

TEST_F(TutorialStepsTest, AStepDroppedBeforeItEndsLeavesNoHandlerOrRoutine) {
    struct Row {
        kGROUP Group;
        int Step;
        float Wait;
    };
    Probes(kGROUP::HardStage, {{1, 0}});
    // Each wait is a little longer than its step's own delay, so the step has run and holds at
    // least one hook when it is dropped.
    for (const Row& row : {Row{kGROUP::Trigger1_5, 505, 4.05f}, Row{kGROUP::Trigger1_6, 602, 0.85f}, Row{kGROUP::Trigger1_6, 603, 0.35f}}) {
        SCOPED_TRACE(row.Step);
        TutorialButton* marker = Marker(TutorialData::kKEY_ENTER_STAGE_BUTTON);
        // Taken after the marker is made and before the group starts, so the count covers just
        // what the step adds.
        const size_t routines = engine::RoutineScheduler::LiveCount();
        PlayFrom(row.Group, row.Step);
        Run(row.Wait);
        ASSERT_EQ(CurrentID(), row.Step);
        // The step is kept by pointer because the runner's current step is another one once the
        // probe group has started.
        TutorialData* step = Runner()->CurrentData();
        EXPECT_GT(step->HookCount(), 0u);
        Runner()->StartTutorialGroup(kGROUP::HardStage);
        EXPECT_EQ(step->HookCount(), 0u);
        EXPECT_EQ(OwnButton(marker)->OnClick().RuntimeListenerCount(), 0);
        Frame();
        // The hooks are gone at once, but a stopped routine may be counted until the scheduler's
        // next frame, hence the frame before this check.
        EXPECT_EQ(engine::RoutineScheduler::LiveCount(), routines) << "its wait is gone by the next frame";
        Runner()->DisposeObject();
        engine::Object::DestroyImmediate(marker->GetSceneObject());
    }
}

TEST_F(TutorialStepsTest, AMissingTargetIsSoughtForAWhileThenTheRunEnds) {
    PlayFrom(kGROUP::Trigger1_6, 602);
    Run(0.85f);
    ASSERT_EQ(CurrentID(), 602);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect.width, 0.0f);
    // The marker appears a second into the search, so the step has to look again and not only once
    // when it runs.
    Run(1.0f);
    TutorialButton* marker = Marker(TutorialData::kKEY_ENTER_STAGE_BUTTON);
    Frame();
    EXPECT_GT(Runner()->CurrentData()->MaskRect.width, 0.0f) << "found late, the step is drawn again";
    EXPECT_TRUE(Shown(View()->m_GlowImage));
    // Exactly one listener: drawing the step again must not hook the button twice.
    EXPECT_EQ(OwnButton(marker)->OnClick().RuntimeListenerCount(), 1);
    Runner()->DisposeObject();
    engine::Object::DestroyImmediate(marker->GetSceneObject());

    engine::LogCapture log;
    PlayFrom(kGROUP::Trigger1_6, 602);
    Run(0.85f);
    // The two runs lie on either side of the search limit, about half a second before it and about
    // half a second after it.
    Run(TutorialData::kTARGET_SEARCH_SECONDS - 0.5f);
    EXPECT_TRUE(Runner()->IsTutorialPlaying());
    Run(1.0f);
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    EXPECT_EQ(log.CountContaining("step 602 found no target", engine::kLOG_LEVEL::Error), 1);
}

TEST_F(TutorialStepsTest, AScreenTouchWaitTestsTheFrameItStartsIn) {
    // The short wait keeps the step from running inside the start call, so it runs in the next
    // frame, the same one that takes in the press made below.
    auto steps = Probes(kGROUP::HardStage, {{1, 0.01f}});
    engine::Input::EnsureRegistered();
    int touched = 0;
    steps[0]->OnRun = [&touched](ProbeStep& step) { step.WaitForPress([&touched] { ++touched; }); };
    engine::Input::PressMouseButton(0);
    Runner()->StartTutorialGroup(kGROUP::HardStage);
    Frame();
    ASSERT_EQ(steps[0]->Runs, 1);
    EXPECT_EQ(touched, 1) << "the press of the frame the step starts in counts";

    // One more frame passes with the button still down, so the press is no longer new when the
    // second wait begins.
    Frame();
    steps[0]->WaitForPress([&touched] { ++touched; });
    Run(0.2f);
    EXPECT_EQ(touched, 1) << "a button held down is no new press";
    engine::Input::ReleaseMouseButton(0);
    Frame();
    // Only a release followed by a press makes a new touch. It answers the wait that has been open
    // since before the release, so the count goes from 1 to 2.
    engine::Input::PressMouseButton(0);
    Frame();
    EXPECT_EQ(touched, 2);
    engine::Input::ReleaseMouseButton(0);
    Frame();
}

} // namespace

namespace {

TEST_F(TutorialStepsTest, ANodeStepHolesItsNodeAndFreesTheMapOnlyWhenThatNodeIsPressed) {
    // With the first three stages cleared, node 104 is the next one on the map and node 103 is an
    // already cleared one beside it.
    Clears({{101001, "111"}, {101002, "111"}, {101003, "111"}});
    StageFullPopup* map = OpenMap(Tables().GetChapterGroupData(1), false);
    ASSERT_NE(map, nullptr);
    // The map gets a second to settle before the slots are looked up, since the mask is later
    // compared with the slot's place on screen.
    Run(1);
    StageSlot* target = map->FindSlotByGroup(104);
    StageSlot* other = map->FindSlotByGroup(103);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(other, nullptr);
    PlayFrom(kGROUP::Trigger1_6, 601);
    Run(0.35f);
    ASSERT_EQ(CurrentID(), 601);
    EXPECT_EQ(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(target->GetSceneObject()->GetTransform()));
    EXPECT_FALSE(map->m_StageScroll->Horizontal()) << "the map does not scroll under the step";
    EXPECT_FALSE(other->m_Button->Interactable());
    EXPECT_TRUE(target->m_Button->Interactable());
    other->m_Button->Press();
    EXPECT_EQ(CurrentID(), 601);
    target->m_Button->Press();
    // No frame runs between the press and this check, so the node's step must move on within the
    // press itself.
    EXPECT_EQ(CurrentID(), 602);
    EXPECT_TRUE(map->m_StageScroll->Horizontal());
    EXPECT_TRUE(other->m_Button->Interactable());
}

// The hole spans x 400 to 600 and y 300 to 400. Left puts the bubble's right middle 50 before the
// left edge, at (350, 350). Above puts its lower right corner 50 over the top, at (450, 450).
// Below puts its upper left corner 50 under the bottom, at (400, 250).
TEST_F(TutorialStepsTest, TheBubblePlacementsSitBesideTheHole) {
    using TutorialSteps::kBUBBLE_PLACEMENT;
    ProbeStep step(1);
    step.MaskRect = {400, 300, 200, 100};
    struct Row {
        kBUBBLE_PLACEMENT Placement;
        engine::Vector2 Pivot, ScreenPoint;
    };
    for (const Row& row : {Row{kBUBBLE_PLACEMENT::Left, {1, 0.5f}, {350, 350}}, Row{kBUBBLE_PLACEMENT::Above, {1, 0}, {450, 450}},
                           Row{kBUBBLE_PLACEMENT::Below, {0, 1}, {400, 250}}}) {
        TutorialSteps::PlaceBubble(step, row.Placement);
        EXPECT_EQ(step.BubblePivot, row.Pivot);
        EXPECT_EQ(step.BubblePosition, TutorialData::GetBubbleScreenPoint(row.ScreenPoint));
    }
    // On the tutorial canvas, which spans the screen, a screen point is taken from the canvas's centre.
    const engine::Vector2 centre = engine::Screen::Size() / 2;
    const engine::Vector2 local = TutorialData::GetBubbleScreenPoint(centre + engine::Vector2{100, -40});
    // Screen distances are divided by the canvas scale: at a scale of 2, the offset (100, -40)
    // from the centre becomes (50, -20).
    const float scale = Runner()->Canvas()->ScaleFactor();
    EXPECT_NEAR(local.x, 100 / scale, 0.01f);
    EXPECT_NEAR(local.y, -40 / scale, 0.01f);
}

} // namespace
