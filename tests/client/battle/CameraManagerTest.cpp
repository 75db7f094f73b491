/*
 * Checks the battle cameras: the intro and normal timeline tracks, the shots that skills take of
 * their targets, the switches for the UI views, the follow camera and the zoom. The skill shots
 * and the black plane are timed on the simulated clock, with checks a frame before and a frame
 * after the moment they should end. Most of the work goes through the one CameraManager, while the
 * follow and zoom cases build their own scene objects and attach the component to them.
 */
#include <gtest/gtest.h>

#include "client/battle/CameraManager.h"
#include "client/battle/UnitFixture.h"
#include "client/foundation/ui/CanvasManager.h"
#include "engine/core/Log.h"
#include "engine/render/TargetGroup.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Canvas.h"

namespace {

// The error expected when no object named UICamera exists. It is searched for in the log, so it
// has to change together with the manager's text.
constexpr const char* kNO_UI_CAMERA = "UICamera 오브젝트를 찾을 수 없습니다. UICamera 이름이 정확한지 확인하세요.";

class CameraManagerTest : public UnitTest {
protected:
    static CameraManager& Cameras() { return *CameraManager::Instance(); }
    // Reads the director's current asset without null checks, so the director must exist and the
    // track name must be in the timeline.
    static bool Muted(const char* track) { return Cameras().CMVcam1->PlayableAsset()->FindTrack(track)->Muted(); }
};

// One director serves both phases. Intro and normal battle are tracks of the same timeline, and
// the change is made by swapping which one is muted and turning the wrap mode from None to Loop.
TEST_F(CameraManagerTest, TheIntroPlaysOnceThenTheSameDirectorLoopsTheNormalTrack) {
    EnterStage(101003, {10101, 0, 10102, 0});
    InGameManager::Instance()->InGameStart();
    RunFor(1.5);
    // Kept so that the later comparison shows the director was reused and not replaced.
    engine::PlayableDirector* director = Cameras().CMVcam1.Get();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->State(), engine::kPLAY_STATE::Playing);
    EXPECT_EQ(director->ExtrapolationMode(), engine::kDIRECTOR_WRAP_MODE::None);
    EXPECT_FALSE(Muted("Battle_Start_Up"));
    EXPECT_TRUE(Muted("Battle_Normal"));

    // The intro's length is not fixed here: frames run until the battle starts, with 200 as the
    // limit, and the assertion after the loop catches a start that never came.
    for (int i = 0; i < 200 && MachineState() != kGameState::Start; ++i) Frame(kFRAME);
    ASSERT_EQ(MachineState(), kGameState::Start);
    EXPECT_EQ(Cameras().CMVcam1.Get(), director);
    EXPECT_TRUE(Muted("Battle_Start_Up"));
    EXPECT_FALSE(Muted("Battle_Normal"));
    EXPECT_EQ(director->ExtrapolationMode(), engine::kDIRECTOR_WRAP_MODE::Loop);
    // Runs past the end of the timeline, where a director with wrap mode None would have stopped.
    RunFor(kCAMERA_TIMELINE_LENGTH + 1);
    EXPECT_EQ(director->State(), engine::kPLAY_STATE::Playing) << "it loops";
}

TEST_F(CameraManagerTest, ASingleTargetShotFramesTheTargetForHalfASecondAndTakesThePlaneAlong) {
    StartBattle(101003, {10101, 0, 10102, 0});
    UnitBase* target = Characters().GetUnitType(false).at(0);
    Cameras().BlackPlane(true);
    const double begin = engine::Time::TimeSinceStart();
    // Negative means not called yet, since a real call stores the elapsed time, which is zero or
    // more.
    double calledAfter = -1;
    Cameras().SetSkillTargetCamera(target->GetTransform(), [&] { calledAfter = engine::Time::TimeSinceStart() - begin; });
    EXPECT_TRUE(Cameras().IsSkillTargetCameraOn());
    EXPECT_EQ(Cameras().enemy.Get(), target->GetTransform());
    auto* group = Cameras().TargetGroup2->GetComponent<engine::TargetGroup>();
    // The target takes the second slot of the group, index 1.
    EXPECT_EQ(group->Targets().at(1).Object.Get(), target->GetTransform());

    // Stops one frame short of the half second, then two more frames cross it, so the end is
    // pinned to within a frame.
    RunFor(0.5 - kFRAME);
    EXPECT_TRUE(Cameras().IsSkillTargetCameraOn());
    EXPECT_TRUE(Cameras().IsBlackPlaneShown());
    EXPECT_LT(calledAfter, 0);
    RunFor(2 * kFRAME);
    EXPECT_FALSE(Cameras().IsSkillTargetCameraOn());
    EXPECT_FALSE(Cameras().IsBlackPlaneShown()) << "the plane goes with the target cameras";
    // The small allowance covers rounding in the summed frame times; the upper bound allows the
    // callback to come one frame late.
    EXPECT_GE(calledAfter, 0.5 - 1e-4);
    EXPECT_LE(calledAfter, 0.5 + kFRAME);
}

TEST_F(CameraManagerTest, AWideShotShowsNothingAndTheEndComesASecondLater) {
    StartBattle(101003, {10101, 0, 10102, 0});
    // Switched on first, so that finding it off afterwards shows the call did it.
    Cameras().multipleTarget->SetActive(true);
    bool called = false;
    Cameras().SetSkillMultipleTargetCamera([&] { called = true; });
    EXPECT_FALSE(Cameras().multipleTarget->ActiveSelf());
    EXPECT_FALSE(Cameras().IsSkillTargetCameraOn());
    RunFor(0.5 + kFRAME);
    EXPECT_TRUE(called);

    struct Case {
        int skill;
        bool wide;
    };
    // In both cases the plane stays for one second. What differs is the target camera: it is off
    // after skill 101011 and still on after the wide skill 101013.
    for (const Case& c : {Case{101011, false}, Case{101013, true}}) {
        // The end of the shot depends on the skill stored here, so it must be set before the
        // duration call.
        Characters().m_skillData = Skill(c.skill);
        // Guards the sample data: if a skill's IsWide changed, the case would test something else
        // without saying so.
        ASSERT_EQ(Characters().m_skillData->IsWide != 0, c.wide) << c.skill;
        Cameras().SetSkillTargetCamera(true);
        Cameras().BlackPlane(true);
        Cameras().SetSkillTargetCameraDuration();
        RunFor(1 - kFRAME);
        EXPECT_TRUE(Cameras().IsBlackPlaneShown()) << c.skill;
        RunFor(2 * kFRAME);
        EXPECT_FALSE(Cameras().IsBlackPlaneShown()) << c.skill;
        // A wide skill's end leaves the single-target cameras as they were.
        EXPECT_EQ(Cameras().IsSkillTargetCameraOn(), c.wide) << c.skill;
    }
}

// The switches have different reach. SetUICameraView moves canvas and HUD together, SetUIBattleHud
// moves the HUD alone, and Set2DUICameraView turns the UI camera's own scene object on or off.
TEST_F(CameraManagerTest, TheViewSwitchesReachTheCanvasTheHudAndTheUICamera) {
    StartBattle(101003, {10101, 0, 10102, 0});
    engine::Canvas* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas);
    ASSERT_NE(canvas, nullptr);
    Cameras().SetUICameraView(false);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FALSE(hud->IsUIActive());
    Cameras().SetUIBattleHud(true);
    EXPECT_TRUE(hud->IsUIActive());
    EXPECT_FALSE(canvas->Enabled()) << "the HUD alone";
    Cameras().SetUICameraView(true);
    EXPECT_TRUE(canvas->Enabled());
    Cameras().Set2DUICameraView(false);
    EXPECT_FALSE(Cameras().GetUICamera()->GetSceneObject()->ActiveSelf());
    Cameras().Set2DUICameraView(true);
}

TEST_F(CameraManagerTest, WithoutAUICameraInitialisingLogsOnceAndTheUICameraCallsDoNothing) {
    EnterStage(101003, {10101, 0, 10102, 0});
    // Destroyed at once, because a deferred destruction could leave the object to be found by the
    // InitCamera call below. The stored pointer is cleared too, so that the manager has to search
    // again.
    engine::Object::DestroyImmediate(engine::SceneObject::Find("UICamera"));
    Cameras().uiCamera = nullptr;
    // Capture starts after the preparation, so the counts cover only InitCamera and what follows
    // it.
    engine::LogCapture log;
    Cameras().InitCamera(nullptr, false);
    EXPECT_EQ(log.CountContaining(kNO_UI_CAMERA), 1);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1);
    EXPECT_EQ(Cameras().GetUICamera(), nullptr);
    EXPECT_NE(Cameras().GetMainCamera(), nullptr);
    Cameras().Set2DUICameraView(false);
    // Still the single entry from InitCamera, so the view call on a missing camera neither logs
    // nor fails.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(CameraManagerTest, TheFollowCameraEasesTowardsTheLastActiveTargetWithinItsBounds) {
    engine::SceneObject* near = engine::SceneObject::Create("Near");
    engine::SceneObject* far = engine::SceneObject::Create("Far");
    // The order matters: the camera follows the last entry that is active, which is Far until it
    // is switched off.
    Cameras().TargetCameras = {near->GetTransform(), far->GetTransform()};
    engine::SceneObject* camera = engine::SceneObject::Create("Follow");
    TargetCamera* follow = camera->AddComponent<TargetCamera>();
    follow->isPos = true;
    follow->offset = {0, 1, -10};
    follow->min = {-5, -5, -20};
    follow->max = {5, 5, 0};
    follow->smoothing = 4;
    Frame(kFRAME);
    // Target plus offset is (20, 3, -10). The bounds hold x to 5 and leave the other two as they
    // are, so the camera settles at (5, 3, -10).
    far->GetTransform()->SetPosition({20, 2, 0});
    RunFor(3);
    EXPECT_NEAR(camera->GetTransform()->Position().x, 5, 0.01) << "held to the bounds";
    EXPECT_NEAR(camera->GetTransform()->Position().y, 3, 0.01);
    EXPECT_NEAR(camera->GetTransform()->Position().z, -10, 0.01);

    // With Far inactive, Near becomes the last active entry, and its x of -2 lies inside the
    // bounds.
    far->SetActive(false);
    near->GetTransform()->SetPosition({-2, 0, 0});
    RunFor(3);
    EXPECT_NEAR(camera->GetTransform()->Position().x, -2, 0.01) << "the last active one";
    EXPECT_TRUE(follow->isTransitioning);
}

// The phases run in turn: zoom in, wait a second, zoom out, then put back what the camera looked
// at. CharacterSpawner is the component that does this, started by SetUnit.
TEST_F(CameraManagerTest, TheZoomGoesInToItsFieldOfViewWaitsASecondAndComesBackRestored) {
    engine::SceneObject* holder = engine::SceneObject::Create("ZoomCamera");
    auto* virtualCamera = holder->AddComponent<engine::VirtualCamera>();
    virtualCamera->SetFieldOfView(8);
    engine::Transform* home = engine::SceneObject::Create("Home")->GetTransform();
    virtualCamera->SetLookAt(home);
    auto* zoom = holder->AddComponent<CharacterSpawner>();
    zoom->virtualCamera = virtualCamera;
    Frame(kFRAME);
    engine::Transform* unit = engine::SceneObject::Create("Unit")->GetTransform();
    zoom->SetUnit(unit);
    EXPECT_EQ(virtualCamera->LookAt().Get(), unit);
    // At ten degrees a second the way from 8 to 3.5 takes 0.45 seconds, so the zoom in is over by
    // 0.6.
    RunFor(0.6);
    EXPECT_LE(virtualCamera->FieldOfView(), 3.5f) << "10 degrees a second from 8";
    EXPECT_FALSE(zoom->isZoomingIn);
    // This is 1.3 seconds after the start, still inside the wait that follows the zoom in.
    RunFor(0.7);
    EXPECT_FALSE(zoom->isZoomingOut) << "a second's wait first";
    // The flag is false both before and after the zoom out, so it is the field of view, back at 8
    // or more, that shows the way back has been completed.
    RunFor(1.2);
    EXPECT_FALSE(zoom->isZoomingOut);
    EXPECT_GE(virtualCamera->FieldOfView(), 8.0f);
    EXPECT_EQ(virtualCamera->LookAt().Get(), home);
    // No follow target was set before the zoom, so restoring means null again.
    EXPECT_EQ(virtualCamera->Follow().Get(), nullptr);
}

} // namespace
