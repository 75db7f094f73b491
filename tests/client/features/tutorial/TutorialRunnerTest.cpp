/*
 * Tests the runner itself: which steps it queues, how it moves between them, how it waits, and
 * what it cleans up when a run is dropped. Many tests replace a group's steps with probes, given
 * as pairs of id and wait, that count their runs and can call back into the runner while they are
 * drawn. The current step is held apart from the queue, so a started group shows its first id as
 * current and the rest as queued. The last tests cover the button lock and the hooks through which
 * the screens reach the runner.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "client/foundation/core/TutorialHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

class TutorialRunnerTest : public TutorialTest {};

TEST_F(TutorialRunnerTest, TheGameStartQueuesEveryGroupAboveTheLastClearedOneAndRunsItsFirstStep) {
    // Ids are the group's number times a hundred plus the position, so groups 5 to 9 cover 500 to
    // 916. The first becomes current and the others stay queued in this order.
    std::vector<int> expected{500, 501, 502, 503, 504, 505, 506, 600, 601, 602, 603, 700, 701, 702, 703, 704, 705, 706, 707, 708, 709};
    for (int id = 800; id <= 808; ++id) expected.push_back(id);
    for (int id = 900; id <= 916; ++id) expected.push_back(id);
    Runner()->StartTutorial();
    ASSERT_EQ(CurrentID(), expected.front());
    EXPECT_EQ(Runner()->QueuedIDs(), std::vector<int>(expected.begin() + 1, expected.end()));
    EXPECT_TRUE(Runner()->IsTutorialPlaying()) << "playing during the first step's wait";
    EXPECT_TRUE(CoverOn()) << "the cover holds the screen during the wait";
    EXPECT_FALSE(SceneLoader::Instance()->IsLoading());
    // The step's work follows its wait: no load runs right after the start, and one runs after
    // 0.35 seconds.
    Run(0.35f);
    EXPECT_TRUE(SceneLoader::Instance()->IsLoading()) << "step 500 leads back to the stage map";
    EXPECT_TRUE(m_Network->Pending().empty());
}

TEST_F(TutorialRunnerTest, WithTheLastWatchedStageClearedTheGroupsLeftAreSavedInOrderAndTheLobbyLoads) {
    Tutorials("[1, 2, 3, 4, 5, 6]");
    // Groups 1 to 6 are cleared already, so with this stage cleared too, groups 7, 8 and 9 have
    // nothing left to teach and are only saved.
    SetClear(GameStartStage(105), 3);
    Runner()->StartTutorial();
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    EXPECT_TRUE(Runner()->QueuedIDs().empty());
    EXPECT_TRUE(SceneLoader::Instance()->IsLoading());
    EXPECT_EQ(AnswerSaves(), (std::vector<int>{7, 8, 9}));
}

TEST_F(TutorialRunnerTest, AGroupStartsUnlessClearedReplacingWhatPlaysAndRestartingItself) {
    auto first = Probes(kGROUP::HardStage, {{10, 0}, {11, 0}});
    auto second = Probes(kGROUP::DailyDungeonGroup, {{20, 0}, {21, 0}});

    Runner()->StartTutorialGroup(kGROUP::HardStage);
    ASSERT_EQ(CurrentID(), 10);
    // HardStage is not cleared yet, so this start takes over at once; its step 11 must not remain
    // in the queue behind step 21.
    Runner()->StartTutorialGroup(kGROUP::DailyDungeonGroup);
    EXPECT_EQ(CurrentID(), 20) << "the running group is dropped";
    EXPECT_EQ(Runner()->QueuedIDs(), std::vector<int>{21});
    Runner()->MoveToNext();
    ASSERT_EQ(CurrentID(), 21);
    Runner()->StartTutorialGroup(kGROUP::DailyDungeonGroup);
    EXPECT_EQ(CurrentID(), 20) << "the same group starts again from its first step";
    EXPECT_EQ(second[0]->Runs, 2);

    // The added 100 makes HardStage count as cleared while the daily dungeon group is still
    // playing.
    Tutorials("[1, 2, 3, 4, 100]");
    Runner()->StartTutorialGroup(kGROUP::HardStage);
    EXPECT_EQ(CurrentID(), 20) << "a cleared group changes nothing, even while another plays";
    EXPECT_EQ(first[0]->Runs, 1);

    engine::LogCapture log;
    // The run in progress is dropped here too, unlike the start of a cleared group just above,
    // which leaves it alone.
    Runner()->StartTutorialGroup(kGROUP::None);
    EXPECT_FALSE(Runner()->IsTutorialPlaying()) << "an unknown group leaves the runner idle";
    EXPECT_EQ(log.CountContaining("'$None' 그룹에 해당하는 튜토리얼 데이터를 찾을 수 없습니다.", engine::kLOG_LEVEL::Warning), 1);
}

// The first probe asks for the next step from inside its own run. The runner has to finish that
// step's drawing first and then go on in the same routine, otherwise the old step would be drawn
// over the new one or two routines would advance the queue.
TEST_F(TutorialRunnerTest, AMoveInsideTheStepsOwnDrawIsDeferredToTheSameFrameInOneRoutine) {
    auto steps = Probes(kGROUP::HardStage, {{10, 0}, {11, 0}});
    size_t routinesInFirst = 0, routinesInSecond = 0;
    TutorialData* drawnInFirst = nullptr;
    steps[0]->OnRun = [&](ProbeStep&) {
        routinesInFirst = engine::RoutineScheduler::LiveCount();
        Runner()->MoveToNext();
        // Were this second move counted, the runner would go past step 11 and the run would be
        // over instead of standing at 11.
        Runner()->MoveToNext();
    };
    steps[1]->OnRun = [&](ProbeStep&) {
        routinesInSecond = engine::RoutineScheduler::LiveCount();
        // Read while the second step runs, the view still holds what was drawn last, which shows
        // whether the first step's drawing was completed.
        drawnInFirst = View()->Data();
    };
    const int64_t frame = engine::Time::FrameCount();
    Runner()->StartTutorialGroup(kGROUP::HardStage);
    // The frame number is unchanged, so both steps ran within the start call and no frame passed
    // between them.
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    EXPECT_EQ(steps[0]->Runs, 1);
    EXPECT_EQ(steps[1]->Runs, 1) << "two moves in one routine count as one";
    EXPECT_EQ(drawnInFirst, steps[0]) << "the ending step was drawn before the next ran";
    EXPECT_EQ(routinesInSecond, routinesInFirst) << "no second routine runs beside the first";
    EXPECT_EQ(CurrentID(), 11);
    EXPECT_FALSE(Runner()->IsProcessingStep());
}

TEST_F(TutorialRunnerTest, SkipToStopsAtTheTargetOrEmptiesTheQueue) {
    Probes(kGROUP::HardStage, {{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    Runner()->StartTutorialGroup(kGROUP::HardStage);
    // Step 1 is current and 2, 3, 4 are queued. The skip drops only 2, and step 1 stays current
    // until the move below.
    Runner()->SkipTo(3);
    EXPECT_EQ(Runner()->QueuedIDs(), (std::vector<int>{3, 4}));
    Runner()->MoveToNext();
    EXPECT_EQ(CurrentID(), 3);

    engine::LogCapture log;
    // No queued step has this id, so the search uses up the queue. Step 3 is still current, and
    // the run ends only with the next move.
    Runner()->SkipTo(99);
    EXPECT_TRUE(Runner()->QueuedIDs().empty());
    EXPECT_EQ(log.CountContaining("99 ID를 가진 튜토리얼을 찾지 못해 모든 튜토리얼을 스킵했습니다.", engine::kLOG_LEVEL::Warning), 1);
    Runner()->MoveToNext();
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
}

TEST_F(TutorialRunnerTest, AStepWaitsInScaledTimeUnderTheCover) {
    auto steps = Probes(kGROUP::HardStage, {{1, 1.0f}});
    // At half speed, 1.5 seconds of frames give 0.75 seconds of game time, short of the 1 second
    // wait. Another 0.6 bring it to 1.05, just past it.
    engine::Time::SetTimeScale(0.5f);
    Runner()->StartTutorialGroup(kGROUP::HardStage);
    Run(1.5f);
    EXPECT_EQ(steps[0]->Runs, 0) << "three quarters of a second of game time";
    EXPECT_TRUE(CoverOn());
    Run(0.6f);
    EXPECT_EQ(steps[0]->Runs, 1);
    EXPECT_FALSE(CoverOn()) << "a step without line or flag leaves the screen free";
}

TEST_F(TutorialRunnerTest, DisposalDuringAWaitLeavesNoRoutineAndNothingShown) {
    auto steps = Probes(kGROUP::HardStage, {{1, 1.0f}, {2, 0}});
    // Counted before the start, so that after the disposal an equal count proves the waiting
    // routine is gone.
    const size_t before = engine::RoutineScheduler::LiveCount();
    Runner()->StartTutorialGroup(kGROUP::HardStage);
    Frame();
    ASSERT_TRUE(Runner()->IsProcessingStep());
    Runner()->DisposeObject();
    EXPECT_FALSE(Runner()->IsProcessingStep());
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    EXPECT_FALSE(CoverOn());
    EXPECT_EQ(engine::RoutineScheduler::LiveCount(), before);
    Run(2);
    EXPECT_EQ(steps[0]->Runs, 0) << "the dropped step never runs";
    // The disposal emptied the queue as well, so a move finds nothing to start and step 2 does not
    // appear.
    Runner()->MoveToNext();
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
}

TEST_F(TutorialRunnerTest, TheButtonLockKeepsToTheScreenCanvasAndRestoresEachButtonAsItWas) {
    engine::Button* on = MakeButton("UICanvas", "On");
    engine::Button* off = MakeButton("UICanvas", "Off");
    // Off is switched off before the lock, so the runner has to remember which buttons it turned
    // off itself.
    off->SetInteractable(false);
    engine::Button* popup = MakeButton("PopupCanvas", "Popup");
    // The nested canvas sits under the same parent as On, so a search that went by the hierarchy
    // alone would reach its button.
    engine::SceneObject* nested = engine::SceneObject::CreateUI("Nested", on->GetSceneObject()->GetTransform()->Parent());
    nested->SetTag("Other");
    nested->AddComponent<engine::Canvas>();
    engine::Button* inNested = UIChild(nested->GetTransform(), "InNested", {10, 10}, {0, 0})->AddComponent<engine::Button>();

    Runner()->SetButtonAllActiveInScene(false);
    engine::Button* late = MakeButton("UICanvas", "Late");
    // On is already off because of the first lock. Recording its state anew here would make the
    // unlock leave it off.
    Runner()->SetButtonAllActiveInScene(false);
    EXPECT_FALSE(on->Interactable());
    EXPECT_FALSE(late->Interactable()) << "the second lock takes the new button too";
    EXPECT_TRUE(popup->Interactable());
    EXPECT_TRUE(inNested->Interactable()) << "a canvas with a tag of its own keeps its buttons";

    Runner()->SetButtonAllActiveInScene(true);
    EXPECT_TRUE(on->Interactable());
    EXPECT_TRUE(late->Interactable());
    EXPECT_FALSE(off->Interactable()) << "a button off before the lock stays off";
    EXPECT_TRUE(popup->Interactable());
}

// The screens reach the runner through the hooks only: their check brings the
// runner up (a chipset screen starts its group only where a runner is), the
// lower layers' check does not.
TEST_F(TutorialRunnerTest, TheScreensHooksBringTheRunnerUpAndStartItsGroups) {
    // Earlier code may have brought the runner up, so it is destroyed at once for the hooks to be
    // tested from nothing.
    if (TutorialManager::HasInstance()) engine::Object::DestroyImmediate(Runner()->GetSceneObject());
    ASSERT_FALSE(TutorialHooks::HasTutorialRunner());
    EXPECT_FALSE(TutorialHooks::IsTutorialPlaying());
    EXPECT_FALSE(TutorialHooks::HasTutorialRunner()) << "the lower layers' check leaves the runner down";
    EXPECT_FALSE(TutorialHooks::IsRunnerPlaying());
    EXPECT_TRUE(TutorialHooks::HasTutorialRunner()) << "the screens' check brings it up";

    auto steps = Probes(kGROUP::HardStage, {{10, 0}, {11, 0}});
    TutorialHooks::StartTutorialGroup(kGROUP::HardStage);
    EXPECT_EQ(CurrentID(), 10);
    EXPECT_EQ(steps[0]->Runs, 1);
    EXPECT_TRUE(TutorialHooks::IsTutorialPlaying());
    EXPECT_TRUE(TutorialHooks::IsRunnerPlaying());
    Tutorials("[1, 2, 3, 4, 100]");
    // The running group is dropped first; otherwise the check below would report that run and say
    // nothing about the refused start.
    Runner()->DisposeObject();
    TutorialHooks::StartTutorialGroup(kGROUP::HardStage);
    EXPECT_FALSE(TutorialHooks::IsRunnerPlaying()) << "a cleared group does not start through the hook either";
}

} // namespace
