/*
 * Checks how a canvas sizes and places itself, and how raycasts, sorting, the text dump and the
 * screen settings answer for what lies on it. The tests share the canvas and root rectangle of the
 * fixture, change scene or screen state through setters and read the results back. Where a result
 * depends on the per-frame update, a Frame call stands between the change and the expectation; an
 * expectation without one wants the answer at once. Expected pixels are worked out on a 1920 by
 * 1080 screen, the size Engine::Reset restores, whose centre is (960, 540).
 */
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDump.h"

using namespace engine;

class CanvasTest : public UIFixture {};

// The scale comes from two ratios of screen to reference. At 2400 by 1080 they are 2400/1280 =
// 1.875 for the width and 1080/720 = 1.5 for the height. Match 0 takes the width's, 1 the
// height's; Expand takes the smaller and Shrink the larger. Match 0.5 averages the logarithms,
// which gives sqrt(1.875 * 1.5), about 1.677, and not the plain average 1.6875.
TEST_F(CanvasTest, ScalerMatchesWidthOrHeightInLogSpace) {
    struct Case {
        int W, H;
        kSCREEN_MATCH_MODE Mode;
        float Match;
        float Scale;
    };
    const Case cases[] = {
        {1920, 1080, kSCREEN_MATCH_MODE::MatchWidthOrHeight, 0, 1.5f},
        {2400, 1080, kSCREEN_MATCH_MODE::MatchWidthOrHeight, 0, 1.875f},
        {2400, 1080, kSCREEN_MATCH_MODE::MatchWidthOrHeight, 1, 1.5f},
        {2400, 1080, kSCREEN_MATCH_MODE::MatchWidthOrHeight, 0.5f, std::sqrt(1.875f * 1.5f)},
        {2400, 1080, kSCREEN_MATCH_MODE::Expand, 0, 1.5f},
        {2400, 1080, kSCREEN_MATCH_MODE::Shrink, 0, 1.875f},
    };
    auto* scaler = m_Canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    for (const Case& c : cases) {
        Screen::SetResolution(c.W, c.H);
        scaler->SetScreenMatchMode(c.Mode);
        scaler->SetMatchWidthOrHeight(c.Match);
        Frame();
        EXPECT_NEAR(m_Canvas->ScaleFactor(), c.Scale, 1e-4f) << c.W << " " << int(c.Mode) << " " << c.Match;
        // The root's own units shrink in number as the scale grows: at 1.875 it is 1280 wide on a
        // 2400 pixel screen, so width times scale gives back the pixels.
        EXPECT_NEAR(Root()->RectWidth() * c.Scale, c.W, 0.01f);
        Vector3 corners[4];
        Root()->GetWorldCorners(corners);
        EXPECT_NEAR(corners[2].x, c.W, 0.01f) << "an overlay canvas's world space is screen pixels";
        EXPECT_NEAR(corners[2].y, c.H, 0.01f);
    }
}

// The canvas keeps its scaler lookup between frames: through every way its object's components
// come and go it answers what GetComponent finds, and the scale follows that scaler.
TEST_F(CanvasTest, TheScalerKeptByACanvasIsTheOneItsObjectHolds) {
    SceneObject* obj = m_Canvas->GetSceneObject();
    auto constant = [obj](float scale, bool enabled = true) {
        auto* scaler = obj->AddComponent<CanvasScaler>();
        scaler->SetScaleFactor(scale);
        scaler->SetEnabled(enabled);
        return scaler;
    };
    CanvasScaler *first = nullptr, *second = nullptr;
    struct Step {
        const char* What;
        std::function<void()> Change;
        float Scale;
    };
    // Steps build on one another, so their order matters. While two scalers are present the first
    // one added decides, hence still 2 after the second arrives. With no enabled scaler left the
    // canvas keeps its last factor: it stays at 3 once the second is destroyed, and a disabled
    // scaler set to 4 changes nothing until it is enabled.
    const Step steps[] = {
        {"no scaler", [] {}, 1},
        {"another component", [obj] { obj->AddComponent<Image>(); }, 1},
        {"a scaler", [&] { first = constant(2); }, 2},
        {"a second scaler", [&] { second = constant(3); }, 2},
        {"the first changes", [&] { first->SetScaleFactor(2.5f); }, 2.5f},
        {"the first on its way out", [&] { Object::Destroy(first); }, 3},
        {"the second gone at once", [&] { Object::DestroyImmediate(second); }, 3},
        {"a disabled scaler", [&] { first = constant(4, false); }, 3},
        {"it enabled", [&] { first->SetEnabled(true); }, 4},
        {"it removed and another added in the same frame", [&] {
             // One scaler goes, and another component and a new scaler come, with no frame in
             // between. A lookup refreshed only once a frame would still answer with the destroyed
             // scaler here.
             Object::DestroyImmediate(first);
             obj->AddComponent<Image>();
             second = constant(5);
         }, 5},
    };
    for (const Step& step : steps) {
        step.Change();
        // Asked before the frame as well as after it, because the lookup has to be right directly
        // after a change.
        EXPECT_EQ(m_Canvas->Scaler(), obj->GetComponent<CanvasScaler>()) << step.What;
        Frame();
        EXPECT_EQ(m_Canvas->Scaler(), obj->GetComponent<CanvasScaler>()) << step.What << ", a frame later";
        EXPECT_FLOAT_EQ(m_Canvas->ScaleFactor(), step.Scale) << step.What;
    }
}

// The box's centre is at (960 + 100, 540 + 50) = (1060, 590), so it spans x 960 to 1160 and y 540
// to 640. Local coordinates count from that centre, which makes (1070, 600) the local point (10,
// 10).
TEST_F(CanvasTest, ScreenPointsMapIntoRectanglesUnlessTheyFaceAway) {
    SceneObject* box = MakeRect("Box", Root(), {200, 100}, {100, 50});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box->GetTransform(), {1070, 600}, nullptr, local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    // These points lie one pixel to either side of the right edge at 1160. A padding of 5 in the
    // third component moves that edge to 1165 and takes in 1161.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box->GetTransform(), {1159, 639}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box->GetTransform(), {1161, 639}, nullptr));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box->GetTransform(), {1161, 639}, nullptr, {0, 0, 5, 0}))
        << "padding grows the rectangle";

    // After a quarter turn about the vertical axis the view direction runs parallel to the box's
    // plane, so there is no single crossing point to report.
    box->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box->GetTransform(), {1060, 590}, nullptr, local))
        << "a rectangle seen edge-on has no point under the screen point";
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {0, 0}, nullptr, local));
}

// The camera stands away from the world's origin, so the box can appear at the expected pixels
// only if the canvas follows the camera. Its offset of (100, -40) from the screen's centre gives
// (1060, 500).
TEST_F(CanvasTest, CameraCanvasPlacesItsContentUnderTheCameraView) {
    SceneObject* camObj = SceneObject::Create("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the view's height: 10 world units cover 1080 pixels, so the
    // canvas must be scaled down until one of its units covers one pixel.
    cam->SetOrthographicSize(5);
    camObj->GetTransform()->SetPosition({3, 1, -10});
    m_Canvas->SetRenderMode(kRENDER_MODE::ScreenSpaceCamera);
    m_Canvas->SetWorldCamera(cam);
    m_Canvas->SetPlaneDistance(10);
    SceneObject* box = MakeRect("Box", Root(), {200, 100}, {100, -40});
    Frame();
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, box->GetTransform()->Position());
    EXPECT_NEAR(screen.x, 1060, 0.01f);
    EXPECT_NEAR(screen.y, 500, 0.01f);
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box->GetTransform(), {1080, 510}, cam, local));
    EXPECT_NEAR(local.x, 20, 0.01f);
    EXPECT_NEAR(local.y, 10, 0.01f);
}

// A root canvas sized again after any change of what its placement reads stands exactly where a
// canvas sized for the first time stands: under the same parent, with the same settings, scaler
// and camera.
TEST_F(CanvasTest, ARootCanvasSizedAgainStandsWhereOneSizedAfreshStands) {
    SceneObject* holder = SceneObject::Create("Holder");
    holder->GetTransform()->SetPosition({5, -2, 1});
    SceneObject* otherHolder = SceneObject::Create("OtherHolder");
    otherHolder->GetTransform()->SetLocalScale({2, 2, 2});
    // The camera hangs under a rig so that later steps can change its world pose without touching
    // the camera's own transform.
    SceneObject* rig = SceneObject::Create("Rig");
    SceneObject* camObj = SceneObject::Create("Camera", rig->GetTransform());
    auto* cam = camObj->AddComponent<Camera>();
    camObj->GetTransform()->SetPosition({3, 1, -10});
    auto* otherCam = SceneObject::Create("OtherCamera")->AddComponent<Camera>();
    otherCam->SetOrthographic(true);

    SceneObject* obj = SceneObject::CreateUI("Sized", holder->GetTransform());
    auto* scaler = obj->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(kSCALE_MODE::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->SetPlaneDistance(20);
    canvas->SetRenderMode(kRENDER_MODE::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    Transform* t = obj->GetTransform();
    SceneObject* outerCanvas = SceneObject::CreateUI("Outer");
    Canvas* outer = outerCanvas->AddComponent<Canvas>();

    // Builds a twin under the same parent with the same settings and compares the two placements
    // value by value. The comparison is exact, with no tolerance, since equal input must give
    // equal output. A failed ASSERT in here returns from the lambda alone, so the changes after it
    // still run.
    auto expectSizedAfresh = [&](const char* what) {
        ASSERT_TRUE(canvas->IsRootCanvas()) << what;
        SceneObject* twin = SceneObject::CreateUI("Twin", t->Parent());
        if (const CanvasScaler* held = canvas->Scaler()) {
            auto* twinScaler = twin->AddComponent<CanvasScaler>();
            twinScaler->SetUiScaleMode(held->UiScaleMode());
            twinScaler->SetReferenceResolution(held->ReferenceResolution());
            twinScaler->SetEnabled(held->Enabled());
        }
        auto* fresh = twin->AddComponent<Canvas>();
        fresh->SetScaleFactor(canvas->ScaleFactor()); // a canvas keeps the last factor of a scaler now off
        fresh->SetPlaneDistance(canvas->PlaneDistance());
        fresh->SetRenderMode(canvas->RenderMode());
        fresh->SetWorldCamera(canvas->WorldCamera());
        const Transform* f = twin->GetTransform();
        // No frame runs between setting up the twin and these reads, so its placement has to be
        // current as soon as its settings are.
        EXPECT_EQ(canvas->ScaleFactor(), fresh->ScaleFactor()) << what;
        EXPECT_EQ(t->AnchorMin(), f->AnchorMin()) << what;
        EXPECT_EQ(t->AnchorMax(), f->AnchorMax()) << what;
        EXPECT_EQ(t->Pivot(), f->Pivot()) << what;
        EXPECT_EQ(t->SizeDelta(), f->SizeDelta()) << what;
        EXPECT_EQ(t->AnchoredPosition(), f->AnchoredPosition()) << what;
        EXPECT_EQ(t->LocalPosition(), f->LocalPosition()) << what;
        EXPECT_EQ(t->LocalRotation(), f->LocalRotation()) << what;
        EXPECT_EQ(t->LocalScale(), f->LocalScale()) << what;
        Object::DestroyImmediate(twin);
    };
    struct Change {
        const char* What;
        std::function<void()> Apply;
        bool Root = true; // else the canvas is nested or inactive, and left as it is
    };
    // The changes pile up on one canvas, each starting from the state the ones before it left. The
    // scaler, for one, stays disabled from its step until it is destroyed near the end, and the
    // steps between run with the last factor it gave. Steps that alter the canvas by hand expect
    // the placement to undo them; many of the others alter something the placement is computed
    // from.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the screen's size", [] { Screen::SetResolution(2400, 1080); }},
        {"the scaler's reference", [&] { scaler->SetReferenceResolution({1600, 900}); }},
        {"the scaler disabled", [&] { scaler->SetEnabled(false); }},
        {"the canvas moved by hand", [&] { t->SetPosition({1, 2, 3}); }},
        {"the canvas turned by hand", [&] { t->SetLocalEulerAngles({0, 30, 0}); }},
        {"the canvas scaled by hand", [&] { t->SetLocalScale({3, 3, 3}); }},
        {"the canvas resized by hand", [&] { t->SetSizeDelta({10, 10}); }},
        {"the canvas re-anchored by hand", [&] {
             t->SetAnchorMax({1, 1});
             t->SetPivot({0, 0});
         }},
        {"the canvas's parent moved", [&] { holder->GetTransform()->SetPosition({-4, 0, 7}); }},
        {"the canvas's parent turned", [&] { holder->GetTransform()->SetLocalEulerAngles({10, 0, 20}); }},
        {"the canvas under another parent", [&] { t->SetParent(otherHolder->GetTransform(), false); }},
        {"the other parent scaled", [&] { otherHolder->GetTransform()->SetLocalScale({0.5f, 1, 1}); }},
        {"the camera moved", [&] { camObj->GetTransform()->SetLocalPosition({0, 4, -30}); }},
        {"the camera's parent turned", [&] { rig->GetTransform()->SetLocalEulerAngles({0, 45, 0}); }},
        {"the camera's parent moved", [&] { rig->GetTransform()->SetPosition({0, 0, 9}); }},
        {"the camera's field of view", [&] { cam->SetFieldOfView(40); }},
        {"the camera's viewport", [&] { cam->SetViewportRect({0.1f, 0, 0.8f, 1}); }},
        {"the camera's aspect", [&] { cam->SetAspect(2); }},
        {"the camera made orthographic", [&] { cam->SetOrthographic(true); }},
        {"the camera's orthographic size", [&] { cam->SetOrthographicSize(7); }},
        {"the plane distance", [&] { canvas->SetPlaneDistance(35); }},
        {"another camera", [&] { canvas->SetWorldCamera(otherCam); }},
        {"the first camera again", [&] { canvas->SetWorldCamera(cam); }},
        {"an overlay canvas", [&] { canvas->SetRenderMode(kRENDER_MODE::ScreenSpaceOverlay); }},
        {"the overlay canvas's parent moved", [&] { otherHolder->GetTransform()->SetPosition({8, 8, 8}); }},
        {"a camera canvas again", [&] { canvas->SetRenderMode(kRENDER_MODE::ScreenSpaceCamera); }},
        {"the canvas nested under another and moved there, then a root again", [&] {
             // The position set while nested must be forgotten once the canvas is a root again.
             // The two frames inside the step let it be processed first as a nested canvas and
             // then as a moved one.
             t->SetParent(outerCanvas->GetTransform(), false);
             Frame();
             ASSERT_FALSE(canvas->IsRootCanvas());
             t->SetPosition({0, 0, 0});
             Frame();
             t->SetParent(holder->GetTransform(), false);
         }},
        {"the canvas nested under a canvas", [&] { t->SetParent(outerCanvas->GetTransform(), false); }, false},
        {"the nested canvas moved", [&] { t->SetPosition({6, 6, 6}); }, false},
        {"the canvas above disabled", [&] { outer->SetEnabled(false); }},
        {"the canvas above enabled", [&] { outer->SetEnabled(true); }, false},
        {"the nested canvas moved again", [&] { t->SetLocalScale({4, 4, 4}); }, false},
        {"the canvas above on its way out", [&] { Object::Destroy(outer); }},
        {"a canvas added above", [&] { outer = outerCanvas->AddComponent<Canvas>(); }, false},
        {"the canvas inactive, moved and under the holder", [&] {
             // It is deactivated first, so the new parent and position arrive while the canvas is
             // out of use, and activating it in the next step has to make up for both.
             obj->SetActive(false);
             t->SetParent(holder->GetTransform(), false);
             t->SetPosition({-1, -1, -1});
         }, false},
        {"the canvas active again", [&] { obj->SetActive(true); }},
        {"the scaler gone", [&] { Object::DestroyImmediate(scaler); }},
        {"a scaler again", [&] {
             scaler = obj->AddComponent<CanvasScaler>();
             scaler->SetUiScaleMode(kSCALE_MODE::ScaleWithScreenSize);
             scaler->SetReferenceResolution({1000, 1000});
         }},
        {"the camera gone", [&] { Object::DestroyImmediate(camObj); }},
    };
    // A root is compared with a twin after one frame. A nested or inactive canvas is only checked
    // to be so, because it has no placement of its own to compare.
    for (const Change& change : changes) {
        change.Apply();
        Frame();
        if (change.Root)
            expectSizedAfresh(change.What);
        else
            EXPECT_FALSE(obj->ActiveInHierarchy() && canvas->IsRootCanvas()) << change.What;
    }
}

// The viewport covers x 860 to 1060 and y 440 to 640 around the screen's centre. Under reaches
// from x 760 to 1160, well past it on both sides, while Over covers only 935 to 985.
TEST_F(CanvasTest, RaycasterListsHitsTopmostFirstAndMasksClipThem) {
    auto* raycaster = m_Canvas->GetSceneObject()->AddComponent<GraphicRaycaster>();
    SceneObject* viewport = MakeRect("Viewport", Root(), {200, 200});
    auto* clip = viewport->AddComponent<RectMask2D>();
    SceneObject* under = MakeRect("Under", viewport->GetTransform(), {400, 100});
    auto* underImage = under->AddComponent<Image>();
    SceneObject* over = MakeRect("Over", viewport->GetTransform(), {50, 50});
    auto* overImage = over->AddComponent<Image>();
    Frame();

    std::vector<GraphicHit> hits;
    raycaster->Raycast({960, 540}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Target, overImage) << "the later sibling draws on top";
    EXPECT_EQ(hits[1].Target, underImage);

    hits.clear();
    // x = 1110 is within the wide image but beyond the viewport's edge at 1060. With the mask
    // disabled the same point hits that image, and the switch counts without a frame.
    raycaster->Raycast({960 + 150, 540}, hits);
    EXPECT_TRUE(hits.empty()) << "outside the mask the wide image is clipped away";
    clip->SetEnabled(false);
    raycaster->Raycast({960 + 150, 540}, hits);
    EXPECT_EQ(hits.size(), 1u);

    clip->SetEnabled(true);
    // A top padding of 120 lowers the clip's upper edge from 640 to 520, so the centre at y 540
    // falls outside. Here padding pulls the edge inwards, whereas the padding passed to
    // RectangleContainsScreenPoint pushes it outwards.
    clip->SetPadding({0, 0, 0, 120});
    hits.clear();
    raycaster->Raycast({960, 540}, hits);
    EXPECT_TRUE(hits.empty()) << "padding shrinks the clip rectangle from the top";
}

// The inner canvas keeps its own order of 40, but until it overrides sorting it answers with the
// root's 5.
TEST_F(CanvasTest, NestedCanvasSortsWithItsRootUnlessItOverrides) {
    m_Canvas->SetSortingOrder(5);
    auto* inner = MakeRect("Inner", Root(), {10, 10})->AddComponent<Canvas>();
    inner->SetSortingOrder(40);
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), m_Canvas);
    EXPECT_EQ(inner->EffectiveSortingOrder(), 5);
    inner->SetOverrideSorting(true);
    EXPECT_EQ(inner->EffectiveSortingOrder(), 40);
    m_Canvas->SetEnabled(false);
    EXPECT_TRUE(inner->IsRootCanvas()) << "a disabled canvas above does not count";
}

// The dump goes down the tree with two more spaces for each level and a bracket for each component
// it describes. A line break in a text is written as an escape, so one object stays on one line,
// and markup is shown as typed.
TEST_F(CanvasTest, DumpShowsWhatThePlayerSees) {
    auto sprite = std::make_shared<Sprite>("icon_gold", 64, 64);
    SceneObject* panel = MakeRect("Panel", Root(), {400, 300});
    MakeText("Title", panel->GetTransform(), {400, 50}, 20, "Hello\n<b>world</b>");
    SceneObject* ok = MakeRect("Ok", panel->GetTransform(), {100, 40});
    ok->AddComponent<Image>()->SetSprite(sprite);
    ok->AddComponent<Button>();
    SceneObject* off = MakeRect("Off", panel->GetTransform(), {100, 40});
    off->AddComponent<Button>()->SetInteractable(false);
    MakeRect("Tab", panel->GetTransform(), {10, 10})->AddComponent<Toggle>()->SetIsOn(true);
    // Secret is there to be left out: an inactive object gets a line, but what lies beneath it
    // does not.
    SceneObject* hidden = MakeRect("Hidden", panel->GetTransform(), {10, 10});
    MakeRect("Secret", hidden->GetTransform(), {10, 10});
    hidden->SetActive(false);
    SceneObject* image = MakeRect("Plain", panel->GetTransform(), {10, 10});
    image->AddComponent<Image>()->SetEnabled(false);

    EXPECT_EQ(UIDump::Dump(),
              "Canvas [canvas order=0]\n"
              "  Panel\n"
              "    Title [text \"Hello\\n<b>world</b>\"]\n"
              "    Ok [image icon_gold] [button]\n"
              "    Off [button not-interactable]\n"
              "    Tab [toggle on]\n"
              "    Hidden (inactive)\n"
              "    Plain [image none disabled]\n");
}

// A safe area covering the whole screen follows a change of resolution, so it reads 1280 by 720
// here without having been set.
TEST_F(CanvasTest, ScreenResolutionKeepsAFullSafeAreaFullAndClipsAPartialOne) {
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1280, 720}));
    Screen::SetSafeArea({40, 0, 1240, 720});
    EXPECT_EQ(Screen::SafeArea(), (Rect{40, 0, 1240, 720})) << "clipped to the screen";
    Screen::SetResolution(0, 100);
    EXPECT_EQ(Screen::Width(), 1280) << "a zero size is refused";
    Engine::Reset();
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
}

// The world outlives the UI's own registries at exit: a process that ends with
// canvases, texts and layouts still in the tree ends cleanly (under the address
// sanitizer, a registry destroyed first is a use after free).
TEST_F(CanvasTest, AProcessEndingWithUIInTheTreeExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process builds a small tree of its own and ends with std::exit, which runs the
    // destructors of static objects but not those of locals. That teardown, with the canvas still
    // alive, is what is tested, and exit code 0 shows that it got through.
    EXPECT_EXIT(
        {
            Engine::Reset();
            SceneObject* canvas = SceneObject::CreateUI("Canvas");
            canvas->AddComponent<Canvas>();
            MakeText("Label", canvas->GetTransform(), {100, 20}, 12, "text");
            MakeRect("Row", canvas->GetTransform(), {10, 10})->AddComponent<HorizontalLayoutGroup>();
            Frame();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
