// The QPX store edition's mosaic cover: this program compiles as that edition, the
// illustration slot's own source with it, on small fixtures of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/SettingManager.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/services/render/URPManager.h"
#include "client/story/SkeletonMosaic.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/StoryMosaicCoverManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/spine/SkeletonData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"
#include "../MosaicCoverFixture.h"

namespace {

using mosaictest::Cover;

using Brackwen::StoryMode::StoryCharacterIllust;

// Breaks the build, not a test, when the target is set up for another platform.
static_assert(Constants::StorePlatform() == kSTORE_PLATFORM::QPX, "this program is the QPX edition");

// Builds just what the mosaic code touches: a pipeline with three renderers, a tagged camera and
// the cover manager. m_UI shares ownership of the UI renderer, so a test can read its feature
// switches directly.
class StoryMosaicQPXTest : public EngineTest {
protected:
    // Keep the order: the pipeline is in place before URPManager is first asked for here, and the
    // tagged camera exists before the cover manager is initialized.
    void SetUp() override {
        EngineTest::SetUp();
        // The setting is reached through a shared manager and a test below switches it on, so each
        // test starts by putting it back to uncensored.
        SettingManager::Settings()->IsSubwayMode = false;
        // The UI renderer (index 2) with both mosaic features off.
        auto asset = std::make_shared<engine::RenderPipelineAsset>("pipeline");
        m_UI = std::make_shared<engine::ScriptableRendererData>("ui");
        // The order of the names fixes the indices that FeatureOn takes: 0 is kMOSAIC, 1 is
        // kMOSAIC_RENDER_FEATURE. Both start off, so a later "on" can only come from the code
        // under test.
        for (const char* name : {URPManager::kMOSAIC, URPManager::kMOSAIC_RENDER_FEATURE}) {
            auto feature = std::make_shared<engine::ScriptableRendererFeature>(name);
            feature->SetActive(false);
            m_UI->AddRendererFeature(feature);
        }
        // The first two renderers are fillers that push the UI renderer to index 2.
        asset->AddRenderer(std::make_shared<engine::ScriptableRendererData>("main"));
        asset->AddRenderer(std::make_shared<engine::ScriptableRendererData>("other"));
        asset->AddRenderer(m_UI);
        engine::GraphicsSettings::SetRenderPipeline(asset);
        URPManager::Instance();
        // A camera whose view is 20 by 10 world units around the origin.
        engine::SceneObject* eye = engine::SceneObject::Create("MainCamera");
        eye->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the view's height: 5 gives y from -5 to 5, and the aspect
        // of 2 gives x from -10 to 10.
        camera->SetOrthographicSize(5);
        camera->SetAspect(2);
        StoryMosaicCoverManager::Instance()->Initialize();
    }
    void TearDown() override {
        // The pipeline is a global setting and would otherwise outlive this test.
        engine::GraphicsSettings::SetRenderPipeline(nullptr);
        EngineTest::TearDown();
    }

    // An illustration whose template places cover areas: each a 2 by 2 quad at a point, with
    // the object its mosaic draws on below it; `hidden` ones start inactive.
    struct Illustration {
        StoryCharacterIllust* Slot = nullptr;
        engine::Image* Picture = nullptr;
        std::vector<ImageMosaicSlot*> Quads;
    };
    // Wires by hand the fields the slot works with. The cover areas are children of the picture,
    // and the first `hidden` of them are inactive: two points with hidden = 1 give an inactive
    // area 0 and an active area 1. The returned pointers are plain references to scene objects and
    // own nothing.
    static Illustration MakeIllustration(const std::vector<engine::Vector2>& quads, size_t hidden = 0) {
        Illustration made;
        engine::SceneObject* root = engine::SceneObject::CreateUI("Illust_GuidingStory_10101_01");
        made.Slot = root->AddComponent<StoryCharacterIllust>();
        made.Picture = engine::SceneObject::CreateUI("Illust", root->GetTransform())->AddComponent<engine::Image>();
        made.Slot->m_Illust = made.Picture;
        made.Slot->m_Graphics.emplace_back(made.Picture);
        auto* prevented = engine::SceneObject::CreateUI("IllustPrevented", root->GetTransform())->AddComponent<engine::Image>();
        made.Slot->m_IllustPrevented = prevented;
        made.Slot->Box = root->AddComponent<engine::BoxCollider2D>();
        for (size_t i = 0; i < quads.size(); ++i) {
            engine::SceneObject* area = engine::SceneObject::CreateUI("Mosaic_" + std::to_string(i), made.Picture->GetTransform());
            area->GetTransform()->SetSizeDelta({2, 2});
            area->GetTransform()->SetLocalPosition({quads[i].x, quads[i].y, 0});
            auto* quad = area->AddComponent<ImageMosaicSlot>();
            quad->m_RectTransform = area->GetTransform();
            // The mosaic draws on a child object, so it can be switched off while the cover area
            // itself stays active.
            quad->m_MosaicRenderer = engine::SceneObject::CreateUI("Renderer", area->GetTransform());
            if (i < hidden) area->SetActive(false);
            made.Quads.push_back(quad);
        }
        return made;
    }
    // Reads the colour back first so that only the alpha changes.
    static void SetAlpha(engine::Image* picture, float alpha) {
        engine::Color c = picture->GetColor();
        c.a = alpha;
        picture->SetColor(c);
    }
    bool FeatureOn(size_t i) const { return m_UI->RendererFeatures()[i]->IsActive(); }

    std::shared_ptr<engine::ScriptableRendererData> m_UI;
};

TEST_F(StoryMosaicQPXTest, AnUncensoredIllustrationSwitchesTheFeaturesOnAndGathersItsCoverAreasOnce) {
    // Area 0 is hidden, to show that gathering also looks at inactive objects.
    Illustration made = MakeIllustration({{0, 0}, {3, 0}}, 1);
    EXPECT_FALSE(made.Slot->MosaicSlots().has_value()) << "nothing is gathered before the picture shows";

    // Censored, the censored picture shows and the mosaic stays as it was.
    SettingManager::Settings()->IsSubwayMode = true;
    made.Slot->PlayGuidingAnimation(Brackwen::StoryMode::CharacterData{});
    EXPECT_FALSE(made.Slot->MosaicSlots().has_value());
    EXPECT_FALSE(FeatureOn(0));

    SettingManager::Settings()->IsSubwayMode = false;
    made.Slot->PlayGuidingAnimation(Brackwen::StoryMode::CharacterData{});
    EXPECT_TRUE(FeatureOn(0)) << "Mosaic";
    EXPECT_TRUE(FeatureOn(1)) << "MosaicRenderFeature";
    ASSERT_TRUE(made.Slot->MosaicSlots().has_value());
    const auto& gathered = *made.Slot->MosaicSlots();
    // Fatal, because the loop indexes made.Quads by the gathered count.
    ASSERT_EQ(gathered.size(), 2u) << "the hidden cover area too";
    for (size_t i = 0; i < gathered.size(); ++i) {
        EXPECT_EQ(gathered[i].Get(), made.Quads[i]) << i;
        // The cast yields the slot's interface pointer, which is the one Parent has to match.
        EXPECT_EQ(made.Quads[i]->Parent, static_cast<IStoryMosaicCoverable*>(made.Slot)) << "covered as a part of its picture";
    }

    // Gathered once: an area added later is not taken in by the next showing.
    engine::SceneObject* late = engine::SceneObject::CreateUI("Late", made.Picture->GetTransform());
    late->AddComponent<ImageMosaicSlot>()->m_RectTransform = late->GetTransform();
    made.Slot->PlayGuidingAnimation(Brackwen::StoryMode::CharacterData{});
    EXPECT_EQ(made.Slot->MosaicSlots()->size(), 2u);
    // Parent is set by gathering alone here, so null confirms that the late area was passed over.
    EXPECT_EQ(late->GetComponent<ImageMosaicSlot>()->Parent, nullptr);

    made.Slot->DisposeObject();
    EXPECT_FALSE(made.Slot->MosaicSlots().has_value()) << "forgotten when the slot goes";
}

TEST_F(StoryMosaicQPXTest, EachFrameTheCoverAreasOfAFadedIllustrationAreTestedAgainstTheOpaquePictures) {
    // The areas span x from -1 to 1, 8.5 to 10.5 and -7 to -5. The view ends at x = 10, so the
    // second area has its right corners off screen and only its left ones can count. The cover
    // starts at x = -3 and never reaches the third.
    Illustration made = MakeIllustration({{0, 0}, {9.5f, 0}, {-6, 0}});
    made.Slot->PlayGuidingAnimation(Brackwen::StoryMode::CharacterData{});
    StoryMosaicCoverManager::Instance()->Register(made.Slot);
    // A picture over the middle of the screen and the left half of the area on the right edge;
    // the area on the left is on screen beside it.
    Cover cover(0.8f, {-3, -3, 12, 6});
    // Looks at the drawing object, since that is what the cover test switches, not the cover area.
    const auto shown = [&](size_t i) { return made.Quads[i]->m_MosaicRenderer->ActiveSelf(); };
    // Own is the illustration's alpha and Cover that of the picture in front. The rows only
    // bracket the limits: 0.1 counts as faded and 0.5 does not, 0.8 covers and 0.6 does not.
    const struct {
        const char* What;
        float Own;
        float Cover;
        bool Middle;
        bool Edge;
        bool Beside;
    } cases[] = {
        {"an opaque illustration keeps every mosaic", 1, 0.8f, true, true, true},
        {"faded behind an opaque picture: off, the edge's far corners off screen", 0.1f, 0.8f, false, false, true},
        {"the picture not opaque enough", 0.1f, 0.6f, true, true, true},
        {"faded in again", 0.5f, 0.8f, true, true, true},
    };
    // The rows run in order on the same objects, so the third also shows that a mosaic switched
    // off by the second comes back on.
    for (const auto& c : cases) {
        SetAlpha(made.Picture, c.Own);
        cover.SetAlpha(c.Cover);
        // The cover test runs once per frame, so new alphas have no effect until a frame has
        // passed.
        Frame();
        EXPECT_EQ(shown(0), c.Middle) << c.What;
        EXPECT_EQ(shown(1), c.Edge) << c.What;
        EXPECT_EQ(shown(2), c.Beside) << c.What;
    }
    // Takes the slot out of the shared manager before the test ends.
    StoryMosaicCoverManager::Instance()->Unregister(made.Slot);
}

// The quad over a canvas skeleton follows its slot in canvas units (100 times the skeleton's
// z scale) and shifts by the room the skeleton's scaled rect leaves in the main UI canvas,
// weighed by its pivot.
TEST_F(StoryMosaicQPXTest, ACanvasSkeletonsQuadIsOffsetByTheCanvasRoomItsPivotLeaves) {
    engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("UICanvas");
    // The tag has to be on the object before CanvasManager is set up for that tag on the next
    // lines.
    canvasObject->SetTag("UICanvas");
    canvasObject->AddComponent<engine::Canvas>();
    CanvasManager::Instance()->Initilaization({kTAG::UICanvas});
    std::string error;
    // The bone stands at (100, 50) and the attachment adds 10 in x, which gives the centre (110,
    // 50) used below.
    auto data = engine::spine::SkeletonData::FromJson(R"({
        "bones": [{"name": "root"}, {"name": "chest", "parent": "root", "x": 100, "y": 50}],
        "slots": [{"name": "Chest_Mosaic", "bone": "chest", "attachment": "chest"}],
        "skins": [{"name": "default", "attachments": [{"slot": "Chest_Mosaic", "name": "chest", "x": 10, "width": 40, "height": 20}]}]
    })", "Mosaic", error);
    ASSERT_TRUE(data) << error;
    engine::SceneObject* figure = engine::SceneObject::CreateUI("Skeleton", canvasObject->GetTransform());
    auto* skeleton = figure->AddComponent<engine::spine::SkeletonGraphic>();
    skeleton->SetSkeletonDataAsset(data);
    // The skeleton has to be initialized before its slots can be read for PlayMosaic.
    skeleton->Initialize(true);
    engine::SceneObject* area = engine::SceneObject::CreateUI("Quad", figure->GetTransform());
    auto* quad = area->AddComponent<ImageMosaicSlot>();
    quad->m_RectTransform = area->GetTransform();
    // Here the area is its own drawing object, unlike in MakeIllustration; only its position and
    // size matter to this test.
    quad->m_MosaicRenderer = area;
    // Ties the quad to the slot; the updates below then place it.
    quad->PlayMosaic(*skeleton, *skeleton->Skeleton()->Slots()[0]);

    // The slot's attachment: centre (110, 50), size 40 by 20.
    const struct {
        const char* What;
        engine::Vector2 Canvas;
        engine::Vector2 Size;
        engine::Vector3 Scale;
        engine::Vector2 Pivot;
        engine::Vector2 Position;
        engine::Vector2 QuadSize;
    } cases[] = {
        // k = 1: (1560 - 400 * 0.5) * 0.25 = 340, (720 - 800 * 0.5) * 0.4 = 128.
        {"a pivot off the middle", {1560, 720}, {400, 800}, {0.5f, 0.5f, 0.01f}, {0.25f, 0.1f}, {110 + 340, 50 + 128}, {40, 20}},
        {"a centred pivot leaves no shift", {1560, 720}, {400, 800}, {0.5f, 0.5f, 0.01f}, {0.5f, 0.5f}, {110, 50}, {40, 20}},
        // k = 2: (2340 - 600 * 2) * 0.5 = 570, (1080 - 900 * 2) * 0.5 = -360.
        {"a skeleton larger than the canvas", {2340, 1080}, {600, 900}, {2, 2, 0.02f}, {0, 0}, {220 + 570, 100 - 360}, {80, 40}},
    };
    // Every row sets all four inputs, so none depends on the row before it.
    for (const auto& c : cases) {
        canvasObject->GetTransform()->SetSizeDelta(c.Canvas);
        figure->GetTransform()->SetSizeDelta(c.Size);
        figure->GetTransform()->SetLocalScale(c.Scale);
        figure->GetTransform()->SetPivot(c.Pivot);
        quad->OnSkeletonAnimationUpdated(*skeleton);
        EXPECT_NEAR(area->GetTransform()->LocalPosition().x, c.Position.x, 1e-3f) << c.What;
        EXPECT_NEAR(area->GetTransform()->LocalPosition().y, c.Position.y, 1e-3f) << c.What;
        EXPECT_NEAR(area->GetTransform()->SizeDelta().x, c.QuadSize.x, 1e-3f) << c.What;
        EXPECT_NEAR(area->GetTransform()->SizeDelta().y, c.QuadSize.y, 1e-3f) << c.What;
    }

    // A world skeleton is no canvas skeleton: no shift.
    engine::SceneObject* world = engine::SceneObject::Create("World");
    auto* animation = world->AddComponent<engine::spine::SkeletonAnimation>();
    animation->SetSkeletonDataAsset(data);
    animation->Initialize(true);
    world->GetTransform()->SetLocalScale({1, 1, 0.01f});
    // Plays the same quad again on another skeleton, so this also covers moving it from a canvas
    // skeleton to a world one.
    quad->PlayMosaic(*animation, *animation->Skeleton()->Slots()[0]);
    quad->OnSkeletonAnimationUpdated(*animation);
    EXPECT_NEAR(area->GetTransform()->LocalPosition().x, 110, 1e-3f);
    EXPECT_NEAR(area->GetTransform()->LocalPosition().y, 50, 1e-3f);
}

} // namespace
