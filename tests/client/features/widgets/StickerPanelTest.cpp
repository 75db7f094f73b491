/*
 * Builds stickers from a template made here, then presses, drags, turns and resizes them, and
 * compares the resulting transforms with numbers worked out from the 800 x 400 panel. Tap and drag
 * tests send simulated input through InputDriver, so what lies on top matters; the rotate and
 * resize tests hand pointer events straight to the sticker's handlers, so overlap plays no part.
 * Positions are measured from the panel's centre, which makes its edges -400..400 and -200..200.
 * The template takes its size from a fixture field, which must be set before a sticker is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "client/features/widgets/StickerPanel.h"
#include "engine/input/InputTestSupport.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
using engine::SceneObject;
using engine::Vector2;

// An 800 x 400 panel in the middle of the screen; its stickers are built from
// a template with a picture and four buttons at the corners.
class StickerPanelTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        engine::InputDriver::SetFrameSeconds(1.0f / 60);
        SceneObject* obj = MakeImage("Panel", Root(), {}, {800, 400});
        panel = obj->AddComponent<StickerPanel>();
        panel->m_Canvas = m_Canvas;
        // Runs while a sticker is being built and reads templateSize through the fixture at that
        // moment. The fixture must therefore outlive the template, and a later change of the field
        // leaves the stickers already built as they are.
        panel->m_StickerPrefab = std::make_shared<engine::Template>("Test/Sticker", [this](SceneObject& root) {
            engine::Transform* t = root.GetTransform();
            t->SetIsRect(true);
            // Normalised on creation: the pivot moves to the centre, the scale loses its sign.
            t->SetPivot({0, 0});
            t->SetSizeDelta(templateSize);
            t->SetLocalScale({-1, 1, 1});
            auto* st = root.AddComponent<Sticker>();
            st->m_Sticker = &root;
            // The 10 x 10 differs from the sizes used for stickers, so a picture later found at
            // 100 x 50 must have been stretched after the template built it.
            SceneObject* picture = MakeImage("Picture", t, {}, {10, 10});
            st->m_StickerImage = picture->GetComponent<engine::Image>();
            SceneObject* buttons = SceneObject::CreateUI("Buttons", t);
            // Stretched anchors with a zero size delta make this rect equal to the sticker's own,
            // so buttons anchored inside it follow the corners when the sticker is resized.
            buttons->GetTransform()->SetAnchorMin({0, 0});
            buttons->GetTransform()->SetAnchorMax({1, 1});
            buttons->GetTransform()->SetSizeDelta({0, 0});
            st->m_Buttons = buttons;
            // Equal minimum and maximum anchors pin a button to one point and keep it at 30 x 30
            // whatever the sticker measures. With y running upwards, {0, 1} is top left, {1, 1}
            // top right, {1, 0} bottom right and {0, 0} bottom left.
            auto corner = [buttons](const char* name, Vector2 anchor) {
                SceneObject* b = MakeImage(name, buttons->GetTransform(), {}, {30, 30});
                b->GetTransform()->SetAnchorMin(anchor);
                b->GetTransform()->SetAnchorMax(anchor);
                return b;
            };
            auto* mirror = corner("Mirror", {0, 1})->AddComponent<engine::Button>();
            mirror->OnClick().AddListener([st] { st->OnTouchChangeButton(); });
            auto* del = corner("Delete", {1, 1})->AddComponent<engine::Button>();
            del->OnClick().AddListener([st] { st->OnTouchDeleteButton(); });
            corner("Rotate", {1, 0})->AddComponent<StickerHandle>()->m_Kind = StickerHandle::kKIND::Rotate;
            corner("Resize", {0, 0})->AddComponent<StickerHandle>()->m_Kind = StickerHandle::kKIND::Resize;
        });
        Frame();
    }
    // The size is stored before the add button is pressed, because the template reads it while
    // building. A new sticker becomes the active one, and that is how it is found again here.
    Sticker* Add(Vector2 size = {100, 50}) {
        templateSize = size;
        panel->OnTouchStickerButton();
        Frame();
        return panel->ActiveSticker();
    }
    static Vector2 ScreenOf(const Sticker* st) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, st->Root()->Position());
    }
    static engine::PointerEventData At(Vector2 screen) {
        engine::PointerEventData e;
        e.Position = screen;
        return e;
    }
    static Vector2 Position(const Sticker* st) {
        const engine::Vector3 p = st->Root()->LocalPosition();
        return {p.x, p.y};
    }
    // Writes the transform directly, with no clamping, so the position may lie outside the panel.
    // The angle defaults to 0, so a call without one also undoes an earlier turn.
    static void Place(Sticker* st, Vector2 p, float angle = 0) {
        st->Root()->SetLocalPosition({p.x, p.y, 0});
        st->Root()->SetLocalEulerAngles({0, 0, angle});
    }
    // Wrapped so that a turn of -170 compares as -170 even if the transform reports it as 190.
    static float Angle(const Sticker* st) { return Sticker::WrapSignedAngle(st->Root()->LocalEulerAngles().z); }

    StickerPanel* panel = nullptr;
    Vector2 templateSize{100, 50};
};

TEST_F(StickerPanelTest, TheAddButtonPutsANormalisedStickerOnTopAndOnlyTheActiveOneShowsItsButtons) {
    Sticker* first = Add();
    ASSERT_NE(first, nullptr);
    engine::Transform* root = first->Root();
    EXPECT_EQ(root->Parent(), panel->GetTransform());
    EXPECT_EQ(root->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(root->AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(root->RectSize(), Vector2(100, 50));
    EXPECT_EQ(root->LocalScale().x, 1.0f);
    EXPECT_EQ(first->m_StickerImage->GetTransform()->RectSize(), Vector2(100, 50)) << "the picture fills the sticker";
    EXPECT_EQ(first->m_Canvas.Get(), m_Canvas);
    EXPECT_TRUE(first->ButtonsVisible());

    Sticker* second = Add();
    EXPECT_EQ(panel->GetTransform()->GetChild(panel->GetTransform()->ChildCount() - 1), second->Root());
    EXPECT_FALSE(first->ButtonsVisible());
    EXPECT_TRUE(second->ButtonsVisible());
    // Pressing the first one (off the second) makes it active again.
    Place(first, {-300, 0});
    // At x = -300 and 100 wide, the first sticker spans -350..-250. Left under the second, which
    // was added later and lies on top, it would not receive the tap.
    ASSERT_TRUE(engine::InputDriver::Tap(first->m_StickerImage->GetSceneObject()));
    EXPECT_EQ(panel->ActiveSticker(), first);
    EXPECT_TRUE(first->ButtonsVisible());
    EXPECT_FALSE(second->ButtonsVisible());

    // Mirror flips the picture, twice back; delete removes the whole sticker.
    for (float sign : {-1.0f, 1.0f}) {
        // A tap on a button counts as a press on its sticker, so the buttons stay shown and the
        // second round can tap Mirror again.
        ASSERT_TRUE(engine::InputDriver::Tap(first->Root()->Find("Buttons/Mirror")->GetSceneObject()));
        EXPECT_EQ(first->m_StickerImage->GetTransform()->LocalScale().x, sign);
    }
    // The reference is taken while the sticker still exists and turns false once the object is
    // destroyed. After the tap on Delete, first points to a destroyed component and must not be
    // used.
    engine::Ref<SceneObject> gone(first->Root()->GetSceneObject());
    ASSERT_TRUE(engine::InputDriver::Tap(first->Root()->Find("Buttons/Delete")->GetSceneObject()));
    EXPECT_FALSE(gone);
}

TEST_F(StickerPanelTest, ThePushBringsTheBoundsBackInsideOnEachAxis) {
    // The push is the offset to add to the bounds. In the widest case the left edge is 100 out and
    // the right edge 20 out, and the expected 80 is 100 - 20: both overhangs count, and bounds
    // wider than the panel still stick out afterwards, here at -420..500.
    struct Case {
        const char* name;
        Vector2 boundsMin, boundsMax, push;
    };
    // The panel spans -400..400 by -200..200.
    const Case cases[] = {
        {"inside", {-50, -25}, {50, 25}, {0, 0}},
        {"touching both edges", {-400, -200}, {400, 200}, {0, 0}},
        {"over the right edge", {350, 0}, {450, 50}, {-50, 0}},
        {"over the bottom edge", {0, -230}, {100, -180}, {0, 30}},
        {"over the left and top edges", {-420, 150}, {-320, 260}, {20, -60}},
        {"wider than the panel", {-500, 0}, {420, 50}, {80, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sticker::ClampPush({-400, -200}, {400, 200}, c.boundsMin, c.boundsMax), c.push);
    }
}

TEST_F(StickerPanelTest, TheInsideTestCountsTheTurnedCorners) {
    Sticker* st = Add({300, 40});
    // Unturned, the 300 x 40 sticker reaches 150 sideways and 20 up, so its centre may go to x =
    // 400 - 150 = 250 and y = 200 - 20 = 180. At 90 degrees the reaches swap, giving 380 and 50.
    // Touching an edge still counts as inside; one unit further does not.
    struct Case {
        Vector2 position;
        float angle;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, 0, true},       {{250, 0}, 0, true},    {{251, 0}, 0, false}, {{0, 180}, 0, true},
        {{0, 181}, 0, false},    {{0, 0}, 90, true},     {{0, 50}, 90, true},  {{0, 51}, 90, false},
        {{380, 0}, 90, true},    {{381, 0}, 90, false},
    };
    for (const Case& c : cases) {
        Place(st, c.position, c.angle);
        EXPECT_EQ(st->IsInsidePanel(), c.inside) << c.position.x << ", " << c.position.y << " at " << c.angle;
    }
}

TEST_F(StickerPanelTest, DraggingStopsAtTheEdgesAndADragBegunOnAButtonMovesNothing) {
    // The check receives the sticker after the drag. A 100 x 50 sticker reaches 50 and 25 from its
    // centre, so a drag of 2000 to the right ends at 400 - 50 = 350, and one past the bottom-left
    // corner at (-350, -175). Turned by 90 degrees it reaches 50 upwards and stops at y = 200 - 50
    // = 150.
    struct Case {
        const char* name;
        const char* grip;
        float angle;
        Vector2 delta;
        std::function<void(const Sticker&)> check;
    };
    const Case cases[] = {
        {"within the panel", "Picture", 0, {120, -60}, [](const Sticker& st) { EXPECT_EQ(Position(&st), Vector2(120, -60)); }},
        {"past the right edge", "Picture", 0, {2000, 0}, [](const Sticker& st) { EXPECT_EQ(Position(&st), Vector2(350, 0)); }},
        {"past the bottom-left corner", "Picture", 0, {-900, -900},
         [](const Sticker& st) { EXPECT_EQ(Position(&st), Vector2(-350, -175)); }},
        {"turned, past the top edge", "Picture", 90, {0, 900},
         [](const Sticker& st) {
             Vector2 min, max;
             st.RootBoundsInPanel(min, max);
             // Compared with a tolerance, since the corners of a turned sticker come from rounded
             // sines and cosines.
             EXPECT_NEAR(max.y, 200, 1e-3);
             EXPECT_NEAR(Position(&st).y, 150, 1e-3);
         }},
        {"begun on the mirror button", "Buttons/Mirror", 0, {200, 0}, [](const Sticker& st) { EXPECT_EQ(Position(&st), Vector2(0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sticker* st = Add();
        Place(st, {0, 0}, c.angle);
        Frame();
        ASSERT_TRUE(engine::InputDriver::Drag(st->Root()->Find(c.grip)->GetSceneObject(), c.delta, 8));
        c.check(*st);
        EXPECT_TRUE(st->IsInsidePanel());
        // Removed before the next case, so that an earlier sticker cannot lie in the way of the
        // next press.
        engine::Object::DestroyImmediate(st->Root()->GetSceneObject());
    }
}

TEST_F(StickerPanelTest, AnglesWrapIntoTheHalfOpenTurn) {
    // The result lies above -180 and goes up to 180 inclusive: 180 stays, -180 becomes 180, and
    // 540 loses one full turn to become 180 as well.
    const std::pair<float, float> cases[] = {{190, -170}, {-180, 180}, {180, 180}, {-190, 170}, {540, 180}, {360, 0}, {-30, -30}};
    for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(Sticker::WrapSignedAngle(in), out) << in;
}

TEST_F(StickerPanelTest, ALongStickerTurnedTowardsUprightStopsAtTheLargestAngleThatFits) {
    // 600 long in a panel 400 high: standing up it cannot fit, so the turn stops short.
    Sticker* st = Add({600, 40});
    // Lying flat at y = 170 its top edge is at 190, inside the panel. Any real turn lifts a corner
    // over the edge, so the sticker has to be shifted down as it turns and not merely turned.
    Place(st, {0, 170});
    ASSERT_TRUE(st->IsInsidePanel());
    const Vector2 centre = ScreenOf(st);
    st->OnRotateDown(At(centre + Vector2(100, 0)));
    st->OnRotateDrag(At(centre + Vector2(0, 100)));
    // Read now, because the scan below moves and turns the same sticker.
    const float reached = Angle(st);
    EXPECT_TRUE(st->IsInsidePanel());

    // A fine scan from the start angle, each try clamped as the handle clamps.
    Place(st, {0, 170});
    float largest = 0;
    for (int i = 0; i <= 1024; ++i) {
        // Placed afresh at each step, so the shift made by one clamp does not carry over into the
        // next. The height at angle a is 600 sin a + 40 cos a, which reaches the panel's 400 near
        // 37.9 degrees; beyond that no shift helps.
        Place(st, {0, 170}, 90.0f * i / 1024);
        st->ClampIntoPanel();
        if (!st->IsInsidePanel()) break;
        largest = 90.0f * i / 1024;
    }
    // A scan that broke off at once or ran to the end would say nothing about a limit, so the two
    // comparisons below need an angle in between.
    ASSERT_GT(largest, 1.0f);
    ASSERT_LT(largest, 89.0f);
    // The true limit may lie up to one scan step above the last angle that passed, hence the extra
    // 90 / 1024. From below, halving a 90 degree range once per round leaves a gap of 90 /
    // 2^rounds at most.
    EXPECT_LE(reached, largest + 90.0f / 1024 + 1e-3f);
    EXPECT_GE(reached, largest - 90.0f / (1 << Sticker::kBISECTION_ROUNDS)) << "within the last bisection step";

    // A turn that fits is taken whole, the short way round: 190 degrees of pointer turn it by -170.
    Sticker* small = Add({60, 20});
    const Vector2 c = ScreenOf(small);
    small->OnRotateDown(At(c + Vector2(100, 0)));
    // The pointer starts at 0 degrees and ends at 190 on the same circle, which wraps to 190 - 360
    // = -170. At 60 x 20 the sticker fits at any angle, so nothing cuts the turn short.
    const float rad = 190 / Sticker::kRAD_TO_DEG;
    small->OnRotateDrag(At(c + Vector2(100 * std::cos(rad), 100 * std::sin(rad))));
    EXPECT_NEAR(Angle(small), -170, 1e-3);
}

TEST_F(StickerPanelTest, ResizingHoldsTheFactorBetweenAFifthAndFiveAndFitsThePanel) {
    struct Case {
        const char* name;
        Vector2 start;
        float factor;
        Vector2 size;
    };
    // The pointer starts 100 from the centre, as (60, 80) has length 100, and the ratio of the
    // distances is the factor. Factors are held to 0.2..5, so 0.1 gives 20 x 10 and 8 gives 500 x
    // 250. Tripling 400 x 100 would give 1200 x 300; the width must come down to 800, and the
    // height shrinks in proportion to 200 although 300 would fit.
    const Case cases[] = {
        {"doubled", {100, 50}, 2, {200, 100}},
        {"a tenth held at a fifth", {100, 50}, 0.1f, {20, 10}},
        {"eight times held at five", {100, 50}, 8, {500, 250}},
        {"past the panel, fitted", {400, 100}, 3, {800, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sticker* st = Add(c.start);
        const Vector2 centre = ScreenOf(st);
        st->OnResizeDown(At(centre + Vector2(60, 80)));
        st->OnResizeDrag(At(centre + Vector2(60, 80) * c.factor));
        EXPECT_NEAR(st->Root()->RectSize().x, c.size.x, 1e-2);
        EXPECT_NEAR(st->Root()->RectSize().y, c.size.y, 1e-2);
        EXPECT_TRUE(st->IsInsidePanel());
        engine::Object::DestroyImmediate(st->Root()->GetSceneObject());
    }
    // Pressed at the centre there is no distance to scale by.
    Sticker* st = Add();
    const Vector2 centre = ScreenOf(st);
    // The starting distance is zero here, and a ratio to it has no value. The size must stay
    // exactly as it was, however far the pointer then moves.
    st->OnResizeDown(At(centre));
    st->OnResizeDrag(At(centre + Vector2(300, 0)));
    EXPECT_EQ(st->Root()->RectSize(), Vector2(100, 50));
}

TEST_F(StickerPanelTest, APressOutsideTheStickerAndItsButtonsHidesThem) {
    struct Case {
        const char* name;
        std::function<void(Sticker&)> press;
        bool shown;
    };
    // The first press lands 150 above the centre, clear of a sticker that reaches 25 up but still
    // on the panel. In the last case nothing can tell what lies under the pointer once the event
    // system is gone, and the press then counts as outside.
    const Case cases[] = {
        {"on empty panel", [](Sticker& st) { engine::InputDriver::TapAt(ScreenOf(&st) + Vector2(0, 150)); }, false},
        {"on the picture", [](Sticker& st) { engine::InputDriver::Tap(st.m_StickerImage->GetSceneObject()); }, true},
        {"on a handle", [](Sticker& st) { engine::InputDriver::Tap(st.Root()->Find("Buttons/Rotate")->GetSceneObject()); }, true},
        {"on the sticker with no event system",
         [this](Sticker& st) {
             engine::Object::DestroyImmediate(m_EventSystem->GetSceneObject());
             engine::InputDriver::Tap(st.m_StickerImage->GetSceneObject());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene, since the last one destroys the event system. The test
        // framework has already run SetUp once and runs TearDown again after the loop, so both
        // have to bear repeated calls.
        SetUp();
        Sticker* st = Add();
        ASSERT_TRUE(st->ButtonsVisible());
        c.press(*st);
        EXPECT_EQ(st->ButtonsVisible(), c.shown);
        TearDown();
    }
}

} // namespace
