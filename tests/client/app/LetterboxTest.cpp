/*
 * Checks how the letterbox manager fits a 19.5:9 content rectangle into screens of other aspects
 * and hands it on to the bars, the cameras and the overlay panels. Rectangles are in fractions of
 * the screen, 0 to 1. A test either passes a size straight to UpdateLetterbox or changes the
 * screen's resolution and steps a frame, after which the manager has taken it up. The manager is
 * shared, so a size stays in force until the next one replaces it.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "client/app/LetterboxManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace {

class LetterboxTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // 2340 / 1080 is exactly 19.5 / 9, so each test starts with the full rectangle and no
        // bars.
        engine::Screen::SetResolution(2340, 1080);
        m_Manager = LetterboxManager::Instance();
        ASSERT_NE(m_Manager, nullptr);
        Frame();
    }
    // The rectangles come from float divisions, hence the tolerance; `what` names the case in a
    // failure.
    static void ExpectRect(engine::Rect actual, engine::Rect expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(actual.width, expected.width, 1e-4) << what;
        EXPECT_NEAR(actual.height, expected.height, 1e-4) << what;
    }
    // Reads the bar's own flag, whatever its parents' state.
    static bool Active(const engine::Ref<engine::Transform>& bar) { return bar->GetSceneObject()->ActiveSelf(); }
    LetterboxManager* m_Manager = nullptr;
};

TEST_F(LetterboxTest, TheScreenAspectGivesTheContentRectangleAndTheBars) {
    const float target = 19.5f / 9;
    // Wider than the target: 2.1667 / 2.2222 = 0.975 of the width is content, which leaves a bar
    // of 0.0125 on either side.
    const float wide = (target / (2400.0f / 1080));
    // Narrower than the target: 1.7778 / 2.1667 = 0.8205 of the height is content, with a bar of
    // about 0.0897 above and below.
    const float tall = ((1920.0f / 1080) / target);
    struct Case {
        int Width, Height;
        engine::Rect Rect;
        bool TopBottom, Sides;
    };
    for (const Case& c : {Case{2340, 1080, {0, 0, 1, 1}, false, false}, Case{2400, 1080, {(1 - wide) / 2, 0, wide, 1}, false, true},
                          Case{1920, 1080, {0, (1 - tall) / 2, 1, tall}, true, false}}) {
        const std::string what = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        // The cases run on one manager, so each must also undo the one before: 1920x1080 has to
        // put away the side bars that 2400x1080 brought up.
        m_Manager->UpdateLetterbox(c.Width, c.Height);
        ExpectRect(LetterboxManager::CurrentCameraRect(), c.Rect, what);
        ExpectRect(LetterboxManager::CurrentSafeAreaRect(), c.Rect, what);
        EXPECT_EQ(Active(m_Manager->m_TopMaskRT), c.TopBottom) << what;
        EXPECT_EQ(Active(m_Manager->m_BottomMaskRT), c.TopBottom) << what;
        EXPECT_EQ(Active(m_Manager->m_LeftMaskRT), c.Sides) << what;
        EXPECT_EQ(Active(m_Manager->m_RightMaskRT), c.Sides) << what;
    }
    // The last case (bars at top and bottom) stays in force on a zero height.
    m_Manager->UpdateLetterbox(1920, 0);
    // A height of 0 gives no usable aspect, so the call has to leave the rectangle as it was.
    ExpectRect(LetterboxManager::CurrentCameraRect(), {0, (1 - tall) / 2, 1, tall}, "height 0");
}

TEST_F(LetterboxTest, TheBarsAreAnchoredAroundTheRectangle) {
    m_Manager->UpdateLetterbox(1920, 1080);
    const engine::Rect r = LetterboxManager::CurrentCameraRect();
    // At 1920x1080 the bottom bar spans y from 0 to about 0.0897 and the top bar from about 0.9103
    // to 1. The expected anchors are built from the manager's own rectangle, so they are compared
    // exactly.
    EXPECT_EQ(m_Manager->m_TopMaskRT->AnchorMin(), (engine::Vector2{0, r.y + r.height}));
    EXPECT_EQ(m_Manager->m_TopMaskRT->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(m_Manager->m_BottomMaskRT->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(m_Manager->m_BottomMaskRT->AnchorMax(), (engine::Vector2{1, r.y}));
    m_Manager->UpdateLetterbox(2400, 1080);
    const engine::Rect s = LetterboxManager::CurrentCameraRect();
    EXPECT_EQ(m_Manager->m_LeftMaskRT->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(m_Manager->m_LeftMaskRT->AnchorMax(), (engine::Vector2{s.x, 1}));
    EXPECT_EQ(m_Manager->m_RightMaskRT->AnchorMin(), (engine::Vector2{s.x + s.width, 0}));
    EXPECT_EQ(m_Manager->m_RightMaskRT->AnchorMax(), (engine::Vector2{1, 1}));
}

TEST_F(LetterboxTest, AnOrthographicCameraIsScaledFromTheSizeItHadWhenItFirstJoined) {
    engine::Screen::SetResolution(1920, 1080);
    Frame();
    const float height = LetterboxManager::CurrentCameraRect().height;
    // With a height of 1 the scaling below would change nothing and the test would prove nothing.
    ASSERT_LT(height, 1);
    auto* camera = engine::SceneObject::Create("Ortho")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    m_Manager->RegisterCamera(camera);
    // The size is divided by the content height: 5 / 0.8205 is about 6.09.
    EXPECT_NEAR(camera->OrthographicSize(), 5 / height, 1e-4);
    EXPECT_FLOAT_EQ(m_Manager->OriginalOrthographicSize(camera), 5);
    // Joining again must keep the recorded 5. Were the scaled 6.09 recorded instead, the next
    // update would give about 7.43.
    m_Manager->RegisterCamera(camera);
    m_Manager->UpdateLetterbox();
    EXPECT_NEAR(camera->OrthographicSize(), 5 / height, 1e-4) << "not divided twice";
    ExpectRect(camera->ViewportRect(), LetterboxManager::CurrentCameraRect(), "viewport");

    // A resize is picked up on the next frame, and the size scales from the recorded one.
    engine::Screen::SetResolution(2340, 1080);
    Frame();
    // At 2340x1080 the content height is 1, so 5 / 1 brings the first size back.
    EXPECT_NEAR(camera->OrthographicSize(), 5, 1e-4);
    m_Manager->UnregisterCamera(camera);
    // Leaving drops the record as well: a camera that is not managed reports 0.
    EXPECT_FALSE(m_Manager->IsManaged(camera));
    EXPECT_FLOAT_EQ(m_Manager->OriginalOrthographicSize(camera), 0);
}

TEST_F(LetterboxTest, CamerasAndOverlayPanelsJoinThroughTheirComponents) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Cam");
    cameraObject->AddComponent<engine::Camera>();
    auto* resolution = cameraObject->AddComponent<CameraResolution>();
    EXPECT_TRUE(m_Manager->IsManaged(resolution->m_Camera.Get()));

    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Overlay");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = engine::SceneObject::CreateUI("Panel", canvas->GetTransform());
    panel->AddComponent<OverlayCanvasResolution>();
    engine::Screen::SetResolution(2400, 1080);
    Frame();
    Frame();
    const engine::Rect r = LetterboxManager::CurrentSafeAreaRect();
    EXPECT_EQ(panel->GetTransform()->AnchorMin(), (engine::Vector2{r.x, r.y}));
    EXPECT_EQ(panel->GetTransform()->AnchorMax(), (engine::Vector2{r.x + r.width, r.y + r.height}));

    // Taken before the object goes, since `resolution` is destroyed with it. From then on the test
    // uses the pointer only as a key to look up, never to reach the camera.
    engine::Camera* camera = resolution->m_Camera.Get();
    engine::Object::DestroyImmediate(cameraObject);
    EXPECT_FALSE(m_Manager->IsManaged(camera));
}

} // namespace
