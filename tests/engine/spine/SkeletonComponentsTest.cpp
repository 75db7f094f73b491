/*
 * Runs the skeleton components on real scene objects: playback in the scene and the UI, mesh
 * bounds, bone and box followers, and the render texture fade. Most tests build a skeleton through
 * the shared helper, step frames of known length and compare positions or times worked out from
 * the sample data. The bounds test instead calls Advance itself, to control exactly when the mesh
 * is refreshed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "SpineTestData.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/BoneFollower.h"
#include "engine/spine/BoundingBoxFollower.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/spine/SkeletonRenderTexture.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::spine;

namespace {

class SkeletonComponentsTest : public EngineTest {
protected:
    template <class T>
    T* MakeSkeleton(SceneObject* object) {
        T* skeleton = object->AddComponent<T>();
        skeleton->SetSkeletonDataAsset(spinetest::LoadSample());
        skeleton->SetInitialSkinName("cos_000");
        skeleton->SetStartingAnimation("Idle");
        skeleton->SetLoop(true);
        // The data, skin and animation are set first because Initialize builds the skeleton and
        // its animation state from them.
        skeleton->Initialize(false);
        return skeleton;
    }
};

TEST_F(SkeletonComponentsTest, SceneSkeletonAdvancesWithGameTimeAndFreezeStopsTheGraphic) {
    auto* world = MakeSkeleton<SkeletonAnimation>(SceneObject::Create("Hero"));
    auto* ui = MakeSkeleton<SkeletonGraphic>(SceneObject::CreateUI("HeroUI"));
    ASSERT_TRUE(world->IsValid());
    EXPECT_EQ(world->Skeleton()->SkinName(), "cos_000");
    ASSERT_TRUE(world->AnimationState()->GetCurrent(0));
    EXPECT_EQ(world->AnimationState()->GetCurrent(0)->AnimationName(), "Idle");
    int completes = 0;
    world->AnimationState()->Complete().Add([&](TrackEntry&) { ++completes; });
    int updates = 0;
    world->UpdateComplete().Add([&](SkeletonPlayer&) { ++updates; });

    Time::SetTimeScale(0.5f);
    ui->SetFreeze(true);
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    // 30 frames of 0.1 s at half speed give 1.5 s, which passes the end of the one-second Idle
    // loop once.
    EXPECT_NEAR(world->AnimationState()->GetCurrent(0)->TrackTime(), 1.5f, 1e-4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 30);
    // The freeze holds the graphic at its start while frames go by.
    EXPECT_FLOAT_EQ(ui->AnimationState()->GetCurrent(0)->TrackTime(), 0);

    ui->SetFreeze(false);
    ui->SetUnscaledTime(true);
    world->SetTimeScale(2);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_NEAR(ui->AnimationState()->GetCurrent(0)->TrackTime(), 0.5f, 1e-4);
    // The component's scale multiplies the game's: 1.5 + 5 * 0.1 * 0.5 * 2 = 2.0. The graphic
    // ignores game time scale and gains the full 0.5 s.
    EXPECT_NEAR(world->AnimationState()->GetCurrent(0)->TrackTime(), 2.0f, 1e-4);

    // Initialising again without overwrite keeps the state; with overwrite starts afresh.
    auto before = world->AnimationState();
    world->Initialize(false);
    EXPECT_EQ(world->AnimationState(), before);
    world->Initialize(true);
    EXPECT_FLOAT_EQ(world->AnimationState()->GetCurrent(0)->TrackTime(), 0);
}

TEST_F(SkeletonComponentsTest, GraphicMatchesItsRectangleToTheBounds) {
    auto* ui = MakeSkeleton<SkeletonGraphic>(SceneObject::CreateUI("HeroUI"));
    ASSERT_TRUE(ui->MatchRectTransformWithBounds());
    // The body spans x -50..50 and y 0..200 around the skeleton's origin.
    EXPECT_EQ(ui->GetTransform()->RectSize(), (Vector2{100, 200}));
    // The pivot puts the skeleton's origin at the same spot in the rectangle: 50 of 100 from the
    // left, 0 of 200 from the bottom.
    EXPECT_EQ(ui->GetTransform()->Pivot(), (Vector2{0.5f, 0}));

    auto* bare = SceneObject::CreateUI("Bare")->AddComponent<SkeletonGraphic>();
    std::string error;
    // A lone bone has no attachment to measure, so the match must fail and leave the rectangle
    // alone.
    bare->SetSkeletonDataAsset(SkeletonData::FromJson(R"({"bones":[{"name":"root"}]})", "Bare", error));
    bare->Initialize(false);
    Vector2 size = bare->GetTransform()->RectSize();
    EXPECT_FALSE(bare->MatchRectTransformWithBounds());
    EXPECT_EQ(bare->GetTransform()->RectSize(), size);
}

// The box a skeleton component reports is the one around its pose at the last refresh, whatever
// changed in the skeleton since. A twin driven the same way, read at once after each refresh,
// gives the box that refresh made.
TEST_F(SkeletonComponentsTest, TheMeshBoundsStayThoseOfTheLastRefreshWhateverChangesAfter) {
    // Comparing bit patterns demands the identical float, with no tolerance, and even tells 0 from
    // -0.
    auto bits = [](Rect r) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(r.x), std::bit_cast<uint32_t>(r.y),
                                     std::bit_cast<uint32_t>(r.width), std::bit_cast<uint32_t>(r.height)};
    };
    // Measures the skeleton as it is posed now, apart from the box the component reports. Some
    // cases call it as part of the change, to show that asking for the current box does not
    // disturb the reported one.
    auto now = [](SkeletonPlayer& p) {
        Rect r;
        p.Skeleton()->GetBounds(r);
        return r;
    };
    using Change = std::function<void(SkeletonPlayer&)>;
    const struct {
        const char* Name;
        // Applied to both skeletons; null means the refresh sees the plain animation pose.
        Change Before;  // then the refresh
        // Applied to the shown skeleton first, and to the twin only after the boxes have been
        // compared.
        Change After;
    } cases[] = {
        {"a bone moved and posed", nullptr,
         [](SkeletonPlayer& p) {
             p.Skeleton()->FindBone("hip")->X = 40;
             p.Skeleton()->UpdateWorldTransform();
         }},
        {"the skeleton moved, squashed and posed twice", nullptr,
         [](SkeletonPlayer& p) {
             p.Skeleton()->X = 7, p.Skeleton()->ScaleY = 0.5f;
             p.Skeleton()->UpdateWorldTransform();
             p.Skeleton()->FindBone("head")->Rotation = 10;
             // A second pose after the refresh: the reported box must outlast more than one
             // recalculation.
             p.Skeleton()->UpdateWorldTransform();
         }},
        {"an attachment hidden and the current box asked for", nullptr,
         [&](SkeletonPlayer& p) {
             p.Skeleton()->FindSlot("body")->SetAttachmentName("");
             now(p);
         }},
        {"the costume taken off and the current box asked for",
         [](SkeletonPlayer& p) { p.Skeleton()->FindSlot("body")->SetAttachmentName(""); },
         [&](SkeletonPlayer& p) {
             p.Skeleton()->SetSkin("");
             now(p);
         }},
        {"an attachment added to the costume and shown",
         [](SkeletonPlayer& p) {
             p.Skeleton()->SetSkin("cos_000");
             // The costume has no hat yet, so the refresh finds nothing to box in this slot.
             p.Skeleton()->FindSlot("face")->SetAttachmentName("hat");
         },
         [&](SkeletonPlayer& p) {
             Attachment hat;
             hat.Name = "hat";
             hat.Width = 300, hat.Height = 10;
             const int face = p.Skeleton()->FindSlot("face")->Data().Index;
             // The hat is added to the skin in the skeleton data, so the box changes without any
             // call that alters the skeleton itself. A failed ASSERT_TRUE leaves only this lambda,
             // not the test.
             ASSERT_TRUE(p.SkeletonDataAsset()->Skins()[1]->AddAttachment(face, hat));
             now(p);
         }},
        {"the setup pose, posed and refreshed by hand",
         [](SkeletonPlayer& p) { p.Skeleton()->FindBone("hip")->Y = -80; },
         [](SkeletonPlayer& p) {
             p.Skeleton()->SetToSetupPose();
             p.Skeleton()->UpdateWorldTransform();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* shown = MakeSkeleton<SkeletonAnimation>(SceneObject::Create("Shown"));
        auto* twin = MakeSkeleton<SkeletonAnimation>(SceneObject::Create("Twin"));
        for (SkeletonPlayer* p : {static_cast<SkeletonPlayer*>(shown), static_cast<SkeletonPlayer*>(twin)}) {
            if (c.Before) c.Before(*p);
            // Both skeletons take the same step, so their refreshed poses and boxes are identical.
            p->Advance(0.25f);
        }
        // Only the twin is read before the change. The shown skeleton's box is first asked for
        // afterwards, when a box worked out late from the current pose would be wrong.
        const Rect refreshed = twin->MeshBounds();
        c.After(*shown);
        EXPECT_EQ(bits(shown->MeshBounds()), bits(refreshed));
        // The first read must not replace the remembered box either.
        EXPECT_EQ(bits(shown->MeshBounds()), bits(refreshed)) << "read again";
        // Without this a case whose change left the box alone would pass while proving nothing.
        EXPECT_NE(bits(now(*shown)), bits(refreshed)) << "the change must move the box";
        // Brings the twin to the same pose, so that refreshing both by hand must give equal boxes
        // again.
        c.After(*twin);
        // A refresh by hand boxes the pose as it stands.
        shown->RefreshMesh();
        twin->RefreshMesh();
        EXPECT_EQ(bits(shown->MeshBounds()), bits(twin->MeshBounds()));
        EXPECT_EQ(bits(shown->MeshBounds()), bits(now(*twin)));
        Object::DestroyImmediate(shown->GetSceneObject());
        Object::DestroyImmediate(twin->GetSceneObject());
    }
}

TEST_F(SkeletonComponentsTest, FollowersTrackBonesAndTestPointsAgainstTheCurrentBox) {
    SceneObject* hero = SceneObject::Create("Hero");
    hero->GetTransform()->SetPosition({10, 0, 0});
    auto* skeleton = MakeSkeleton<SkeletonAnimation>(hero);
    skeleton->AnimationState()->SetAnimation(0, "Raise", true);

    auto* bone = SceneObject::Create("Effect")->AddComponent<BoneFollower>();
    bone->SetSkeleton(skeleton);
    EXPECT_TRUE(bone->SetBone("hand"));
    Frame(0.1f);
    Vector3 at = bone->GetTransform()->Position();
    // The hand is at x 30 in the skeleton, and the hero stands at 10.
    EXPECT_NEAR(at.x, 40, 1e-4);
    EXPECT_NEAR(at.y, 100, 1e-4);
    // Raise turns the hand by 90 degrees, and the follower takes on the rotation as well as the
    // position.
    EXPECT_NEAR(bone->GetTransform()->EulerAngles().z, 90, 1e-3);
    EXPECT_FALSE(bone->SetBone("tail"));
    // A failed SetBone does not fall back to the hand followed before; the follower is left
    // invalid.
    EXPECT_FALSE(bone->IsValid());

    auto* box = SceneObject::Create("Touch")->AddComponent<BoundingBoxFollower>();
    box->SetSkeleton(skeleton);
    box->SetSlotName("touch");
    ASSERT_TRUE(box->Initialize());
    EXPECT_EQ(box->BoundingBoxNames(), (std::vector<std::string>{"touch"}));
    EXPECT_EQ(box->CurrentAttachmentName(), "touch");
    // The box is 20 by 20 around the hip at (0, 100), and the skeleton stands at x 10.
    const std::pair<Vector2, bool> points[] = {
        {{10, 100}, true}, {{19, 109}, true}, {{1, 91}, true}, {{25, 100}, false}, {{10, 111}, false}, {{0, 0}, false},
    };
    // Points are in world space: (19, 109) is (9, 109) to the skeleton, within 10 of the centre
    // both ways, while (10, 111) is 11 above it.
    for (const auto& [p, inside] : points) EXPECT_EQ(box->ContainsPoint(p), inside) << p.x << ", " << p.y;

    skeleton->Skeleton()->FindSlot("touch")->SetAttachmentName("");
    // The follower looks at what the slot shows now, so hiding the attachment takes effect without
    // another Initialize.
    EXPECT_FALSE(box->HasCurrentCollider());
    EXPECT_FALSE(box->ContainsPoint({10, 100}));

    box->SetSlotName("tail");
    EXPECT_FALSE(box->Initialize());
    // A failed Initialize also drops the names gathered for the earlier slot.
    EXPECT_TRUE(box->BoundingBoxNames().empty());
}

TEST_F(SkeletonComponentsTest, RenderTextureFadesOutAndReportsItOnce) {
    SceneObject* hero = SceneObject::Create("Hero");
    MakeSkeleton<SkeletonAnimation>(hero);
    auto* texture = hero->AddComponent<SkeletonRenderTexture>();
    texture->SetColor({0.5f, 0.5f, 0.5f, 0.2f});
    EXPECT_NE(texture->GetSkeleton(), nullptr);
    auto* fade = hero->AddComponent<SkeletonRenderTextureFadeout>();
    int completes = 0;
    fade->OnFadeoutComplete().Add([&](SkeletonRenderTextureFadeout&) { ++completes; });
    fade->SetEnabled(false);
    fade->SetFadeoutSeconds(1);
    // The duration is changed while the fade is disabled; enabling then starts it at full alpha,
    // whatever alpha the texture's colour had (0.2 here).
    fade->SetEnabled(true);
    EXPECT_FLOAT_EQ(texture->Alpha(), 1);

    for (int i = 0; i < 5; ++i) Frame(0.1f);
    // Half of the one-second fade has passed: 1 - 5 * 0.1 = 0.5. Only alpha changes, the colour
    // channels keep their values.
    EXPECT_NEAR(texture->Alpha(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(texture->GetColor().r, 0.5f);
    // These frames run half a second past the end. Alpha must stop at 0, and the fade disables
    // itself, so completion is reported just once.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_FLOAT_EQ(texture->Alpha(), 0);
    EXPECT_FALSE(fade->Enabled());
    EXPECT_EQ(completes, 1);
}

} // namespace
