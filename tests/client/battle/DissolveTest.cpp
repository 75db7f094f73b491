/*
 * Checks the two dissolve effects that swap a renderer's materials for per-page copies, and a
 * small component that spawns an object and plays a timeline. The fixture builds a character with
 * two materials, each with its own texture, and keeps them in a list against which the renderer is
 * compared. DissolveController fades from 1 to 0 and then gives the renderer its own materials
 * back; SpineDissolveEffect runs its amount from 0 up to 1. Both take two seconds, so the tests
 * look at the halfway point and just past the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/battle/DissolveController.h"
#include "client/battle/UnitAinmation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "support/EngineTest.h"

namespace {

class DissolveTest : public EngineTest {
protected:
    // A skeleton drawn with two atlas pages, each its own material and texture.
    void SetUp() override {
        EngineTest::SetUp();
        character = engine::SceneObject::Create("Character");
        skeleton = character->AddComponent<engine::spine::SkeletonAnimation>();
        renderer = character->AddComponent<engine::Renderer>();
        for (const char* page : {"Page1", "Page2"}) {
            auto material = std::make_shared<engine::Material>("Spine/Skeleton", page);
            material->SetMainTexture(std::make_shared<engine::Texture2D>(page, 64, 64));
            // The fixture keeps its own references, so the materials stay alive and comparable by
            // pointer while the renderer shows copies.
            own.push_back(material);
        }
        renderer->SetSharedMaterials(own);
        dissolve = std::make_shared<engine::Material>("Dissolve", "Dissolve");
    }
    static void RunFor(double seconds) {
        // Summing frames of 1/30 s leaves a small rounding error. Without the 1e-6 margin, a total
        // that falls just short of the end would cost an extra frame.
        const double end = engine::Time::TimeSinceStart() + seconds;
        while (engine::Time::TimeSinceStart() < end - 1e-6) Frame(1.0f / 30.0f);
    }

    engine::SceneObject* character = nullptr;
    engine::spine::SkeletonAnimation* skeleton = nullptr;
    engine::Renderer* renderer = nullptr;
    std::vector<std::shared_ptr<engine::Material>> own;
    std::shared_ptr<engine::Material> dissolve;
};

TEST_F(DissolveTest, TheFadeReachesNothingInTwoSecondsThenTheOwnMaterialsComeBackAndTheCopiesGo) {
    engine::SceneObject* holder = engine::SceneObject::Create("Dissolve");
    // The fields are filled while the holder is inactive, so the controller has its renderer and
    // material when SetActive(true) starts it. The copies are then expected at once, before a
    // frame has run.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<DissolveController>();
    controller->skeletonRenderer = renderer;
    controller->dissolveMaterial = dissolve;
    controller->isDissovle = true;
    holder->SetActive(true);

    const auto& shown = renderer->SharedMaterials();
    ASSERT_EQ(shown.size(), 2u);
    // Weak pointers, so that the test itself does not keep the copies alive; the check for expired
    // copies at the end depends on this.
    std::vector<std::weak_ptr<engine::Material>> copies;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], own[i]);
        // The shared dissolve material must not be shown itself: both pages would then share one
        // texture and one fade value.
        EXPECT_NE(shown[i], dissolve);
        EXPECT_EQ(shown[i]->MainTexture(), own[i]->MainTexture()) << "each copy keeps its page";
        EXPECT_FLOAT_EQ(shown[i]->GetFloat(DissolveController::kFADE), 1);
        copies.push_back(shown[i]);
    }
    RunFor(1);
    // Half of the two seconds has passed, so the fade is near 0.5. The tolerance of 0.05 covers a
    // frame or two, as one frame of 1/30 s moves it by about 0.017.
    EXPECT_NEAR(renderer->SharedMaterials()[0]->GetFloat(DissolveController::kFADE), 0.5f, 0.05f);
    EXPECT_TRUE(controller->Enabled());
    // Brings the total to 2.1 s, a few frames past the end, so that the restore has also happened.
    RunFor(1.1);
    EXPECT_FLOAT_EQ(controller->dissolveAmount, 0);
    EXPECT_EQ(renderer->SharedMaterials(), own);
    EXPECT_FALSE(controller->Enabled());
    for (const auto& copy : copies) EXPECT_TRUE(copy.expired()) << "no copy outlives the fade";
}

TEST_F(DissolveTest, TheSkeletonDissolvesInWithACopyPerPageAndNothingHappensWithoutAMaterial) {
    // Has a skeleton but no dissolve material. The renderer must still hold exactly its own
    // materials after a frame.
    auto* idle = engine::SceneObject::Create("NoMaterial")->AddComponent<SpineDissolveEffect>();
    idle->skeletonAnimation = skeleton;
    Frame();
    EXPECT_EQ(renderer->SharedMaterials(), own);

    auto* effect = engine::SceneObject::Create("Effect")->AddComponent<SpineDissolveEffect>();
    effect->skeletonAnimation = skeleton;
    effect->dissolveMaterial = dissolve;
    effect->noiseTexture = std::make_shared<engine::Texture2D>("Noise", 32, 32);
    Frame(1.0f / 30.0f);
    // Copied by value, unlike the reference in the fade test, so these materials can still be read
    // whatever the renderer shows later.
    const auto shown = renderer->SharedMaterials();
    ASSERT_EQ(shown.size(), 2u);
    // One copy for each page: a single shared copy could not carry two main textures.
    EXPECT_NE(shown[0], shown[1]);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->MainTexture(), own[i]->MainTexture()) << i;
        EXPECT_EQ(shown[i]->GetTexture("_NoiseTex"), effect->noiseTexture);
        EXPECT_FLOAT_EQ(shown[i]->GetFloat("_DissolveLine_Width"), 0.05f);
    }
    RunFor(1);
    // The amount rises here, from 0 to 1 in two seconds, so one second gives about 0.5 and the 2.1
    // s reached below give exactly 1.
    EXPECT_NEAR(shown[1]->GetFloat(SpineDissolveEffect::kDISSOLVE_AMOUNT), 0.5f, 0.05f);
    RunFor(1.1);
    for (const auto& material : shown) EXPECT_FLOAT_EQ(material->GetFloat(SpineDissolveEffect::kDISSOLVE_AMOUNT), 1);
}

TEST_F(DissolveTest, TheTestAnimationPlaysItsTimelineOnTheSpawnedObjectOnlyWhenBothExist) {
    engine::Resources::RegisterTemplate("Test/Unit", [](engine::SceneObject&) {});
    auto* animation = engine::SceneObject::Create("UnitAinmation")->AddComponent<UnitAinmation>();
    animation->objPrefab = engine::Resources::Load("Test/Unit");
    // No timeline is registered under this path, while the prefab above does exist. TimeStart must
    // still spawn the object and leave the director Stopped.
    animation->timelinePath = "Effect/Test/Missing";
    auto* director = animation->GetSceneObject()->AddComponent<engine::PlayableDirector>();
    animation->playableDirector = director;
    animation->TimeStart();
    ASSERT_NE(animation->obj.Get(), nullptr);
    EXPECT_EQ(director->State(), engine::kPLAY_STATE::Stopped) << "no timeline, nothing plays";
}

} // namespace
