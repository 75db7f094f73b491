/*
 * Steps a simulated engine through time to check the animation helpers, the particle toggler and
 * the video controller. The fixture builds one object with four clips of different length and wrap
 * mode, and the animation tests play, sample or blend these, then advance the clock past the
 * clip's length and count callbacks. The particle and video tests build their own objects and use
 * the fixture just for its running engine.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "client/foundation/ui/AnimationExtension.h"
#include "client/services/render/SimpleParticleToggler.h"
#include "client/foundation/content/VideoPlayerController.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/video/VideoPlayer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class AnimationExtensionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = SceneObject::Create("panel");
        m_Animation = m_Object->AddComponent<Animation>();
        // Keeps clips from starting by themselves, so what plays is what a test started.
        m_Animation->SetPlayAutomatically(false);
        auto open = AnimationClip::Create("Open", 1.0f, kWRAP_MODE::Once);
        // Moves the panel's own x from 10 to 20 over one second, so the first and last frames can
        // be told apart by position.
        open->SetCurve("", "m_LocalPosition.x", AnimationCurve::Linear(0, 10, 1, 20));
        m_Animation->AddClip(open);
        m_Animation->AddClip(AnimationClip::Create("Pulse", 1.0f, kWRAP_MODE::Loop));
        m_Animation->AddClip(AnimationClip::Create("Close", 0.5f, kWRAP_MODE::Once));
        m_Animation->AddClip(AnimationClip::Create("Blink", 0.0f, kWRAP_MODE::Once));
    }
    SceneObject* m_Object = nullptr;
    Animation* m_Animation = nullptr;
};
} // namespace

TEST_F(AnimationExtensionTest, PlayAndInvokeCallsBackUnlessTheClipWasReplacedOrItsComponentIsGone) {
    struct Case {
        const char* name;
        const char* clip;
        // Runs 0.3 s into the clip, while it is still playing; null leaves the clip undisturbed.
        std::function<void(AnimationExtensionTest&, Animation*)> meanwhile;
        bool callsBack;
    };
    const Case cases[] = {
        {"a looping clip still playing after its length", "Pulse", nullptr, true},
        {"a clip that ended by itself", "Open", nullptr, true},
        {"a clip replaced by another play", "Open", [](auto&, Animation* a) { a->Play("Close"); }, false},
        {"a clip stopped", "Pulse", [](auto&, Animation* a) { a->Stop("Pulse"); }, false},
        {"a component destroyed", "Pulse", [](auto&, Animation* a) { Object::Destroy(a->GetSceneObject()); }, false},
    };
    for (const Case& c : cases) {
        // The last row destroys the object, so the scene is rebuilt for each row and m_Animation
        // points to a fresh component.
        Engine::Reset();
        SetUp();
        int calls = 0;
        // The clips used here last 1.0 s. The steps reach 0.3, 0.9, 1.2 and 2.2 s: no call at 0.9,
        // the call due by 1.2, and no second one at 2.2, when the looping clip has passed its end
        // twice. In the replaced case "Close" starts at 0.3 and is over by 0.8, and "Open" still
        // must not call back.
        AnimationExtension::PlayAndInvoke(*m_Animation, c.clip, [&] { ++calls; }, true);
        Engine::StepSeconds(0.3f);
        if (c.meanwhile) c.meanwhile(*this, m_Animation);
        Engine::StepSeconds(0.6f);
        EXPECT_EQ(calls, 0) << c.name << ": not before the clip's length";
        Engine::StepSeconds(0.3f);
        EXPECT_EQ(calls, c.callsBack ? 1 : 0) << c.name;
        Engine::StepSeconds(1.0f);
        EXPECT_LE(calls, 1) << c.name << ": once";
    }
    // The last row left m_Animation pointing to a destroyed component, so a new one is needed
    // here.
    Engine::Reset();
    SetUp();
    AnimationExtension::PlayAndInvoke(*m_Animation, "Open", nullptr, false);
    Engine::StepSeconds(1.2f);  // no callback given: nothing to call
}

TEST_F(AnimationExtensionTest, PlayingNaturallyShowsTheFirstFrameAtOnce) {
    // 99 lies outside the clip's range of 10 to 20, and no frame is run before the check, so an x
    // of 10 shows that the first frame was applied within the call.
    m_Object->GetTransform()->SetLocalPosition({99, 0, 0});
    AnimationExtension::PlayNaturally(*m_Animation, "Open");
    EXPECT_FLOAT_EQ(m_Object->GetTransform()->LocalPosition().x, 10.0f);
    AnimationExtension::SampleLastFrame(*m_Animation, "Open");
    EXPECT_FLOAT_EQ(m_Object->GetTransform()->LocalPosition().x, 20.0f);
    // An unknown clip name leaves the pose as it was.
    AnimationExtension::SampleLastFrame(*m_Animation, "Missing");
    EXPECT_FLOAT_EQ(m_Object->GetTransform()->LocalPosition().x, 20.0f);

    m_Animation->Play("Pulse", kPLAY_MODE::StopAll);
    // The blend adds "Close" beside the running "Pulse". SetUp added "Pulse" earlier, so it is the
    // one reported.
    m_Animation->Blend("Close");
    EXPECT_EQ(AnimationExtension::PlayingClip(*m_Animation)->Name(), "Pulse") << "first in the component's order";
    m_Animation->Stop();
    EXPECT_EQ(AnimationExtension::PlayingClip(*m_Animation), nullptr);
}

TEST_F(AnimationExtensionTest, ABlendOfLengthZeroCallsBackOnTheNextResumption) {
    int calls = 0;
    // Even with nothing to wait for, the callback does not run inside the call, while the blend
    // weight is already full.
    RoutineHandle wait = AnimationExtension::BlendAndInvoke(*m_Animation, "Blink", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(m_Animation->GetState("Blink")->Weight(), 1.0f);
    Frame();
    EXPECT_EQ(calls, 1);

    int stopped = 0;
    RoutineHandle cancelled = AnimationExtension::BlendAndInvoke(*m_Animation, "Close", [&] { ++stopped; });
    // Destroyed before the 0.5 s of "Close" have passed. PlayAndInvoke would drop its callback in
    // this case; the blend keeps its own.
    Object::DestroyImmediate(m_Object);
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(stopped, 1) << "a blend calls back whatever became of its component";
    ASSERT_TRUE(cancelled);
}

TEST_F(AnimationExtensionTest, UIParticleTogglerWarnsOfEmptyEntriesWhenSwitchingOff) {
    auto* a = SceneObject::Create("a")->AddComponent<ParticleSystem>();
    auto* b = SceneObject::Create("b")->AddComponent<ParticleSystem>();
    auto* ui = SceneObject::Create("ui")->AddComponent<UIParticle>();
    ui->SetParticles({Ref<ParticleSystem>(a), Ref<ParticleSystem>(b)});
    auto* toggler = SceneObject::Create("toggler")->AddComponent<SimpleUIParticleToggler>();
    // The second entry is empty on purpose of the check: one such entry must give exactly one
    // warning.
    toggler->TargetParticles = {Ref<UIParticle>(ui), Ref<UIParticle>()};

    LogCapture log;
    toggler->DisableParticles();
    // The expected text says that the array contains an unassigned particle system.
    EXPECT_EQ(log.CountContaining("할당되지 않은 파티클 시스템이 배열에 있습니다!", kLOG_LEVEL::Warning), 1);
    EXPECT_FALSE(a->EmissionEnabled());
    EXPECT_FALSE(b->EmissionEnabled());
    toggler->EnableParticles();
    // The capture counts from its creation, so a total still at 1 means that switching on added
    // nothing.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 1) << "switching on skips the empty entry silently";
    EXPECT_TRUE(a->EmissionEnabled());
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AnimationExtensionTest, AVideoFromTheBuiltInResourcesHidesAfterItsSingleRun) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto root = std::filesystem::temp_directory_path() / ("brackwen_video_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Video");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "Video" / "Intro.json") << R"({"length": 1.5, "width": 1280, "height": 720})";
    Resources::SetResourceRoot(root.string());

    auto* screen = SceneObject::CreateUI("screen");
    auto* playerObject = SceneObject::Create("player");
    auto* player = playerObject->AddComponent<VideoPlayer>();
    auto* controller = SceneObject::Create("controller")->AddComponent<VideoPlayerController>();
    controller->videoPlayer = player;
    controller->RawImage = screen;
    controller->VideoLoadOption = VideoPlayerController::VideoUsing::LoadFromResources;
    controller->VideoPath = "Video/Intro";
    // The controller assigns the clip during this frame, so the player has to be set up before it
    // and read after it.
    Frame();
    ASSERT_TRUE(player->Clip());
    EXPECT_EQ(player->Clip()->Width(), 1280);
    player->Play();
    // The clip lasts 1.5 s: at 1.0 s the screen still shows, at 1.6 s both it and the player
    // object are hidden.
    Engine::StepSeconds(1.0f);
    EXPECT_TRUE(screen->ActiveSelf());
    Engine::StepSeconds(0.6f);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FALSE(playerObject->ActiveSelf());

    auto* streamed = SceneObject::Create("streamed")->AddComponent<VideoPlayer>();
    streamed->SetPlayOnAwake(false);
    auto* other = SceneObject::Create("other")->AddComponent<VideoPlayerController>();
    other->videoPlayer = streamed;
    other->VideoLoadOption = VideoPlayerController::VideoUsing::LoadFromStreamingAsset;
    other->VideoPath = "Cutscene/Op.mp4";
    Frame();
    // The streaming path is resolved to a full path below the resource root and keeps its file
    // extension, unlike the resource path above.
    EXPECT_EQ(streamed->Url(), (root / "StreamingAssets" / "Cutscene" / "Op.mp4").string());
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, so a failed removal
    // does not fail the test.
    std::filesystem::remove_all(root, ignored);
}
