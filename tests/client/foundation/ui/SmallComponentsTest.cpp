/*
 * Tests a set of small, unrelated components and the notice log, each through the effect it leaves
 * behind: raised events, a destroyed or hidden object, a sibling place, a filled image or the kept
 * entries. Components that act on enabling are added to an inactive object, configured and then
 * activated, since they would otherwise start with default fields. Timed ones are stepped to a
 * point before and a point after the expected moment. The image tests also install a small atlas
 * pack and clear the loaded bundles around each test.
 */
#include <string>
#include <vector>

#include "client/foundation/ui/BundleImageInitializer.h"
#include "client/foundation/ui/EndAnimation.h"
#include "client/foundation/ui/EventField.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/ObjectDestroyer.h"
#include "client/foundation/ui/ParticleEvent.h"
#include "client/foundation/ui/Sibling.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/content/SpriteManager.h"
#include "engine/animation/Animation.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "support/EngineTest.h"
#include "support/TestPacks.h"

using namespace engine;

namespace {

class SmallComponentsTest : public EngineTest {};

TEST_F(SmallComponentsTest, ToggleEventFieldRaisesInItsOrderWithItsValues) {
    // The plain form raises both events, off first with the negated value and then on with the
    // value itself. The XOR form raises one event and passes the value unchanged, so false arrives
    // as "off false", not "off true".
    struct Case {
        bool Xor;
        bool IsOn;
        std::vector<std::string> Raised;
    } cases[] = {
        {false, true, {"off false", "on true"}},
        {false, false, {"off true", "on false"}},
        {true, true, {"on true"}},
        {true, false, {"off false"}},
    };
    auto* field = SceneObject::Create("Tab")->AddComponent<ToggleEventField>();
    std::vector<std::string> raised;
    field->ToggleOn.AddListener([&](bool v) { raised.push_back(std::string("on ") + (v ? "true" : "false")); });
    field->ToggleOff.AddListener([&](bool v) { raised.push_back(std::string("off ") + (v ? "true" : "false")); });
    for (const Case& c : cases) {
        // One field serves all cases, so the record is emptied before each.
        raised.clear();
        if (c.Xor)
            field->OnValueChangedXOR(c.IsOn);
        else
            field->OnValueChanged(c.IsOn);
        EXPECT_EQ(raised, c.Raised) << (c.Xor ? "XOR " : "") << c.IsOn;
    }
}

class ObjectDestroyerTest : public EngineTest {
protected:
    // Configured as on a template, before its first enabling.
    Common::ObjectDestroyer* Make(float removeDelay) {
        m_Object = SceneObject::Create("Effect");
        m_Object->SetActive(false);
        auto* destroyer = m_Object->AddComponent<Common::ObjectDestroyer>();
        destroyer->removeDelay = removeDelay;
        return destroyer;
    }
    // A Ref turns false once its object is destroyed, which lets the tests ask whether the object
    // is still there.
    Ref<SceneObject> m_Object;
};

// Zero switches the removal off; it does not mean removal at once.
TEST_F(ObjectDestroyerTest, ADelayOfZeroNeverDestroys) {
    Make(0);
    m_Object->SetActive(true);
    Engine::StepSeconds(5, 0.25f);
    EXPECT_TRUE(m_Object);
}

TEST_F(ObjectDestroyerTest, EnabledTwiceItDestroysOnceTheDelayAfterTheSecondEnabling) {
    Make(1);
    m_Object->SetActive(true);
    Engine::StepSeconds(0.5f, 0.25f);
    // Disabling drops the first countdown. Had it gone on, the object would be gone at 1.0
    // seconds, before the next check at 1.25.
    m_Object->SetActive(false);
    m_Object->SetActive(true);
    Engine::StepSeconds(0.75f, 0.25f);
    EXPECT_TRUE(m_Object) << "1.25 s after the first enabling, 0.75 s after the second";
    // Now 1.25 seconds after the second enabling, past the delay of 1.
    Engine::StepSeconds(0.5f, 0.25f);
    EXPECT_FALSE(m_Object);
}

TEST_F(ObjectDestroyerTest, ALoopingEffectKeepsItsStartDelayForTheFirstCycleOnly) {
    auto* destroyer = Make(1);
    destroyer->bLoop = true;
    destroyer->startDelay = 0.5f;
    destroyer->isNotWithDraw = true;
    auto* ps = SceneObject::Create("Sparks", m_Object->GetTransform())->AddComponent<ParticleSystem>();
    // The delay of 2 is the particle system's own and differs from the component's startDelay of
    // 0.5, which sets when the former is cleared.
    ps->SetStartDelay(2);
    m_Object->SetActive(true);
    // The checks fall at 0.25 and 0.75 seconds, on either side of startDelay. Later cycles then
    // begin without a pause.
    Engine::StepSeconds(0.25f, 0.25f);
    EXPECT_EQ(ps->StartDelay(), 2);
    Engine::StepSeconds(0.5f, 0.25f);
    EXPECT_EQ(ps->StartDelay(), 0);
    EXPECT_TRUE(m_Object) << "a looping effect is not destroyed";
    EXPECT_TRUE(destroyer->isNotWithDraw) << "only the one-shot form clears it";
}

TEST_F(SmallComponentsTest, EndAnimationRunsItsCallbackOrHidesItsObjectFromTheClipEvents) {
    SceneObject* obj = SceneObject::Create("Popup");
    obj->SetActive(false);
    auto* end = obj->AddComponent<EndAnimation>();
    int calls = 0;
    end->m_Callback = [&] { ++calls; };
    auto clip = AnimationClip::Create("Close", 1, kWRAP_MODE::Once);
    // The events name the component's methods, so the clip has to play on the same object. The
    // steps stop at 0.75 seconds, between the two events, and at 1.25, after both.
    clip->AddEvent(AnimationEvent(0.5f, EndAnimation::kEND_ANIMATION));
    clip->AddEvent(AnimationEvent(1, EndAnimation::kEND_ANIMATION_INACTIVE));
    auto* animation = obj->AddComponent<Animation>();
    animation->AddClip(clip);
    animation->SetClip(clip);
    obj->SetActive(true);
    Engine::StepSeconds(0.75f, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(obj->ActiveSelf());
    Engine::StepSeconds(0.5f, 0.25f);
    EXPECT_FALSE(obj->ActiveSelf());

    end->DisposeObject();
    // Called directly, as the hidden object no longer plays its clip.
    end->OnEndAnimation();
    EXPECT_EQ(calls, 1) << "a disposed component has forgotten its callback";
}

TEST_F(SmallComponentsTest, ParticleEventRaisesWhenItsSystemStops) {
    SceneObject* obj = SceneObject::Create("Burst");
    obj->SetActive(false);
    auto* ps = obj->AddComponent<ParticleSystem>();
    // A looping system would not stop by itself. This one emits for 0.5 seconds and its last
    // particles live 0.25 more, so it is over well within the 2 seconds stepped.
    ps->SetLoop(false);
    ps->SetDuration(0.5f);
    ps->SetStartLifetime(0.25f);
    auto* relay = obj->AddComponent<ParticleEvent>();
    relay->Reset();
    // Reset switches the system's stop action to Callback; without it the system would stop
    // without telling the relay.
    EXPECT_EQ(ps->StopAction(), kPARTICLE_STOP_ACTION::Callback);
    int stopped = 0;
    relay->OnStopped.AddListener([&] { ++stopped; });
    obj->SetActive(true);
    Engine::StepSeconds(2, 0.1f);
    EXPECT_EQ(stopped, 1);
}

TEST_F(SmallComponentsTest, SiblingHoldsItsPlaceAmongItsSiblings) {
    Transform* parent = SceneObject::Create("List")->GetTransform();
    for (const char* name : {"a", "b", "c"}) SceneObject::Create(name, parent);
    auto* held = SceneObject::Create("held", parent)->AddComponent<Sibling>();
    held->index = 1;
    Frame();
    EXPECT_EQ(held->GetTransform()->GetSiblingIndex(), 1);
    // Held starts last, at index 3, and is moved to 1. Pushing it back to the end shows that the
    // place is restored on later frames too, not just set once.
    held->GetTransform()->SetAsLastSibling();
    Frame();
    EXPECT_EQ(held->GetTransform()->GetSiblingIndex(), 1);
}

class BundleImageInitializerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpriteManager::SetSpritePath();
        // The bundle manager is shared by the tests, so a pack left loaded by one would be seen by
        // the next; TearDown clears it again for the same reason.
        BundleManager::Instance()->ClearLoadedBundles();
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
    }
    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        EngineTest::TearDown();
    }
    static void InstallAtlasPack() {
        PackSourceAsset atlas;
        atlas.Path = ResourceManager::Instance()->BundleResourceRoot() + "Atlas/Shop.spriteatlas";
        atlas.Kind = kASSET_KIND::Atlas;
        // Coin is the one sprite in the atlas, so another name such as Gem stands for a sprite
        // that cannot be found.
        atlas.Fields["sprites"] = nlohmann::ordered_json::array({{{"name", "Coin"}, {"width", 64}, {"height", 64}}});
        testpacks::Install(kBUNDLE::Atlas, "atlas", {atlas});
    }
    // Built as a pack template is: fields set, then the components wake.
    static BundleImageInitializer* Make(bool withImage, const std::string& spriteName) {
        SceneObject* obj = SceneObject::CreateUI("Icon");
        obj->SetActive(false);
        auto* init = obj->AddComponent<BundleImageInitializer>();
        if (withImage) init->m_Image = obj->AddComponent<Image>();
        init->m_SpriteAtlas = kSPRITE::Shop;
        init->m_SpriteName = spriteName;
        // Activation comes last because the component reads its image, atlas and sprite name when
        // it wakes.
        obj->SetActive(true);
        return init;
    }
};

TEST_F(BundleImageInitializerTest, WithoutAnImageItDoesNothingAndStaysEnabled) {
    InstallAtlasPack();
    // Without an image it returns before the step that switches it off, so staying enabled tells
    // this case from the other two.
    EXPECT_TRUE(Make(false, "Coin")->Enabled());
}

TEST_F(BundleImageInitializerTest, ItFillsItsImageFromTheAtlasOrHidesItThenSwitchesItselfOff) {
    InstallAtlasPack();
    BundleImageInitializer* found = Make(true, "Coin");
    ASSERT_NE(found->m_Image->GetSprite(), nullptr);
    EXPECT_EQ(found->m_Image->GetSprite()->Name(), "Coin");
    EXPECT_TRUE(found->m_Image->Enabled());
    EXPECT_FALSE(found->Enabled());

    BundleImageInitializer* missing = Make(true, "Gem");
    EXPECT_EQ(missing->m_Image->GetSprite(), nullptr);
    // A missing sprite disables the image, which would otherwise draw as a plain rectangle. The
    // component still switches itself off, as its work is done either way.
    EXPECT_FALSE(missing->m_Image->Enabled());
    EXPECT_FALSE(missing->Enabled());
}

TEST(NoticeLogTest, ALongLivedScreenKeepsOnlyItsLatestNoticesInOrder) {
    enum class kNOTE { A, B };
    NoticeLog<int> log;
    // Far more than the cap, and not a multiple of it, so that old entries are dropped many times
    // over. Were the cap 4, the total would be 43 and the kept entries 39, 40, 41 and 42.
    const int total = 10 * static_cast<int>(NoticeLog<int>::kMAX_KEPT) + 3;
    for (int i = 0; i < total; ++i) {
        EXPECT_TRUE(log.Record(std::any(i)));
        // Record tells notices apart by the type in the std::any. A foreign one is refused, and
        // mixing them in shows that they do not use up room or push out kept entries.
        EXPECT_FALSE(log.Record(std::any(kNOTE::A))) << "another screen's notice";
    }
    ASSERT_EQ(log.Received().size(), NoticeLog<int>::kMAX_KEPT);
    for (size_t k = 0; k < log.Received().size(); ++k)
        EXPECT_EQ(log.Received()[k], total - static_cast<int>(NoticeLog<int>::kMAX_KEPT) + static_cast<int>(k));
}

} // namespace
