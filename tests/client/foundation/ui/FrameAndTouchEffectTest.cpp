/*
 * Places UI objects on simulated screens, steps frames and checks the sizes, positions and
 * lifetimes that result. The first group covers components that fit a rectangle to the screen,
 * with 1560 x 720 as the reference size. The second follows a touch from Input through
 * TouchEffectManager to an effect on the manager's canvas, and on to the pool when its time is
 * over. The screen and its canvas have to be set before a component is added or a frame is
 * stepped, because that is when the components read them.
 */
#include <string>
#include <vector>

#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/CanvasScalerHelper.h"
#include "client/foundation/ui/ContentSizeFitterEx.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/Frame.h"
#include "client/foundation/ui/NotchFrame.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/TouchEffectManager.h"
#include "client/foundation/ui/TouchEffect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using kDIR = NotchFrame::kNOTCH_DIRECTION;
using kPROP = NotchFrame::kPROPERTY;

class FrameTest : public EngineTest {
protected:
    // Tag and scale are set before CanvasManager is initialised with that tag, so that the manager
    // can find the canvas and the components can read its scale through it.
    SceneObject* MakeCanvas(float scale) {
        SceneObject* canvas = SceneObject::CreateUI("UICanvas");
        canvas->SetTag("UICanvas");
        canvas->AddComponent<Canvas>()->SetScaleFactor(scale);
        CanvasManager::Instance()->Initilaization({kTAG::UICanvas});
        return canvas;
    }
};

TEST_F(FrameTest, FrameTrimsWhatLiesBeyondTheReferenceAspect) {
    struct Case {
        int Width, Height;
        Vector2 Trimmed;
    } cases[] = {
        {2340, 1080, {0, 0}},   // the reference aspect
        {1560, 720, {0, 0}},    // the reference itself
        {2400, 1080, {40, 0}},  // wider: 720 / 1080 * 2400 - 1560
        {2160, 1080, {0, 60}},  // taller: 1560 / 2160 * 1080 - 720
        {1440, 1080, {0, 450}}, // 4:3
    };
    // Worked for 2400 x 1080: at a height of 720 the screen is 1600 wide, 40 more than the
    // reference, so the width becomes 1520. For 1440 x 1080 the height at a width of 1560 is 1170,
    // so 450 go and 270 remain.
    for (const Case& c : cases) {
        Screen::SetResolution(c.Width, c.Height);
        SceneObject* obj = SceneObject::CreateUI("Frame");
        obj->GetTransform()->SetSizeDelta({1560, 720});
        // The leading :: picks the class, since plain Frame() in these tests is the call that
        // steps one frame. The trim happens on adding the component, so the size has to be set
        // before.
        obj->AddComponent<::Frame>();
        Vector2 size = obj->GetTransform()->SizeDelta();
        EXPECT_NEAR(size.x, 1560 - c.Trimmed.x, 1e-3f) << c.Width << "x" << c.Height;
        EXPECT_NEAR(size.y, 720 - c.Trimmed.y, 1e-3f) << c.Width << "x" << c.Height;
    }
}

TEST_F(FrameTest, UpdateAnchorsTakesTheParentSizeAndTrimsAgainOnlyWhenItChanged) {
    Screen::SetResolution(2400, 1080);
    SceneObject* parent = SceneObject::CreateUI("Parent");
    parent->GetTransform()->SetSizeDelta({1000, 500});
    SceneObject* obj = SceneObject::CreateUI("Frame", parent->GetTransform());
    // Starts 40 wider than the parent, so the trim on adding brings it to exactly the parent's
    // width.
    obj->GetTransform()->SetSizeDelta({1040, 500});
    auto* frame = obj->AddComponent<::Frame>(); // trims 40 at once
    EXPECT_EQ(obj->GetTransform()->RectSize(), Vector2(1000, 500));
    frame->UpdateAnchors(); // already the parent's size: no second trim
    EXPECT_EQ(obj->GetTransform()->RectSize(), Vector2(1000, 500));
    parent->GetTransform()->SetSizeDelta({1200, 600});
    // The sizes differ now, so the frame first takes 1200 x 600 from the parent and then trims 40
    // again, which leaves 1160.
    frame->UpdateAnchors();
    EXPECT_EQ(obj->GetTransform()->RectSize(), Vector2(1160, 600));
}

TEST_F(FrameTest, CanvasScalerHelperMatchesHeightOnlyOnScreensWiderThanTheReference) {
    struct Case {
        int Width, Height;
        float Match;
    } cases[] = {{2400, 1080, CanvasScalerHelper::kMATCH_HEIGHT},
                 {2340, 1080, CanvasScalerHelper::kMATCH_WIDTH},
                 {1440, 1080, CanvasScalerHelper::kMATCH_WIDTH},
                 {1560, 720, CanvasScalerHelper::kMATCH_WIDTH}};
    // The reference aspect is 1560 / 720, about 2.167. 2400 / 1080 is about 2.222 and matches
    // height; 2340 / 1080 is exactly equal and still counts as width.
    for (const Case& c : cases) {
        Screen::SetResolution(c.Width, c.Height);
        SceneObject* obj = SceneObject::CreateUI("Canvas");
        auto* scaler = obj->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1560, 720});
        // Starts between the two settings, so the value read afterwards must have been written by
        // the helper.
        scaler->SetMatchWidthOrHeight(0.5f);
        obj->AddComponent<CanvasScalerHelper>();
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.Match) << c.Width << "x" << c.Height;
    }
}

TEST_F(FrameTest, NotchFrameKeepsTheRectangleClearOfTheCutOuts) {
    // 2400 x 1080 pixels on a canvas of scale 1.5: a 60-pixel cut-out is 40 layout units.
    struct Case {
        const char* What;
        Rect SafeArea;
        kDIR Direction;
        kPROP Property;
        Vector2 SizeChange;
        // With both properties the rectangle shrinks by the cut-out and moves by that amount times
        // the pivot: 40 units at the top give -40 in height and -40 * 0.25 = -10 in position. 90
        // pixels on the left are 60 units, so it moves 15 to the right. Directions are flags and
        // add up, as in "top and left". With RectSize alone the height grows by 40 instead. The
        // safe area counts from the bottom left, so a cut-out at the bottom shows as y = 30.
        Vector2 PositionChange;
    } cases[] = {
        {"top, both", {0, 0, 2400, 1020}, kDIR::Top, static_cast<kPROP>(6), {0, -40}, {0, -10}},
        {"bottom, both", {0, 30, 2400, 1050}, kDIR::Bottom, static_cast<kPROP>(6), {0, -20}, {0, 5}},
        {"right, both", {0, 0, 2310, 1080}, kDIR::Right, static_cast<kPROP>(6), {-60, 0}, {-15, 0}},
        {"left, both", {90, 0, 2310, 1080}, kDIR::Left, static_cast<kPROP>(6), {-60, 0}, {15, 0}},
        {"top and left", {90, 0, 2310, 1020}, static_cast<kDIR>(2 | 8), static_cast<kPROP>(6), {-60, -40}, {15, -10}},
        // Position alone: -40 * 0.25 - (-40) * (1 - 0.25).
        {"top, position", {0, 0, 2400, 1020}, kDIR::Top, kPROP::Position, {0, 0}, {0, 20}},
        {"top, size", {0, 0, 2400, 1020}, kDIR::Top, kPROP::RectSize, {0, 40}, {0, 0}},
        {"top, nothing to edit", {0, 0, 2400, 1020}, kDIR::Top, kPROP::None, {0, 0}, {0, 0}},
        {"top without a cut-out", {0, 0, 2400, 1080}, kDIR::Top, static_cast<kPROP>(6), {0, 0}, {0, 0}},
        {"cut-out on a side not flagged", {0, 0, 2400, 1020}, kDIR::Bottom, static_cast<kPROP>(6), {0, 0}, {0, 0}},
    };
    Screen::SetResolution(2400, 1080);
    SceneObject* canvas = MakeCanvas(1.5f);
    for (const Case& c : cases) {
        Screen::SetSafeArea(c.SafeArea);
        SceneObject* obj = SceneObject::CreateUI("Notch", canvas->GetTransform());
        Transform* rect = obj->GetTransform();
        // An off-centre pivot makes the shift visible: at 0.5 the position-only case would come
        // out as -20 + 20 = 0.
        rect->SetPivot({0.25f, 0.25f});
        rect->SetSizeDelta({800, 400});
        Vector3 position = rect->LocalPosition();
        auto* notch = obj->AddComponent<NotchFrame>();
        // Reset fills in the defaults, the edited property among them, so it has to come before
        // the two assignments below or it would overwrite them.
        notch->Reset();
        notch->m_NotchDirection = c.Direction;
        notch->m_EditProperty = c.Property;
        Frame();
        Vector2 size = rect->SizeDelta();
        Vector3 moved = rect->LocalPosition() - position;
        EXPECT_NEAR(size.x - 800, c.SizeChange.x, 1e-3f) << c.What;
        EXPECT_NEAR(size.y - 400, c.SizeChange.y, 1e-3f) << c.What;
        EXPECT_NEAR(moved.x, c.PositionChange.x, 1e-3f) << c.What;
        EXPECT_NEAR(moved.y, c.PositionChange.y, 1e-3f) << c.What;
        // Destroyed at once, so the next case starts with a canvas that holds no older notch
        // frame.
        Object::DestroyImmediate(obj);
    }
}

TEST_F(FrameTest, NotchFrameTakesItsCanvasFromTheEnclosingScreen) {
    SceneObject* screen = SceneObject::CreateUI("Popup");
    // Set before Reset runs on the child, because Reset takes the canvas tag from the screen that
    // encloses the notch frame.
    screen->AddComponent<SUI>()->ParentCanvasTag = kTAG::PopupCanvas;
    auto* notch = SceneObject::CreateUI("Notch", screen->GetTransform())->AddComponent<NotchFrame>();
    notch->Reset();
    EXPECT_EQ(notch->m_CanvasTag, kTAG::PopupCanvas);
    EXPECT_EQ(notch->m_RectTransform.Get(), notch->GetTransform());
    EXPECT_EQ(static_cast<int>(notch->m_EditProperty), 6) << "position and size by default";
}

TEST_F(FrameTest, ContentSizeFitterExKeepsTheFittedSizeInItsRange) {
    struct Case {
        float Preferred;
        // The preferred size is held between 100 and 600: 50 is raised to 100, 300 passes
        // unchanged and 900 is cut to 600. Width and height get the same numbers, so one value
        // serves for both.
        float Width;
    } cases[] = {{50, 100}, {300, 300}, {900, 600}};
    SceneObject* canvas = MakeCanvas(1);
    for (const Case& c : cases) {
        SceneObject* obj = SceneObject::CreateUI("Fitted", canvas->GetTransform());
        auto* element = obj->AddComponent<LayoutElement>();
        element->SetPreferredWidth(c.Preferred);
        element->SetPreferredHeight(c.Preferred);
        auto* fitter = obj->AddComponent<ContentSizeFitterEx>();
        fitter->SetHorizontalFit(kFIT_MODE::PreferredSize);
        fitter->SetVerticalFit(kFIT_MODE::PreferredSize);
        fitter->sizeMin = {100, 100};
        fitter->sizeMax = {600, 600};
        // The fit is worked out during the frame, so the size is not read before it.
        Frame();
        EXPECT_EQ(obj->GetTransform()->RectSize(), Vector2(c.Width, c.Width)) << c.Preferred;
        Object::DestroyImmediate(obj);
    }
}

class TouchEffectTest : public EngineTest {
protected:
    // Prepares a wide screen, a tagged main camera and an initialised manager. At 2400 x 1080 one
    // layout unit is 1080 / 720 = 1.5 pixels, which the positions in the tests rest on.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFoundationTemplates();
        Screen::SetResolution(2400, 1080);
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag(Camera::kMAIN_CAMERA_TAG);
        m_Main = cameraObject->AddComponent<Camera>();
        m_Manager = TouchEffectManager::Instance();
        ASSERT_NE(m_Manager, nullptr);
        m_Manager->Initialization();
    }
    // Finds the effects on show. Parked ones do not appear: the first test gets an empty list
    // while the pool holds two copies.
    static std::vector<TouchEffect*> Effects() { return FindObjectsOfType<TouchEffect>(); }
    Camera* m_Main = nullptr;
    TouchEffectManager* m_Manager = nullptr;
};

TEST_F(TouchEffectTest, AnEffectAppearsOnlyWhereATouchEnds) {
    Input::BeginTouch(0, {1200, 540});
    Frame();
    // Touch 0 moves before it ends, so the expected position tells the place of release from the
    // place of the first contact.
    Input::MoveTouch(0, {1350, 690});
    Frame();
    Input::BeginTouch(1, {300, 240});
    Frame();
    EXPECT_TRUE(Effects().empty()) << "held touches leave nothing";

    Input::EndTouch(0);
    Input::EndTouch(1);
    Frame();
    std::vector<TouchEffect*> effects = Effects();
    ASSERT_EQ(effects.size(), 2u) << "two touches ending together";
    // The effect canvas matches height on this wide screen: 1.5 pixels a unit, origin at the centre.
    std::vector<Vector3> positions{effects[0]->GetTransform()->LocalPosition(), effects[1]->GetTransform()->LocalPosition()};
    // The search promises no order, so the effect further to the right is put first.
    if (positions[0].x < positions[1].x) std::swap(positions[0], positions[1]);
    // From the centre at (1200, 540): (1350 - 1200) / 1.5 = 100 and (690 - 540) / 1.5 = 100. For
    // the other touch, (300 - 1200) / 1.5 = -600 and (240 - 540) / 1.5 = -200.
    EXPECT_NEAR(positions[0].x, 100, 1e-2f);
    EXPECT_NEAR(positions[0].y, 100, 1e-2f);
    EXPECT_NEAR(positions[1].x, -600, 1e-2f);
    EXPECT_NEAR(positions[1].y, -200, 1e-2f);
    for (TouchEffect* e : effects) EXPECT_EQ(e->GetTransform()->Parent(), m_Manager->m_ObjectOfContent->GetTransform());

    std::vector<Camera*> stack = m_Main->CameraStack();
    // Two effects were shown, yet the camera is in the stack a single time; adding it again for
    // each touch would make the stack grow.
    ASSERT_EQ(stack.size(), 1u) << "the effect camera joins the stack once";
    EXPECT_EQ(stack[0], m_Manager->m_Camera.Get());

    Engine::StepSeconds(effects[0]->kDESTORY_TIME + 0.1f);
    EXPECT_TRUE(Effects().empty());
    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetValue<TouchEffect>(pool));
    // Finished effects go back to their pool for reuse and are not destroyed.
    EXPECT_EQ(pool->ParkedCount(), 2u);
}

TEST_F(TouchEffectTest, ACornerTouchOnAWideScreenIsClampedToTheReferenceArea) {
    Input::BeginTouch(0, {2400, 1080});
    Input::BeginTouch(1, {0, 0});
    Frame();
    Input::EndTouch(0);
    Input::EndTouch(1);
    Frame();
    std::vector<TouchEffect*> effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    for (TouchEffect* e : effects) {
        Vector3 p = e->GetTransform()->LocalPosition();
        // The touches lie in opposite corners, so the signs differ and the absolute value serves
        // for both. (2400 - 1200) / 1.5 = 800 is cut to 780, while 540 / 1.5 = 360 is exactly half
        // the reference height and needs no cut.
        EXPECT_NEAR(std::fabs(p.x), 780, 1e-3f) << "800 units out, clamped to half of 1560";
        EXPECT_NEAR(std::fabs(p.y), 360, 1e-3f);
    }
}

TEST_F(TouchEffectTest, AnEffectLeavesAfterItsTimeOfRealTimeEvenWhileTheGameIsPaused) {
    // Stops scaled game time, so an effect that counted in it would never leave.
    Time::SetTimeScale(0);
    Input::BeginTouch(0, {1200, 540});
    Frame();
    Input::EndTouch(0);
    Frame();
    ASSERT_EQ(Effects().size(), 1u);
    const float stay = Effects()[0]->kDESTORY_TIME;
    EXPECT_FLOAT_EQ(stay, 1.0f);
    // At 0.9 seconds the effect is still there; the next step brings the total to 1.1, past its
    // one second.
    Engine::StepSeconds(stay - 0.1f);
    EXPECT_EQ(Effects().size(), 1u);
    Engine::StepSeconds(0.2f);
    EXPECT_TRUE(Effects().empty());
    // Puts normal time back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(TouchEffectTest, AfterARestartClearedThePoolTheEffectPoolIsMadeAgain) {
    // The pool made for the effects goes too, so the release below can show an effect only if the
    // manager creates the pool again when it is missing.
    Pooling::Instance()->Clear();
    Input::BeginTouch(0, {1200, 540});
    Frame();
    Input::EndTouch(0);
    Frame();
    EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(TouchEffectTest, AMainCameraAfterASceneChangeGetsTheEffectCameraToo) {
    // The camera goes together with its stack. The new one starts without the effect camera, so
    // the manager has to look up the main camera again and not rely on the one it met first.
    Object::DestroyImmediate(m_Main->GetSceneObject());
    SceneObject* cameraObject = SceneObject::Create("New Main Camera");
    cameraObject->SetTag(Camera::kMAIN_CAMERA_TAG);
    auto* fresh = cameraObject->AddComponent<Camera>();
    // The touch is not released: a frame with a held touch is enough for the effect camera to
    // join.
    Input::BeginTouch(0, {10, 10});
    Frame();
    EXPECT_TRUE(fresh->StackContains(m_Manager->m_Camera.Get()));
}

} // namespace
