/*
 * Checks character effects in three settings: taken from the character layer's pools, wired by
 * hand on a bare scene object, and gathered in a fixed set. The pooled tests play a JSON step on
 * the layer, let the slot of 10101 take an effect and read it back from that slot. An effect
 * returns to its pool once its particles have ended and its owner has let it go. A last test
 * checks how the animation blender fills its tracks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "client/app/SampleBoot.h"
#include "client/foundation/ui/Pooling.h"
#include "client/story/Character.h"
#include "client/story/CharacterEmotion.h"
#include "client/story/StoryCharacterSlot2D.h"
#include "engine/core/BuildPaths.h"
#include "engine/render/Material.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonGraphic.h"

namespace {

using Brackwen::StoryMode::Character;
using Brackwen::StoryMode::StoryCharacterSlot;
using Brackwen::StoryMode::StoryData;

class CharacterEmotionTest : public StorySceneTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        m_Layer = EnterCharacterLayer();
        ASSERT_NE(m_Layer, nullptr);
    }
    void TearDown() override {
        // The empty step drops the characters while the app is still up. A failed ASSERT in SetUp
        // skips the test body but still runs TearDown, so m_Layer can be null here.
        if (m_Layer) m_Layer->PlayDirection({});
        UseResources(Root());
        AppTest::TearDown();
    }
    // Puts 10101 on the layer as a StandingSpine with this emotion. The name is pasted into the
    // JSON unescaped, so it must hold no quotes. An empty name keeps the character but makes its
    // slot let go of the last effect.
    void StepWith(const char* emotion) {
        std::vector<StoryData> rows;
        StoryManager::ParseToArray(platform::JSONNode::Parse(std::string(R"([{"Index": 1, "Character": [{"Index": "10101", "Type": 1, "Emotion": ")") +
                                                              emotion + R"("}]}])"),
                                   rows);
        m_Layer->PlayDirection(rows);
    }
    // An effect of the layer's pool, as a slot would take it.
    CharacterEmotion* Take(const char* name) {
        StepWith(name);
        StoryCharacterSlot* slot = nullptr;
        if (!m_Layer->TryGetSlot("10101StandingSpine", slot)) return nullptr;
        auto emotions = slot->Emotions();
        auto looping = slot->LoopingEmotions();
        // One-shot effects such as Surprise land in the first list and looping ones such as Sweat
        // in the second. Null means that the slot or the effect is missing.
        if (!emotions.empty()) return emotions.front();
        return looping.empty() ? nullptr : looping.front();
    }
    Character* m_Layer = nullptr;
};

TEST_F(CharacterEmotionTest, OneFollowingRoutineAndABoneTheSkeletonLacks) {
    CharacterEmotion* emotion = Take("Sweat");
    ASSERT_NE(emotion, nullptr);
    const engine::RoutineHandle first = emotion->FollowingRoutine();
    ASSERT_NE(first, nullptr);
    emotion->Play("Sweat", "10101StandingSpine", CharacterEmotion::kMATERIALS::Default);
    EXPECT_EQ(emotion->FollowingRoutine(), first) << "a second play keeps the routine it has";

    // A bone of the sample skeleton is followed; one it lacks leaves the follower off.
    for (const auto& [bone, follows] : {std::pair{"root", true}, std::pair{"NoSuchBone", false}, std::pair{"root", true}}) {
        // The name changes on a running effect without another Play, so the running routine has to
        // pick it up within the two frames. Ending on root again shows that a missing bone does
        // not switch the follower off for good.
        emotion->BoneName = bone;
        Frame();
        Frame();
        EXPECT_EQ(emotion->m_BoneFollower->Enabled(), follows) << bone;
    }
    emotion->ReleaseBoneFollower();
    EXPECT_EQ(emotion->FollowingRoutine(), nullptr);
    EXPECT_FALSE(emotion->m_BoneFollower->Enabled());
}

TEST_F(CharacterEmotionTest, AOneShotHidesWhenItsParticlesStopAndThePoolStaysBounded) {
    CharacterEmotion* surprise = Take("Surprise");
    ASSERT_NE(surprise, nullptr);
    EXPECT_GE(RunUntil([&] { return !surprise->CacheGameObject()->ActiveSelf(); }, 5), 0) << "its particles ended";
    EXPECT_TRUE(surprise->SlotIdentifier().empty()) << "and it stopped following";
    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetObjectPool("Surprise", pool));
    EXPECT_EQ(pool->ParkedCount(), 0u) << "still its owner's";
    // The empty emotion drops the owner's hold while 10101 stays in the scene. The particles had
    // already ended, so this second condition takes the count from 0 to 1.
    StepWith("");
    EXPECT_EQ(pool->ParkedCount(), 1u) << "let go after it ended: back in its pool";

    // Step after step, each effect ending before the next: one copy serves them all.
    std::set<CharacterEmotion*> copies;
    for (int i = 0; i < 6; ++i) {
        CharacterEmotion* e = Take("Surprise");
        ASSERT_NE(e, nullptr);
        copies.insert(e);
        RunUntil([&] { return !e->CacheGameObject()->ActiveSelf(); }, 5);
    }
    EXPECT_EQ(copies.size(), 1u);
    // Steps cut short overlap; once they end, every copy is parked again.
    for (int i = 0; i < 4; ++i) copies.insert(Take("Surprise"));
    // copies holds distinct pointers, so its size is the number of copies taken so far. A step cut
    // short leaves its effect playing, and parking has to wait for those particles, hence the
    // RunUntil.
    StepWith("");
    EXPECT_GE(RunUntil([&] { return pool->ParkedCount() == copies.size(); }, 5), 0)
        << pool->ParkedCount() << " of " << copies.size() << " copies parked";
}

TEST_F(CharacterEmotionTest, MaterialsCanvasFollowingAndTheFixedSet) {
    engine::SceneObject* root = engine::SceneObject::Create("Emotion");
    auto* particle = engine::SceneObject::Create("Particle", root->GetTransform())->AddComponent<engine::ParticleSystem>();
    particle->SetPlayOnAwake(false);
    auto* emotion = root->AddComponent<CharacterEmotion>();
    emotion->Reset();
    EXPECT_EQ(emotion->m_RootParticle.Get(), particle) << "the first particle system below";
    emotion->m_BoneFollowerUI = root->AddComponent<engine::spine::BoneFollower>();
    auto* renderer = particle->GetSceneObject()->AddComponent<engine::Renderer>();
    emotion->m_RenderParticles.emplace_back(renderer);
    auto hologram = std::make_shared<engine::Material>("Hologram");
    // Hologram is the one kind with an entry, so the Play with Default below finds none and the
    // renderer keeps its null material.
    emotion->m_Materials.push_back({CharacterEmotion::kMATERIALS::Hologram, hologram});

    emotion->Play(CharacterEmotion::kMATERIALS::Default);
    EXPECT_EQ(renderer->SharedMaterial(), nullptr) << "a kind without entry leaves the material";
    std::string error;
    auto data = engine::spine::SkeletonData::FromJson(R"({"bones": [{"name": "root"}, {"name": "Head", "parent": "root"}]})", "t", error);
    ASSERT_TRUE(data) << error;
    auto* graphic = engine::SceneObject::Create("Graphic", root->GetTransform())->AddComponent<engine::spine::SkeletonGraphic>();
    graphic->SetSkeletonDataAsset(data);
    graphic->Initialize(true);
    for (const auto& [bone, follows] : {std::pair{"Head", true}, std::pair{"Tail", false}}) {
        // Head exists in the skeleton above and Tail does not, so the second round has to switch
        // off a follower that the first one switched on.
        emotion->BoneName = bone;
        emotion->Play("", graphic, CharacterEmotion::kMATERIALS::Hologram);
        EXPECT_EQ(renderer->SharedMaterial(), hologram);
        EXPECT_EQ(emotion->m_BoneFollowerUI->Enabled(), follows) << bone;
    }
    // Calls the end-of-particles handler directly. This effect came from no pool, so it
    // deactivates its own object and forgets the graphic it followed.
    emotion->OnParticleStopped();
    EXPECT_FALSE(root->ActiveSelf()) << "without a pool it hides";
    EXPECT_EQ(emotion->OwnerGraphic(), nullptr);

    // A fixed set of two children of one name: the first plays.
    engine::SceneObject* setRoot = engine::SceneObject::Create("Set");
    std::vector<CharacterEmotion*> children;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* child = engine::SceneObject::Create("Joy", setRoot->GetTransform());
        children.push_back(child->AddComponent<CharacterEmotion>());
        child->SetActive(false);
    }
    auto* set = setRoot->AddComponent<CharacterEmotionSet>();
    set->Reset();
    // Both children get a pair although they share a name; playing by name takes the first, so the
    // second stays hidden.
    ASSERT_EQ(set->m_EmotionPairs.size(), 2u);
    set->Play("Joy");
    EXPECT_TRUE(children[0]->CacheGameObject()->ActiveSelf());
    EXPECT_FALSE(children[1]->CacheGameObject()->ActiveSelf());
    set->Play("Grief");
    set->Stop("Grief");
    EXPECT_TRUE(children[0]->CacheGameObject()->ActiveSelf()) << "a name it lacks changes nothing";
    set->Stop();
    EXPECT_FALSE(children[0]->CacheGameObject()->ActiveSelf());
    engine::Object::DestroyImmediate(setRoot);
    engine::Object::DestroyImmediate(root);
}

TEST_F(CharacterEmotionTest, TheBlenderLayersItsAnimations) {
    std::string error;
    auto data = engine::spine::SkeletonData::FromJson(
        R"({"bones": [{"name": "root"}], "animations": [{"name": "Idle", "duration": 1}, {"name": "Blink", "duration": 1}]})", "t", error);
    ASSERT_TRUE(data) << error;
    engine::SceneObject* root = engine::SceneObject::Create("Blend");
    auto* graphic = root->AddComponent<engine::spine::SkeletonGraphic>();
    graphic->SetSkeletonDataAsset(data);
    graphic->Initialize(true);
    auto* blender = root->AddComponent<SpineAnimationBlender>();
    blender->m_SkeletonGraphic = graphic;
    blender->m_Animations = {"Idle", "Blink"};
    blender->Refresh();
    // The index in m_Animations is also the track number: Idle loops on track 0 and Blink on track
    // 1, both at full alpha.
    for (int i = 0; i < 2; ++i) {
        auto entry = graphic->AnimationState()->GetCurrent(i);
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->Animation().Name(), blender->m_Animations[i]);
        EXPECT_TRUE(entry->Loop());
        EXPECT_FLOAT_EQ(entry->Alpha(), 1);
    }
    engine::Object::DestroyImmediate(root);
}

} // namespace
