/*
 * Drives the character zoom viewer through its controls and checks that three things agree after a
 * size change: the stored size, the slider's value and the scale of the image. OpenZoom fills the
 * viewer with a character row and runs a frame; a case then moves the slider, presses plus or
 * minus, or sends the pan controller pointer events built by At. Other cases swap in a guide card,
 * which leaves the stored size alone, or check view mode, closing and a configuration with one
 * stop, which is loaded before the viewer is created.
 */
#include <cmath>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/GuideTables.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/features/collection/UIPanController.h"
#include "client/foundation/ui/CanvasManager.h"
#include "engine/ui/Slider.h"

namespace {

// The sample's "Book_LD_ResoureSize" holds 5 stops from 1 to 2.
class CollectionZoomTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCollectionScreenTemplates();
    }
    void TearDown() override {
        // Both calls run whatever the case left open. The view mode case, for instance, ends with
        // the zoom already gone and the viewer still there.
        UIInstanceManager::Instance()->Destroy<CollectionCharacterRotation>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
        Frame();
        PopupTest::TearDown();
    }
    static CollectionCharacterRotation* OpenZoom(int index) {
        const CharacterData* row = TableManager::Instance()->GetCharacterData(index);
        // EXPECT is used because a fatal ASSERT needs a function that returns void. A missing row
        // is reported, and the viewer is still filled with null.
        EXPECT_NE(row, nullptr);
        PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterRotation>([row](CollectionCharacterRotation* z) { z->UpdateUI(row); });
        Frame();
        return Get<CollectionCharacterRotation>();
    }
    // Reads x alone, so a comparison with this value says nothing about y.
    static float Scale(const CollectionCharacterRotation& zoom) { return zoom.m_ImageOfCharacter->GetTransform()->LocalScale().x; }
    // A pointer event at a point of the UI canvas, in its own units.
    static engine::PointerEventData At(engine::Vector2 canvasPoint) {
        engine::Transform* canvas = CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetTransform();
        engine::PointerEventData e;
        // The event carries world x and y, so the canvas point is converted first and z is
        // dropped. This lets a drag from {0, 0} to {10, 0} move the art by 10 of its own units
        // whatever the canvas scale.
        const engine::Vector3 world = canvas->TransformPoint({canvasPoint.x, canvasPoint.y, 0});
        e.Position = {world.x, world.y};
        return e;
    }
};

TEST_F(CollectionZoomTest, TheSliderSnapsToTheStopsHalvesToEven) {
    CollectionCharacterRotation* zoom = OpenZoom(10101);
    ASSERT_NE(zoom, nullptr);
    EXPECT_DOUBLE_EQ(zoom->Step(), 4);
    EXPECT_DOUBLE_EQ(zoom->OneStep(), 0.25);
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1);
    EXPECT_FLOAT_EQ(zoom->m_SliderOfSize->MinValue(), 1);
    EXPECT_FLOAT_EQ(zoom->m_SliderOfSize->MaxValue(), 2);
    EXPECT_FLOAT_EQ(Scale(*zoom), 1);
    EXPECT_NE(zoom->m_ImageOfCharacter->GetSprite(), nullptr);

    struct Case {
        float moved;
        double snapped;
    };
    // The first four are true ties, as eighths are exact in binary. 1.375 lies 1.5 intervals up
    // and goes to 2, while 1.625 lies 2.5 up and also goes to 2, so both give 1.5. Rounding halves
    // up would turn 1.125 into 1.25 and 1.625 into 1.75.
    const Case cases[] = {{1.125f, 1}, {1.375f, 1.5}, {1.625f, 1.5}, {1.875f, 2}, {1.3f, 1.25}, {1.8f, 1.75}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        zoom->m_SliderOfSize->SetValue(c.moved);
        EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), c.snapped);
        EXPECT_FLOAT_EQ(zoom->m_SliderOfSize->Value(), static_cast<float>(c.snapped));
        EXPECT_FLOAT_EQ(Scale(*zoom), static_cast<float>(c.snapped));
    }
}

TEST_F(CollectionZoomTest, PlusAndMinusStepAndRefuseThePastTheEnds) {
    CollectionCharacterRotation* zoom = OpenZoom(10101);
    ASSERT_NE(zoom, nullptr);
    zoom->OnTouchMinus();
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1) << "minus at the smallest";
    // Four presses climb from 1 to 2. The fifth entry repeats 2, because plus at the largest stop
    // changes nothing.
    const double ups[] = {1.25, 1.5, 1.75, 2, 2};
    for (double expected : ups) {
        zoom->OnTouchPlus();
        EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), expected);
        EXPECT_FLOAT_EQ(zoom->m_SliderOfSize->Value(), static_cast<float>(expected));
        EXPECT_FLOAT_EQ(Scale(*zoom), static_cast<float>(expected));
    }
    // Shows that the refused press was not stored: a hidden 2.25 would come down to 2 here, not to
    // 1.75.
    zoom->OnTouchMinus();
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1.75);
}

TEST_F(CollectionZoomTest, ADragStopsAtTheBoundsAndTheGlideEndsAtUnitSpeed) {
    CollectionCharacterRotation* zoom = OpenZoom(10101);
    ASSERT_NE(zoom, nullptr);
    UIPanController* pan = zoom->m_UIPan.Get();
    engine::Transform* art = pan->m_TargetToPan.Get();
    EXPECT_EQ(pan->MaxPosition(), engine::Vector2(780, 360));
    EXPECT_EQ(pan->MinPosition(), engine::Vector2(-780, -360));

    // Far outside on both axes: the art stays at the corner.
    engine::PointerEventData e = At({0, 0});
    pan->OnBeginDrag(e);
    // Time has to pass between the begin and the drag for the movement to have a speed; the later
    // drags run a frame at the same point.
    Frame();
    // Each axis is clamped by itself: x 5000 becomes 780 and y -4000 becomes -360.
    e = At({5000, -4000});
    pan->OnDrag(e);
    EXPECT_EQ(art->AnchoredPosition(), engine::Vector2(780, -360));
    // With inertia off, the release starts no glide, so the art is at rest when the next part puts
    // it back to the centre.
    pan->SetIsInertia(false);
    pan->OnEndDrag(e);
    EXPECT_FALSE(pan->IsGliding());

    // A short drag with inertia glides on, slowing, and stops once the speed is 1 or less.
    art->SetAnchoredPosition({0, 0});
    pan->SetIsInertia(true);
    pan->SetInertiaDecay(6);
    e = At({0, 0});
    pan->OnBeginDrag(e);
    Frame();
    e = At({10, 0});
    pan->OnDrag(e);
    EXPECT_FLOAT_EQ(art->AnchoredPosition().x, 10);
    EXPECT_GT(pan->Velocity().x, 1);
    pan->OnEndDrag(e);
    ASSERT_TRUE(pan->IsGliding());
    float x = art->AnchoredPosition().x;
    int frames = 0;
    bool slowed = false;
    // The cap keeps an endless glide from hanging the test. After 2000 frames the loop ends with
    // IsGliding still true, and the checks below fail.
    while (pan->IsGliding() && frames++ < 2000) {
        // The speed is taken before the frame because it decides what that frame does: above 1 the
        // art moves and slows, while at 1 or less the glide ends and the art stays where it is.
        const float before = pan->Velocity().Magnitude();
        Frame();
        if (before > 1) {
            // Above unit speed the art moves on and the speed falls.
            EXPECT_GT(art->AnchoredPosition().x, x);
            EXPECT_LT(pan->Velocity().Magnitude(), before);
        } else {
            slowed = true;
            EXPECT_FALSE(pan->IsGliding());
            EXPECT_FLOAT_EQ(art->AnchoredPosition().x, x);
        }
        x = art->AnchoredPosition().x;
    }
    EXPECT_TRUE(slowed);
    EXPECT_FALSE(pan->IsGliding());
    EXPECT_EQ(pan->Velocity(), engine::Vector2(0, 0));
    EXPECT_GT(x, 10);
    const float stopped = x;
    Frame();
    EXPECT_FLOAT_EQ(art->AnchoredPosition().x, stopped);

    // A new drag stops a running glide.
    e = At({0, 0});
    pan->OnBeginDrag(e);
    Frame();
    e = At({30, 0});
    pan->OnDrag(e);
    pan->OnEndDrag(e);
    ASSERT_TRUE(pan->IsGliding());
    // No frame runs between the release and this press, so the press itself must end the glide,
    // not the decay.
    pan->OnBeginDrag(e);
    EXPECT_FALSE(pan->IsGliding());
}

// A guide card is the case where the image's scale and the stored size part: the image goes to 1
// while the size and the slider keep the 1.25 from the plus press.
TEST_F(CollectionZoomTest, AGuideCardShows720WideAtScaleOneLeavingTheZoomAsItWas) {
    CollectionCharacterRotation* zoom = OpenZoom(2101);
    ASSERT_NE(zoom, nullptr);
    zoom->OnTouchPlus();
    ASSERT_DOUBLE_EQ(zoom->ValueOfSize(), 1.25);
    const GuideData* guide = TableManager::Instance()->GetGuideData(20101);
    zoom->UpdateUI(guide);
    EXPECT_EQ(zoom->GuideRow(), guide);
    ASSERT_NE(zoom->m_ImageOfCharacter->GetSprite(), nullptr);
    const engine::Vector2 size = zoom->m_ImageOfCharacter->GetTransform()->SizeDelta();
    const engine::Sprite& sprite = *zoom->m_ImageOfCharacter->GetSprite();
    EXPECT_FLOAT_EQ(size.x, 720);
    // The height keeps the sprite's proportions and drops the fraction instead of rounding. A
    // sprite of 1000 by 1333 would give 959.76, so 959.
    EXPECT_FLOAT_EQ(size.y, std::trunc(720.0f * static_cast<float>(sprite.Height()) / static_cast<float>(sprite.Width())));
    EXPECT_FLOAT_EQ(Scale(*zoom), 1);
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1.25);
    EXPECT_FLOAT_EQ(zoom->m_SliderOfSize->Value(), 1.25f);
    EXPECT_EQ(zoom->m_UIPan->MaxPosition(), engine::Vector2(780, 360));
    // Despite the list's name, its objects are hidden while a guide card shows and visible for a
    // character.
    for (const auto& obj : zoom->m_ListOfGuideObject) EXPECT_FALSE(obj->ActiveSelf());
    // Back to a standing: the zoom controls return at the smallest scale.
    zoom->UpdateUI(TableManager::Instance()->GetCharacterData(2101));
    for (const auto& obj : zoom->m_ListOfGuideObject) EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1);
}

TEST_F(CollectionZoomTest, ViewModeHidesTheControlsAndClosingReplaysTheViewersEntry) {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(10101);
    PrefabCreator::CreateBundleSUI<CollectionCharacter>([row](CollectionCharacter* v) { v->UpdateUI(row); });
    Run(0.5f);
    CollectionCharacter* viewer = Get<CollectionCharacter>();
    ASSERT_NE(viewer, nullptr);
    viewer->m_Profile->OnTouchRotation();
    Frame();
    CollectionCharacterRotation* zoom = Get<CollectionCharacterRotation>();
    ASSERT_NE(zoom, nullptr);

    // The zoom opens with view mode off, so the first touch turns it on and the second turns it
    // off again.
    for (bool viewMode : {true, false}) {
        SCOPED_TRACE(viewMode);
        zoom->OnTouchHideUI();
        EXPECT_EQ(zoom->IsViewMode(), viewMode);
        EXPECT_EQ(zoom->m_ObjectOfViewModeRoot->ActiveSelf(), viewMode);
        for (const auto& obj : zoom->m_ListOfViewModeObject) EXPECT_EQ(obj->ActiveSelf(), !viewMode);
        EXPECT_EQ(zoom->m_ImageOfCharacter->RaycastTarget(), !viewMode);
    }

    // The clip must be idle before the back key, or finding it playing afterwards would prove
    // nothing. The half second run after opening the viewer lets its own entry finish.
    EXPECT_FALSE(viewer->m_SubAnimation->IsPlaying(viewer->m_AnimationNameShowEsperLeftTab));
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_TRUE(viewer->m_SubAnimation->IsPlaying(viewer->m_AnimationNameShowEsperLeftTab));
    EXPECT_EQ(Get<CollectionCharacterRotation>(), zoom) << "until its hide clip ends";
    Run(0.5f);
    EXPECT_EQ(Get<CollectionCharacterRotation>(), nullptr);
    EXPECT_EQ(Get<CollectionCharacter>(), viewer);
}

TEST_F(CollectionZoomTest, ASingleStopLeavesOneScaleAndTheSliderOff) {
    // The first value is the number of stops and the second the smallest size. With one stop there
    // is no interval, so the step is 0, the largest size is also 1.5, and the third value has no
    // effect.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Book_LD_ResoureSize", "ConfigValue": [{"Value": 1}, {"Value": 1.5}, {"Value": 2}]}])"}});
    // The cast picks the overload for characters; a bare nullptr would fit the one for guide rows
    // equally well.
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterRotation>([](CollectionCharacterRotation* z) { z->UpdateUI(static_cast<const CharacterData*>(nullptr)); });
    Frame();
    CollectionCharacterRotation* zoom = Get<CollectionCharacterRotation>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_DOUBLE_EQ(zoom->OneStep(), 0);
    EXPECT_DOUBLE_EQ(zoom->MaxSize(), 1.5);
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1.5);
    EXPECT_FALSE(zoom->m_SliderOfSize->Interactable());
    zoom->OnTouchPlus();
    zoom->OnTouchMinus();
    // Setting the value from code does not depend on the slider being interactable, so the size
    // must hold here too.
    zoom->m_SliderOfSize->SetValue(1.9f);
    EXPECT_DOUBLE_EQ(zoom->ValueOfSize(), 1.5);
    EXPECT_FLOAT_EQ(Scale(*zoom), 1.5f);
}

} // namespace
