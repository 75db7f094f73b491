/*
 * Checks when a mosaic quad is hidden behind another picture and how quads are made, placed,
 * replayed and pooled for a skeleton. The cover test registers pictures with the shared
 * StoryMosaicCoverManager and calls the quad's check directly. The skeleton test builds its data
 * from JSON, plays the mosaic, advances the skeleton and then compares quad transforms and pool
 * counts. The manager and the pool are singletons, so each test has to give back what it took.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MosaicCoverFixture.h"
#include "StorySceneFixture.h"
#include "client/app/SampleBoot.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/core/BuildPaths.h"
#include "engine/spine/SkeletonData.h"

namespace {

using mosaictest::Cover;

class MosaicCoverTest : public StorySceneTest {
protected:
    // Goes straight to AppTest::SetUp, bypassing any SetUp of StorySceneTest, because the content
    // comes from the sample pack. The story is entered before the cover manager is initialised.
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        ASSERT_NE(EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])"), nullptr);
        StoryMosaicCoverManager::Instance()->Initialize();
    }
    void TearDown() override {
        // SetUp booted from the sample directories, so the resources are pointed back at Root()
        // before the base teardown runs.
        UseResources(Root());
        AppTest::TearDown();
    }
};

TEST_F(MosaicCoverTest, AFadedPictureBehindAnOpaqueOneOrOffScreenIsCovered) {
    const engine::Rect screen = StoryMosaicCoverManager::Instance()->ScreenBounds();
    ASSERT_GT(screen.width, 0);
    const float right = screen.x + screen.width;
    const engine::Vector2 middle = screen.center();
    struct Case {
        const char* what;
        float own;
        float cover;  // below 0: none registered
        engine::Vector2 quad;
        engine::Rect box;
        bool shows;
    };
    // A 10 by 10 box round the screen's middle; a 2 by 2 quad centred there has its corners one
    // unit out, well inside.
    const engine::Rect around{middle.x - 5, middle.y - 5, 10, 10};
    // In the edge case the quad is centred on the right edge, so its corners lie at right - 1 and
    // right + 1. The box runs from right - 5 to right + 0.5: it holds the two on-screen corners
    // and misses the other two, yet the quad counts as covered. The last two cases put the quad
    // from right + 9 to right + 11, and being off screen is not enough to hide it.
    const Case cases[] = {
        {"an opaque picture keeps its mosaic", 1, 1, middle, around, true},
        {"faded, behind an opaque picture", 0.1f, 0.8f, middle, around, false},
        {"faded, behind a picture not opaque enough", 0.1f, 0.6f, middle, around, true},
        {"two corners in the box, two beyond the right edge", 0.1f, 0.8f, {right, middle.y}, {right - 5, middle.y - 5, 5.5f, 10}, false},
        {"off screen alone, the cover not opaque enough", 0.1f, 0.6f, {right + 10, middle.y}, around, true},
        {"off screen alone, no cover at all", 0.1f, -1, {right + 10, middle.y}, around, true},
    };
    for (const Case& c : cases) {
        Cover own(c.own, {0, 0, 0, 0});
        std::unique_ptr<Cover> cover;
        if (c.cover >= 0) {
            cover = std::make_unique<Cover>(c.cover, c.box);
            // The constructor has registered this cover already. Registering it twice must still
            // be undone by the single Unregister in its destructor, which the check after the loop
            // proves.
            StoryMosaicCoverManager::Instance()->Register(cover.get());
        }
        StoryMosaicCoverManager::Instance()->Register(&own);
        engine::SceneObject* obj = engine::SceneObject::Create("Quad");
        auto* quad = obj->AddComponent<SkeletonAnimationMosaicSlot>();
        quad->m_MosaicRenderer = engine::SceneObject::Create("Renderer", obj->GetTransform());
        quad->Box = obj->AddComponent<engine::BoxCollider2D>();
        quad->Box->SetOffset(c.quad);
        quad->Box->SetSize({2, 2});
        quad->Parent = &own;
        // Starts from the opposite of the expected state, so a check that did nothing would fail
        // in each case.
        quad->m_MosaicRenderer->SetActive(!c.shows);
        quad->CheckSlotCovered();
        EXPECT_EQ(quad->m_MosaicRenderer->ActiveSelf(), c.shows) << c.what;
        // The quad holds a plain pointer to own, so it is destroyed before own leaves the scope.
        engine::Object::DestroyImmediate(obj);
    }
    EXPECT_TRUE(StoryMosaicCoverManager::Instance()->MosaicParents().empty()) << "the test leaves no picture registered";
}

TEST_F(MosaicCoverTest, QuadsFollowTheirAttachmentsAndAreMadeOncePerData) {
    std::string error;
    // Four slots, three of which contain "mosaic" in some case; arm must be left out. The three
    // cover a region with an offset, a bounding box and a slot with no attachment.
    auto data = engine::spine::SkeletonData::FromJson(R"({
        "bones": [{"name": "root"}, {"name": "chest", "parent": "root", "x": 100, "y": 50}],
        "slots": [{"name": "Chest_Mosaic", "bone": "chest", "attachment": "chest"},
                  {"name": "arm", "bone": "root", "attachment": "arm"},
                  {"name": "hip_MOSAIC", "bone": "root", "attachment": "hip"},
                  {"name": "empty_mosaic", "bone": "root"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "Chest_Mosaic", "name": "chest", "x": 10, "width": 40, "height": 20},
            {"slot": "arm", "name": "arm", "width": 10, "height": 10},
            {"slot": "hip_MOSAIC", "name": "hip", "type": "boundingbox", "vertices": [-30, 0, 10, 0, 10, 60, -30, 60]}]}]
    })", "Mosaic", error);
    ASSERT_TRUE(data) << error;
    engine::SceneObject* obj = engine::SceneObject::Create("Skeleton");
    auto* skeleton = obj->AddComponent<engine::spine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(data);
    skeleton->Initialize(true);
    auto* mosaic = engine::SceneObject::Create("Mosaic", obj->GetTransform())->AddComponent<SkeletonAnimationMosaic>();
    auto setting = std::make_shared<SkeletonMosaicSetting>();
    setting->m_SlotRegex = "mosaic";
    mosaic->m_MosaicSetting = setting;

    mosaic->PlayMosaic(*skeleton);
    ASSERT_EQ(setting->GetMosaicSlote(*skeleton->Skeleton()).size(), 3u);
    ASSERT_TRUE(Pooling::Instance()->HasKey<SkeletonAnimationMosaicSlot>());
    ASSERT_EQ(mosaic->Slots().size(), 3u) << "the matching slots, case ignored";
    // Advancing by zero updates the skeleton without moving time, which puts the quads on their
    // attachments.
    skeleton->Advance(0);
    struct Case {
        const char* slot;
        engine::Vector2 centre;
        engine::Vector2 size;
    };
    // The chest bone at (100, 50) plus the attachment's x of 10 gives (110, 50). The hip box spans
    // x -30 to 10 and y 0 to 60, so its centre is (-10, 30) and its size 40 by 60. Without an
    // attachment the quad shrinks to zero size.
    const Case cases[] = {
        {"Chest_Mosaic", {110, 50}, {40, 20}},
        {"hip_MOSAIC", {-10, 30}, {40, 60}},
        {"empty_mosaic", {0, 0}, {0, 0}},
    };
    for (size_t i = 0; i < 3; ++i) {
        SkeletonAnimationMosaicSlot* quad = mosaic->Slots()[i].Get();
        ASSERT_NE(quad, nullptr);
        engine::Transform* t = quad->m_MosaicRenderer->GetTransform();
        EXPECT_EQ(quad->m_MosaicRenderer->Name(), cases[i].slot);
        EXPECT_NEAR(t->LocalPosition().x, cases[i].centre.x, 1e-3f) << cases[i].slot;
        EXPECT_NEAR(t->LocalPosition().y, cases[i].centre.y, 1e-3f) << cases[i].slot;
        EXPECT_NEAR(t->LocalScale().x, cases[i].size.x, 1e-3f) << cases[i].slot;
        EXPECT_NEAR(t->LocalScale().y, cases[i].size.y, 1e-3f) << cases[i].slot;
    }

    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetValue<SkeletonAnimationMosaicSlot>(pool));
    // Taken while the three quads are in use, as the base for two checks: a replay must take none
    // from the pool, and disposal must return exactly three.
    const size_t parked = pool->ParkedCount();
    mosaic->StopMosaic();
    EXPECT_FALSE(mosaic->Slots()[0]->CacheGameObject()->ActiveSelf());
    mosaic->PlayMosaic(*skeleton);
    EXPECT_EQ(mosaic->Slots().size(), 3u) << "the same data makes no new quads";
    EXPECT_EQ(pool->ParkedCount(), parked);
    EXPECT_TRUE(mosaic->Slots()[0]->CacheGameObject()->ActiveSelf()) << "a replay shows its quads again";
    // A replay must not subscribe the quads again, or each would be updated twice for one skeleton
    // update.
    EXPECT_EQ(skeleton->UpdateComplete().Count(), 3u) << "each quad follows its skeleton once";

    mosaic->DisposeObject();
    EXPECT_TRUE(mosaic->Slots().empty());
    EXPECT_EQ(skeleton->UpdateComplete().Count(), 0u);
    EXPECT_EQ(pool->ParkedCount(), parked + 3);
    engine::Object::DestroyImmediate(obj);
}

} // namespace
