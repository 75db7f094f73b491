/*
 * Checks how cameras are found, stacked and mapped between world and screen, and how virtual
 * cameras steer a real one. The first fixture makes plain cameras. The second adds a CameraBrain
 * to one, and on each Frame the brain picks the live virtual camera of highest priority, blends
 * toward it and writes the result to the real camera's transform and field of view. Follow
 * targets, target groups and extensions change the virtual camera's state before that result is
 * read. The mapping tests set the resolution or a target texture first, because pixel size and
 * aspect follow from them.
 */
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Compares each component on its own, so a failure names the axis. The default tolerance suits
// positions that went through matrices or blends.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public EngineTest {
protected:
    // Cameras come out untagged, so Camera::Main ignores them until a test sets the tag.
    static Camera* MakeCamera(const char* name, kCAMERA_RENDER_TYPE type = kCAMERA_RENDER_TYPE::Base) {
        auto* c = SceneObject::Create(name)->AddComponent<Camera>();
        c->SetRenderType(type);
        return c;
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    Camera* ui = MakeCamera("UICamera");
    Camera* first = MakeCamera("Main Camera");
    Camera* second = MakeCamera("Other Main");
    // Three enabled cameras exist, but none has the tag, so there is no main camera.
    EXPECT_EQ(Camera::Main(), nullptr);
    first->GetSceneObject()->SetTag(Camera::kMAIN_CAMERA_TAG);
    second->GetSceneObject()->SetTag(Camera::kMAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);

    ui->SetDepth(5);
    second->SetDepth(-1);
    // The list holds enabled cameras by rising depth: -1 before 5. The first camera was disabled
    // above and is missing.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{second, ui}));
}

// Writes down what Camera::Main answers while its object is destroyed.
class MainProbe : public Behaviour {
public:
    // Must be set to a variable that outlives the object, since OnDestroy writes through it
    // without a check.
    Camera** out = nullptr;
    void OnDestroy() override { *out = Camera::Main(); }
};

// Main answers from the cameras themselves when one can be the answer; each case
// is one the walk of the open scenes answers on its own.
TEST_F(CameraTest, MainAnswersAsTheWalkOfTheOpenScenesWhateverStateTheCameraIsIn) {
    // Made later but first in the scenes' order: two candidates go by the walk.
    SceneObject* earlyRoot = SceneObject::Create("EarlyRoot");
    Camera* late = MakeCamera("Late");
    late->GetSceneObject()->SetTag(Camera::kMAIN_CAMERA_TAG);
    auto* early = SceneObject::Create("Early", earlyRoot->GetTransform())->AddComponent<Camera>();
    early->GetSceneObject()->SetTag(Camera::kMAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), early);

    // Under an inactive parent, then active again.
    earlyRoot->SetActive(false);
    EXPECT_EQ(Camera::Main(), late);
    earlyRoot->SetActive(true);
    EXPECT_EQ(Camera::Main(), early);

    // A camera waiting for its deferred destruction no longer counts; nor once gone.
    Object::Destroy(early);
    EXPECT_EQ(Camera::Main(), late);
    Frame();
    EXPECT_EQ(Camera::Main(), late);

    // Untagged: none left.
    late->GetSceneObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);

    // While its object is being destroyed, the camera is not found.
    SceneObject* rig = SceneObject::Create("Rig");
    auto* inRig = SceneObject::Create("RigCamera", rig->GetTransform())->AddComponent<Camera>();
    inRig->GetSceneObject()->SetTag(Camera::kMAIN_CAMERA_TAG);
    // Starts as the camera, not null, so that null afterwards proves the probe ran and Main had no
    // answer at that moment.
    Camera* seen = inRig;
    SceneObject::Create("Probe", rig->GetTransform())->AddComponent<MainProbe>()->out = &seen;
    EXPECT_EQ(Camera::Main(), inRig);
    // Destroys the rig with both children in one call, so the probe asks for the main camera in
    // the middle of the teardown.
    Object::DestroyImmediate(rig);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The batch form gives every point exactly as the single form does, whatever the camera.
TEST_F(CameraTest, ScreenPointsInOnePassAreBitForBitTheSingleOnes) {
    SceneObject* rig = SceneObject::Create("Rig");
    // A shifted and turned parent makes the cameras under it combine two transforms on the way to
    // world space.
    rig->GetTransform()->SetLocalPosition({3, -2, 7});
    rig->GetTransform()->SetLocalRotation(Quaternion::Euler({10, 35, -5}));
    // One camera setup. Viewport is a fraction of the target, and an aspect of 0 leaves the
    // camera's own in place.
    struct Case {
        const char* name;
        bool orthographic, parented, texture;
        Rect viewport;
        float aspect = 0; // 0: from the pixel rectangle
    };
    const Case cases[] = {
        {"perspective", false, false, false, {0, 0, 1, 1}},
        {"orthographic", true, false, false, {0, 0, 1, 1}},
        {"under a turned parent", false, true, false, {0, 0, 1, 1}},
        {"into a texture", false, false, true, {0, 0, 1, 1}},
        {"a part of the screen", true, true, false, {0.25f, 0.1f, 0.5f, 0.7f}},
        {"an empty rectangle", false, false, false, {0.5f, 0.5f, 0, 0}},
        {"a set aspect", false, false, false, {0.25f, 0.1f, 0.5f, 0.7f}, 2.5f},
        {"a set aspect into a texture", true, false, true, {0, 0, 1, 1}, 0.75f},
    };
    // The points mix pixel corners, fractions, positions far off the screen and several depths; z
    // is the distance from the camera.
    const Vector3 points[] = {{0, 0, 100}, {0, 1, 100}, {640.5f, 360.25f, 100}, {-20, 1e4f, 3.5f}, {7, 9, 0.3f}, {7, 9, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.name);
        // The parent is set before the local pose, so the values below are local to the rig
        // whatever the reparenting did to them.
        if (c.parented) cam->GetTransform()->SetParent(rig->GetTransform());
        cam->GetTransform()->SetLocalPosition({1.5f, 2, -10});
        cam->GetTransform()->SetLocalRotation(Quaternion::Euler({-15, 20, 3}));
        cam->SetOrthographic(c.orthographic);
        cam->SetFieldOfView(47);
        cam->SetViewportRect(c.viewport);
        // At 300 by 170 the texture replaces the screen as the source of the pixel size.
        if (c.texture) cam->SetTargetTexture(std::make_shared<RenderTexture>("RT", 300, 170));
        if (c.aspect > 0) cam->SetAspect(c.aspect);
        Vector3 batch[std::size(points)];
        cam->ScreenToWorldPoints(points, batch, std::size(points));
        for (size_t i = 0; i < std::size(points); ++i) {
            const Vector3 single = cam->ScreenToWorldPoint(points[i]);
            // Compared with == and no tolerance. As NaN never equals itself, this also demands
            // real numbers from the camera whose viewport is empty.
            EXPECT_TRUE(single.x == batch[i].x && single.y == batch[i].y && single.z == batch[i].z) << "point " << i;
        }
    }
}

TEST_F(CameraTest, OverlayStackAppendsOnceInOrderAndDropsDestroyedCameras) {
    Camera* base = MakeCamera("Main");
    Camera* effects = MakeCamera("Effects", kCAMERA_RENDER_TYPE::Overlay);
    Camera* ui = MakeCamera("UI", kCAMERA_RENDER_TYPE::Overlay);
    Camera* otherBase = MakeCamera("Other");

    EXPECT_TRUE(base->AppendToStack(ui));
    EXPECT_TRUE(base->AppendToStack(effects));
    // A second append of the same camera is refused and leaves its place in the stack as it was.
    EXPECT_FALSE(base->AppendToStack(ui));
    EXPECT_TRUE(base->StackContains(ui));
    EXPECT_FALSE(base->StackContains(otherBase));
    // The stack keeps the order of the calls, not the order in which the cameras were made.
    EXPECT_EQ(base->CameraStack(), (std::vector<Camera*>{ui, effects}));

    LogCapture log;
    EXPECT_FALSE(base->AppendToStack(otherBase));
    EXPECT_FALSE(base->AppendToStack(nullptr));
    EXPECT_FALSE(base->AppendToStack(base));
    // A base camera, a null and the camera itself are each refused with one warning. The capture
    // starts after the repeated append, so that one is not counted.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 3);

    // A disabled overlay stays in the stack; a destroyed one drops out.
    ui->SetEnabled(false);
    EXPECT_TRUE(base->StackContains(ui));
    Object::DestroyImmediate(ui->GetSceneObject());
    // The destroyed camera is gone from the stack with no call to remove it.
    EXPECT_EQ(base->CameraStack(), (std::vector<Camera*>{effects}));
    EXPECT_TRUE(base->RemoveFromStack(effects));
    EXPECT_TRUE(base->CameraStack().empty());
}

TEST_F(CameraTest, OrthographicScreenMappingFollowsTheCameraAndTarget) {
    Screen::SetResolution(1920, 1080);
    Camera* cam = MakeCamera("Main");
    cam->SetOrthographic(true);
    // The size is half the visible height: 10 units fill 1080 pixels, so one unit is 108 pixels.
    cam->SetOrthographicSize(5);
    cam->GetTransform()->SetPosition({2, 1, -10});
    EXPECT_NEAR(cam->Aspect(), 16.0f / 9.0f, 1e-5f);

    ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {960, 540, 10});
    // Five units above the centre is the top edge, and screen y grows upward. The third value is
    // the distance along the view, 0 - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({2, 6, 0}), {960, 1080, 10});
    // Half the width is 5 * 16 / 9, about 8.89 units, so this point lies on the left edge. Its z
    // of 3 gives a depth of 13.
    ExpectNear(cam->WorldToScreenPoint({2 - 5 * 16.0f / 9.0f, 1, 3}), {0, 540, 13});
    ExpectNear(cam->ScreenToWorldPoint({1920, 0, 10}), {2 + 5 * 16.0f / 9.0f, -4, 0});

    EXPECT_EQ(cam->TargetDescriptor(), (RenderTextureDescriptor{1920, 1080, kRENDER_TEXTURE_FORMAT::ARGB32, 24, 1}));
    // A target texture of its own sets the pixel size and the aspect.
    cam->SetTargetTexture(std::make_shared<RenderTexture>("RT", 100, 100));
    // The camera now reports the texture's own description, with no depth buffer, instead of the
    // 24 bits used for the screen.
    EXPECT_EQ(cam->TargetDescriptor().DepthBufferBits, 0);
    EXPECT_EQ(cam->TargetDescriptor().Width, 100);
    // A square target has aspect 1, so the right edge is 5 units from the camera, at x = 2 + 5 =
    // 7. Setting the aspect to 2 moves it to x = 12.
    ExpectNear(cam->WorldToScreenPoint({7, 1, 0}), {100, 50, 10});
    cam->SetAspect(2);
    ExpectNear(cam->WorldToScreenPoint({12, 1, 0}), {100, 50, 10});
}

TEST_F(CameraTest, PerspectiveMappingRoundTripsThroughARotatedCamera) {
    Screen::SetResolution(800, 600);
    Camera* cam = MakeCamera("Main");
    // The angle is vertical: at 90 degrees half the visible height equals the distance, which puts
    // 10 up at 10 ahead on the top edge.
    cam->SetFieldOfView(90);
    cam->GetTransform()->SetPosition({0, 0, 0});
    // Looking along +z: a point 10 ahead and 10 up sits on the top edge.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {400, 600, 10});

    cam->GetTransform()->SetPosition({3, -2, 5});
    cam->GetTransform()->SetEulerAngles({10, 40, 25});
    Vector3 world{4, 1, 20};
    Vector3 screen = cam->WorldToScreenPoint(world);
    ExpectNear(cam->ScreenToWorldPoint(screen), world);
    // The view now fills the right half of the 800 pixels, so x starts at 400. The way back must
    // undo that offset as well.
    cam->SetViewportRect({0.5f, 0, 0.5f, 1});
    screen = cam->WorldToScreenPoint(world);
    EXPECT_GE(screen.x, 400);
    ExpectNear(cam->ScreenToWorldPoint(screen), world);
}

// Test extension that records every pipeline stage it is called for and fixes the height at the
// last one.
class LockY : public VirtualCameraExtension {
public:
    float m_Y = 10;
    std::vector<kCAMERA_STAGE> m_Stages;

protected:
    void PostPipelineStageCallback(VirtualCamera&, kCAMERA_STAGE stage, CameraState& state, float) override {
        m_Stages.push_back(stage);
        // Changing the height only at Finalize leaves the earlier stages, aiming among them,
        // working with the unlocked position.
        if (stage == kCAMERA_STAGE::Finalize) state.RawPosition.y = m_Y;
    }
};

class VirtualCameraTest : public CameraTest {
protected:
    // The base setup must run first, because the camera and its brain are created as scene objects
    // right after it.
    void SetUp() override {
        CameraTest::SetUp();
        m_Camera = MakeCamera("Main");
        m_Brain = m_Camera->GetSceneObject()->AddComponent<CameraBrain>();
    }
    // The virtual camera is live as soon as it is made; a test that wants it later switches its
    // object off.
    static VirtualCamera* MakeVirtual(const char* name, int priority, Vector3 position) {
        auto* vc = SceneObject::Create(name)->AddComponent<VirtualCamera>();
        vc->SetPriority(priority);
        vc->GetTransform()->SetPosition(position);
        return vc;
    }
    // Reads the real camera, so it shows what the brain wrote and not the virtual camera's own
    // state.
    Vector3 CameraPosition() const { return m_Camera->GetTransform()->Position(); }

    Camera* m_Camera = nullptr;
    CameraBrain* m_Brain = nullptr;
};

TEST_F(VirtualCameraTest, TheLiveCameraOfHighestPriorityWinsAndBlendsIn) {
    m_Brain->SetDefaultBlend({kCAMERA_BLEND_STYLE::Linear, 1.0f});
    VirtualCamera* wide = MakeVirtual("Wide", 10, {0, 0, -10});
    VirtualCamera* zoom = MakeVirtual("Zoom", 20, {10, 0, -10});
    zoom->SetFieldOfView(30);
    // Switched off so that the camera of lower priority goes live first and there is something to
    // blend from.
    zoom->GetSceneObject()->SetActive(false);

    Frame(0.25f);  // the first camera cuts in
    EXPECT_EQ(m_Brain->ActiveVirtualCamera(), wide);
    EXPECT_FALSE(m_Brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, -10});

    zoom->GetSceneObject()->SetActive(true);
    // The blend begins at this frame without counting its 0.25 s. Two more frames make 0.5 of the
    // 1 s blend, and after four it is over.
    Frame(0.25f);  // the switch frame starts the blend
    EXPECT_EQ(m_Brain->ActiveVirtualCamera(), zoom);
    EXPECT_TRUE(m_Brain->IsBlending());
    Frame(0.25f);
    Frame(0.25f);
    ExpectNear(CameraPosition(), {5, 0, -10});
    // Halfway between 60, which the wide camera keeps by default, and 30.
    EXPECT_NEAR(m_Camera->FieldOfView(), 45, 1e-3f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_FALSE(m_Brain->IsBlending());
    ExpectNear(CameraPosition(), {10, 0, -10});
    EXPECT_NEAR(m_Camera->FieldOfView(), 30, 1e-3f);

    // Equal priority: the one enabled last wins. A cut blend jumps.
    m_Brain->SetDefaultBlendTime(0);
    wide->SetPriority(20);
    wide->SetEnabled(false);
    // Switching off and on again makes this camera the last one enabled, which decides between two
    // priorities of 20.
    wide->SetEnabled(true);
    Frame(0.1f);
    EXPECT_EQ(m_Brain->ActiveVirtualCamera(), wide);
    ExpectNear(CameraPosition(), {0, 0, -10});

    Object::DestroyImmediate(wide->GetSceneObject());
    Object::DestroyImmediate(zoom->GetSceneObject());
    Frame(0.1f);
    EXPECT_EQ(m_Brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), {0, 0, -10});  // left where it was
}

TEST_F(VirtualCameraTest, FollowLookAtAndExtensionsShapeTheState) {
    VirtualCamera* vc = MakeVirtual("Follow", 10, {});
    auto* target = SceneObject::Create("Target")->GetTransform();
    target->SetPosition({5, 2, 0});
    vc->SetFollow(target);
    vc->SetFollowOffset({0, 0, -10});
    vc->SetLookAt(target);
    auto* lock = vc->GetSceneObject()->AddComponent<LockY>();

    // One frame is enough to reach the followed position, so no damping is at work with these
    // settings.
    Frame();
    EXPECT_EQ(lock->m_Stages, (std::vector<kCAMERA_STAGE>{kCAMERA_STAGE::Body, kCAMERA_STAGE::Aim,
                                                          kCAMERA_STAGE::Noise, kCAMERA_STAGE::Finalize}));
    // The target (5, 2, 0) plus the offset gives (5, 2, -10), and the extension then raises y from
    // 2 to 10.
    ExpectNear(vc->State().RawPosition, {5, 10, -10});
    ExpectNear(CameraPosition(), {5, 10, -10});
    // The result is also written back to the virtual camera's own transform.
    ExpectNear(vc->GetTransform()->Position(), {5, 10, -10});
    // Aimed before the lock moved it up: facing straight ahead at the target.
    ExpectNear(m_Camera->GetTransform()->Rotation() * Vector3{0, 0, 1}, Vector3{0, 0, 1});

    // A disabled extension no longer alters the state, so y follows the target again.
    lock->SetEnabled(false);
    target->SetPosition({-3, 0, 0});
    Frame();
    ExpectNear(CameraPosition(), {-3, 0, -10});
}

TEST_F(VirtualCameraTest, ATargetGroupCountsAsItsWeightedCentre) {
    auto* groupObj = SceneObject::Create("Group");
    auto* group = groupObj->AddComponent<TargetGroup>();
    auto* a = SceneObject::Create("A")->GetTransform();
    auto* b = SceneObject::Create("B")->GetTransform();
    a->SetPosition({0, 0, 0});
    b->SetPosition({4, 0, 0});
    EXPECT_TRUE(group->IsEmpty());
    group->AddMember(a, 1, 0.5f);
    group->AddMember(b, 3, 1);
    // Ignored: with a weight of 9 the centre would move to 4 * 9 / 10 = 3.6.
    group->AddMember(b, 9, 9);  // already a member
    ASSERT_EQ(group->Targets().size(), 2u);
    // (0 * 1 + 4 * 3) / 4 = 3, the mean of the positions by weight.
    ExpectNear(group->Center(), {3, 0, 0});
    // The largest distance from the centre plus the member's own radius: 3 + 0.5 for the first
    // against 1 + 1 for the second.
    EXPECT_NEAR(group->Radius(), 3.5f, 1e-5f);

    VirtualCamera* vc = MakeVirtual("Zoom", 10, {});
    vc->SetFollow(groupObj->GetTransform());
    Frame();
    // No offset was set, so the camera stands at the default one, 10 back from the group's centre.
    ExpectNear(CameraPosition(), {3, 0, -10});

    // The first target swapped in place keeps its weight.
    auto* c = SceneObject::Create("C")->GetTransform();
    c->SetPosition({8, 0, 0});
    group->Targets()[0].Object = Ref<Transform>(c);
    // Weight 1 now sits at x = 8: (8 * 1 + 4 * 3) / 4 = 5.
    ExpectNear(group->Center(), {5, 0, 0});
    Object::DestroyImmediate(b->GetSceneObject());
    // A destroyed target takes no part in the centre, which leaves the one at x = 8.
    ExpectNear(group->Center(), {8, 0, 0});
    EXPECT_EQ(group->FindMember(c), 0);
    EXPECT_TRUE(group->RemoveMember(c));
    // Nobody removed the destroyed member, and still the group counts as empty once the last
    // living one is taken out.
    EXPECT_TRUE(group->IsEmpty());
}

} // namespace
