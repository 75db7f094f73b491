#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "VNTestKit.h"

namespace vntest {
namespace {

template <typename T>
T Record(const std::string& json) {
    T record;
    EXPECT_TRUE(platform::FromJSONText(json, record)) << json;
    return record;
}

class VNPictureLayersTest : public VNTest {
protected:
    void SetUp() override {
        VNTest::SetUp();
        Manager("[]");
    }
    static UIBaseBackground& Background() { return *TestManager::Instance()->m_Background; }
    static UIBaseScreenEffect& ScreenEffect() { return *TestManager::Instance()->m_ScreenEffect; }
    static engine::Transform* BackgroundImage() { return Background().m_Image->GetSceneObject()->GetTransform(); }
    // Shows the record; the number of end callbacks seen so far goes to `ends`.
    void Show(const std::string& json) {
        Background().UpdateUI(Record<VNBackgroundData>(json), [this] { ++m_Ends; });
    }
    static void Seconds(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFRAME)); i < n; ++i) Frame(kFRAME);
    }
    int m_Ends = 0;
};

TEST_F(VNPictureLayersTest, BackgroundPicturesAreSizedByTheirLists) {
    struct Case {
        const char* Name;
        engine::Vector2 Size;
        bool KeepsAspect;
    };
    for (const Case& c : {Case{"room", {720, 1560}, false}, Case{"clue", {800, 1560}, true}, Case{"hall", {1560, 720}, false}}) {
        Show(std::string(R"({"IMAGE_NAME": ")") + c.Name + "\"}");
        engine::Image& image = *Background().m_Image;
        ASSERT_TRUE(image.GetSprite()) << c.Name;
        EXPECT_EQ(image.GetSprite()->Name(), c.Name);
        EXPECT_TRUE(image.Enabled());
        EXPECT_EQ(BackgroundImage()->SizeDelta().x, c.Size.x) << c.Name;
        EXPECT_EQ(BackgroundImage()->SizeDelta().y, c.Size.y) << c.Name;
        EXPECT_EQ(image.PreserveAspect(), c.KeepsAspect) << c.Name;
    }
    EXPECT_EQ(m_Ends, 3) << "an effect of None ends at once";
    EXPECT_FALSE(Background().EnableDirection());
}

TEST_F(VNPictureLayersTest, AnEmptyNameKeepsThePictureAndAMissingOneDisablesIt) {
    Show(R"({"IMAGE_NAME": "hall"})");
    Show(R"({"IMAGE_NAME": "", "EFFECT": 8})");
    EXPECT_EQ(m_Ends, 2);
    EXPECT_EQ(Background().m_Image->GetSprite()->Name(), "hall");

    // An effect still running when an empty name comes ends where it would have, and directs no more.
    Show(R"({"IMAGE_NAME": "hall", "EFFECT": 8, "VALUE": 3, "DURATION": 5})");
    Seconds(0.5f);
    Show(R"({"IMAGE_NAME": ""})");
    EXPECT_FALSE(Background().EnableDirection());
    EXPECT_EQ(BackgroundImage()->LocalScale(), (engine::Vector3{3, 3, 1}));
    EXPECT_EQ(Background().m_Image->GetSprite()->Name(), "hall");
    EXPECT_EQ(m_Ends, 3) << "the new record's callback only: the cut-off one belonged to its step";
    m_Ends = 2;

    Show(R"({"IMAGE_NAME": "nowhere", "EFFECT": 8, "DURATION": 0.5})");
    EXPECT_FALSE(Background().m_Image->Enabled());
    EXPECT_TRUE(Background().IsEnableDirection()) << "the effect still runs";
    Seconds(0.6f);
    EXPECT_EQ(m_Ends, 3);
}

TEST_F(VNPictureLayersTest, PicturesComeFromTheNamedPackOrTheBuiltInResources) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("brackwen_vn_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Textures" / "BG");
    std::ofstream(root / "Textures" / "BG" / "attic.json") << R"({"width": 300, "height": 200})";
    const std::string previous = engine::Resources::ResourceRoot();
    engine::Resources::SetResourceRoot(root.string());
    struct Case {
        VNTools::kRESOURCE_PATH Source;
        const char* Name;
        bool Found;
    };
    for (const Case& c : {Case{VNTools::kRESOURCE_PATH::AseetBundle, "hall", true}, Case{VNTools::kRESOURCE_PATH::AseetBundle, "attic", false},
                          Case{VNTools::kRESOURCE_PATH::ResourcesFolder, "attic", true},
                          Case{VNTools::kRESOURCE_PATH::ResourcesFolder, "hall", false}}) {
        VNTools::SetResourcePath(c.Source);
        Show(std::string(R"({"IMAGE_NAME": ")") + c.Name + "\"}");
        EXPECT_EQ(Background().m_Image->Enabled(), c.Found) << c.Name;
        if (c.Found) {
            EXPECT_EQ(Background().m_Image->GetSprite()->Name(), c.Name);
        }
    }
    EXPECT_EQ(BackgroundImage()->SizeDelta(), (engine::Vector2{300, 200})) << "the last picture found stays";
    engine::Resources::SetResourceRoot(previous);
    std::filesystem::remove_all(root);
}

TEST_F(VNPictureLayersTest, ZoomInThreeStepsReachesFourAfterThreeZoomsAndThreePauses) {
    Show(R"({"IMAGE_NAME": "hall", "EFFECT": 10})");
    Seconds(1.0f);
    EXPECT_NEAR(BackgroundImage()->LocalScale().x, 2, 0.05);
    Seconds(3.5f);
    EXPECT_NEAR(BackgroundImage()->LocalScale().x, 3.5, 0.05) << "halfway through the third zoom";
    EXPECT_TRUE(Background().IsEnableDirection());
    const int frames = FramesUntil([] { return !Background().IsEnableDirection(); });
    EXPECT_NEAR(4.5 + frames * kFRAME, 6.0, 2 * kFRAME);
    EXPECT_FLOAT_EQ(BackgroundImage()->LocalScale().x, 4);
    EXPECT_EQ(m_Ends, 1);
}

TEST_F(VNPictureLayersTest, FinishingAnEffectLeavesItsNaturalEnd) {
    struct Case {
        const char* Json;
        std::function<void()> Check;
    };
    const std::vector<Case> cases{
        {R"({"IMAGE_NAME": "hall", "EFFECT": 1, "DURATION": 5})", [] { EXPECT_FLOAT_EQ(Background().m_Image->Alpha(), 0); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 8, "VALUE": 3, "DURATION": 5})",
         [] { EXPECT_EQ(BackgroundImage()->LocalScale(), (engine::Vector3{3, 3, 1})); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 10})", [] { EXPECT_EQ(BackgroundImage()->LocalScale(), (engine::Vector3{4, 4, 1})); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 12, "DURATION": 5})",
         [] { EXPECT_EQ(BackgroundImage()->LocalScale(), (engine::Vector3{5, 5, 1})); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 11})", [] { EXPECT_EQ(BackgroundImage()->LocalScale(), (engine::Vector3{1, 1, 1})); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 17, "DURATION": 5})", [] { EXPECT_FLOAT_EQ(BackgroundImage()->LocalPosition().x, 390); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 18, "DURATION": 5})", [] { EXPECT_FLOAT_EQ(BackgroundImage()->LocalPosition().x, -390); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 13, "DURATION": -1})",
         [] { EXPECT_NEAR(std::fabs(BackgroundImage()->LocalRotation().w), 1, 1e-5); }},
        {R"({"IMAGE_NAME": "hall", "EFFECT": 7, "DURATION": 4})",
         [this] {
             EXPECT_FLOAT_EQ(m_Camera->OrthographicSize(), 1);
             EXPECT_EQ(m_Camera->GetSceneObject()->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        const int ends = m_Ends;
        Show(c.Json);
        Seconds(0.5f);
        ASSERT_TRUE(Background().IsEnableDirection());
        TestManager::Instance()->FinishDirection();
        EXPECT_FALSE(Background().EnableDirection());
        EXPECT_EQ(m_Ends, ends + 1);
        c.Check();
        Seconds(0.5f);
        EXPECT_EQ(m_Ends, ends + 1) << "nothing runs on after the finish";
    }
}

TEST_F(VNPictureLayersTest, LookAroundMovesPausesSweepsPausesAndReturns) {
    Show(R"({"IMAGE_NAME": "hall", "EFFECT": 19, "DURATION": 4})");
    struct Sample {
        float At;
        float X;
    };
    float now = 0;
    // With the defaults: 0.45 s out, 1.2 s pause, 0.7 s sweep, 1.2 s pause, 0.45 s back.
    for (const Sample& s : {Sample{0.45f, 390}, Sample{1.6f, 390}, Sample{2.0f, 0}, Sample{2.4f, -390}, Sample{3.5f, -390},
                            Sample{3.775f, -195}}) {
        Seconds(s.At - now);
        now = s.At;
        EXPECT_NEAR(BackgroundImage()->LocalPosition().x, s.X, 25) << s.At;
    }
    const int frames = FramesUntil([] { return !Background().IsEnableDirection(); });
    EXPECT_NEAR(now + frames * kFRAME, 4.0, 2 * kFRAME);
    EXPECT_FLOAT_EQ(BackgroundImage()->LocalPosition().x, 0);
}

TEST_F(VNPictureLayersTest, VerticalRotateOfNoDurationTurnsHalfWayAndBack) {
    auto yaw = [] { return std::fabs(BackgroundImage()->LocalRotation().w) < 1e-3 ? 180 : std::fabs(BackgroundImage()->LocalRotation().w) > 1 - 1e-3 ? 0 : -1; };
    Show(R"({"IMAGE_NAME": "hall", "EFFECT": 14, "DURATION": 0})");
    EXPECT_EQ(FramesUntil([] { return !Background().IsEnableDirection(); }), 34) << "0.03 of the way per frame";
    EXPECT_EQ(yaw(), 180);
    Show(R"({"IMAGE_NAME": "hall", "EFFECT": 14, "DURATION": 0})");
    ASSERT_GE(FramesUntil([] { return !Background().IsEnableDirection(); }), 0);
    EXPECT_EQ(yaw(), 0);
}

TEST_F(VNPictureLayersTest, AnEndlessFlickerRunsUntilFinished) {
    Show(R"({"IMAGE_NAME": "hall", "EFFECT": 5, "DURATION": -1})");
    bool toggled = false;
    for (int i = 0; i < 300; ++i) {
        Frame(kFRAME);
        toggled = toggled || !Background().m_Image->Enabled();
    }
    EXPECT_TRUE(toggled);
    EXPECT_TRUE(Background().IsEnableDirection());
    Background().FinishDirection();
    EXPECT_TRUE(Background().m_Image->Enabled());
    EXPECT_EQ(m_Ends, 1);
}

TEST_F(VNPictureLayersTest, AFadeInKeepsACopyOfTheOldPictureUntilItEnds) {
    Show(R"({"IMAGE_NAME": "hall"})");
    Show(R"({"IMAGE_NAME": "room", "EFFECT": 2, "DURATION": 1})");
    ASSERT_NE(Background().DummyImage(), nullptr);
    EXPECT_EQ(Background().DummyImage()->GetSprite()->Name(), "hall");
    EXPECT_EQ(Background().m_Image->GetSprite()->Name(), "room");
    Seconds(0.5f);
    EXPECT_NEAR(Background().m_Image->Alpha(), 0.5, 0.05);
    Seconds(0.6f);
    EXPECT_EQ(Background().DummyImage(), nullptr);
    EXPECT_FLOAT_EQ(Background().m_Image->Alpha(), 1);
}

TEST_F(VNPictureLayersTest, AParticleFollowsItsPictureAndGoesBackToItsPool) {
    Show(R"({"IMAGE_NAME": "rain_street"})");
    engine::SceneObject* particle = Background().EnableParticle();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->Name(), "rain_street");
    EXPECT_TRUE(particle->ActiveInHierarchy());
    EXPECT_EQ(particle->GetTransform()->Parent(), BackgroundImage());
    EXPECT_TRUE(VNParticleManager::Instance()->HasKey("rain_street"));

    Show(R"({"IMAGE_NAME": "hall"})");
    EXPECT_EQ(Background().EnableParticle(), nullptr);
    EXPECT_FALSE(particle->ActiveSelf());
    EXPECT_EQ(particle->GetTransform()->Parent(), VNParticleManager::Instance()->CacheTransform());
    Show(R"({"IMAGE_NAME": "rain_street"})");
    EXPECT_EQ(Background().EnableParticle(), particle) << "the same object, from its pool";

    // An object renamed while out of its pool is not taken back.
    VNParticleManager& pools = *VNParticleManager::Instance();
    engine::SceneObject* popped = pools.Pop("rain_street", nullptr);
    ASSERT_NE(popped, nullptr);
    EXPECT_NE(popped, particle);
    popped->SetName("renamed");
    popped->GetComponent<VNParticleObject>()->DisposeObject();
    EXPECT_TRUE(popped->ActiveSelf());
    EXPECT_EQ(pools.Pop("unknown", nullptr), nullptr);
}

TEST_F(VNPictureLayersTest, ShakingMovesEveryShakeObjectWithinFivePixelsAndPutsThemBack) {
    std::vector<VNShakeObject*> shaken;
    for (engine::Vector3 at : {engine::Vector3{10, 20, 0}, engine::Vector3{-300, 5, 0}}) {
        auto* obj = engine::SceneObject::Create("Shaken");
        obj->GetTransform()->SetLocalPosition(at);
        shaken.push_back(obj->AddComponent<VNShakeObject>());
    }
    ScreenEffect().UpdateUI(Record<VNScreenData>(R"({"EFFECT": 21, "DURATION": 1})"));
    EXPECT_FALSE(ScreenEffect().m_Image->Enabled()) << "an effect without a picture";
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Frame(kFRAME);
        for (VNShakeObject* s : shaken) {
            const engine::Vector3 p = s->CacheTransform()->LocalPosition();
            EXPECT_LE(std::fabs(p.x - s->m_OriginPosition.x), 5);
            EXPECT_LE(std::fabs(p.y - s->m_OriginPosition.y), 5);
            moved = moved || p.x != s->m_OriginPosition.x;
        }
    }
    EXPECT_TRUE(moved);
    ASSERT_GE(FramesUntil([] { return !ScreenEffect().IsEnableDirection(); }), 0);
    EXPECT_EQ(shaken[0]->CacheTransform()->LocalPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(shaken[1]->CacheTransform()->LocalPosition(), (engine::Vector3{-300, 5, 0}));

    for (VNShakeObject* s : shaken) engine::Object::DestroyImmediate(s->GetSceneObject());
    ScreenEffect().UpdateUI(Record<VNScreenData>(R"({"EFFECT": 21, "DURATION": -1})"));
    EXPECT_EQ(FramesUntil([] { return !ScreenEffect().IsEnableDirection(); }, 5), 1) << "nothing to shake ends the effect";
}

TEST_F(VNPictureLayersTest, ScreenEffectsFinishAtTheirEnds) {
    ScreenEffect().UpdateUI(Record<VNScreenData>(R"({"IMAGE_NAME": "flash", "EFFECT": 13, "VALUE": 2, "DURATION": 2})"));
    ASSERT_TRUE(ScreenEffect().m_Image->Enabled());
    Seconds(0.5f);
    EXPECT_NEAR(ScreenEffect().m_Image->GetSceneObject()->GetTransform()->LocalScale().x, 1.5, 0.05);
    ScreenEffect().FinishDirection();
    EXPECT_EQ(ScreenEffect().m_Image->GetSceneObject()->GetTransform()->LocalScale(), (engine::Vector3{1, 1, 1}));

    ScreenEffect().UpdateUI(Record<VNScreenData>(R"({"IMAGE_NAME": "flash", "EFFECT": 5, "DURATION": -1})"));
    Seconds(3);
    EXPECT_TRUE(ScreenEffect().IsEnableDirection()) << "an endless flicker";
    ScreenEffect().FinishDirection();
    EXPECT_FALSE(ScreenEffect().m_Image->Enabled());
    EXPECT_FALSE(ScreenEffect().EnableDirection());

    ScreenEffect().UpdateUI(Record<VNScreenData>(R"({"IMAGE_NAME": "", "EFFECT": 0})"));
    EXPECT_FALSE(ScreenEffect().GetSceneObject()->ActiveSelf());
}

TEST_F(VNPictureLayersTest, FlashOutAddsItsClipAtRunTimeAndWaitsForIt) {
    UIBaseScreenEffect& layer = ScreenEffect();
    ScreenEffect().UpdateUI(Record<VNScreenData>(R"({"EFFECT": 7})"));
    EXPECT_FALSE(layer.EnableDirection()) << "without an animation the effect ends at once";

    auto* animation = layer.GetSceneObject()->AddComponent<engine::Animation>();
    layer.m_Animation = animation;
    layer.m_IsUseAnimation = true;
    layer.m_FlashOutClip = std::make_shared<engine::AnimationClip>("FlashOut", 0.5f);
    ASSERT_FALSE(animation->HasClip("FlashOut"));
    layer.UpdateUI(Record<VNScreenData>(R"({"EFFECT": 7})"));
    EXPECT_TRUE(animation->HasClip("FlashOut"));
    EXPECT_TRUE(animation->IsPlaying("FlashOut"));
    const int frames = FramesUntil([&] { return !layer.IsEnableDirection(); });
    EXPECT_NEAR(frames * kFRAME, 0.5, 3 * kFRAME);
}

} // namespace
} // namespace vntest
