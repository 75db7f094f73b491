/*
 * Exercises the first start, a later title opening, a restart and the start of the online
 * services, mostly by the step names the Initializer reports to an observer. The first start runs
 * the full list, a later title opening just the two additional steps, and a restart puts its
 * clean-up steps before the title opens again. The Initializer, the scene loader and the managers
 * are shared instances, so counts are compared with a baseline read beforehand and m_Steps is
 * emptied before the part under test. Loads through the SceneLoader advance with the frames, so
 * the tests step frames up to a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "AppFixture.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/app/InitUnityServices.h"
#include "client/app/AdjustManager.h"
#include "client/app/IAPManager.h"
#include "client/app/LoginFullPopup.h"
#include "client/app/PlatformManager.h"
#include "platform/publisher/VantrelSDK.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/tools/CheatConsole.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace {

using InitializerTest = AppTest;

// These two steps run at each title opening. In a first start they come in the middle of the list,
// after AdjustManager and before LocalData.Save.
const std::vector<std::string> kADDITIONAL = {"TouchEffectManager.Initialization", "RedDotManager.Initialization"};

TEST_F(InitializerTest, TheFirstStartRunsItsStepsInOrderAndEndsAt120FramesPerSecond) {
    // The state is set against the expected outcome: a saved frame choice that must lose, a notice
    // flag that must be cleared and a sleep setting that must be turned round.
    PreferenceManager::Instance()->Save(SettingManager::kPREFERENCE_KEY, "{\"FrameIndex\":4}");
    DataManager::Instance()->LocalData().IS_LOBBY_NOTICE_SHOWN = true;
    engine::Application::SetNeverSleep(false);
    platform::VantrelSDK::Reset();

    // An Initializer of the test's own, not the shared instance, so that it has not been started
    // yet. The observer goes in before InitializeDefault, or the first steps would be missed.
    Initializer starter;
    starter.SetStepObserver([this](std::string_view step) { m_Steps.emplace_back(step); });
    ASSERT_FALSE(starter.IsInit());
    starter.InitializeDefault();

    const std::vector<std::string> expected = {
        "SpriteManager.SetSpritePath", "NeverSleep", "PlatformManager.Initialization", "InitUnityServices.Initialization",
        "AdjustManager.Initialization", kADDITIONAL[0], kADDITIONAL[1], "LocalData.Save", "TextManager.LoadLocalTexts",
        "TableManager.LoadDefaultLocal", "SettingManager.ApplySettings", "TargetFrameRate", "SettingManager.ApplySettingsLazy"};
    EXPECT_EQ(m_Steps, expected);
    EXPECT_TRUE(starter.IsInit());
    EXPECT_EQ(engine::Application::TargetFrameRate(), Initializer::kSTART_FRAME_RATE) << "whatever FrameIndex says";
    EXPECT_TRUE(engine::Application::NeverSleep());
    EXPECT_FALSE(DataManager::Instance()->LocalData().IS_LOBBY_NOTICE_SHOWN);
    // One frame gives the platform object its turn before the SDK's start is counted.
    Frame();
    EXPECT_EQ(platform::VantrelSDK::Recorded().Initialize, 1) << "the platform object started the publisher SDK";
    EXPECT_EQ(platform::OnlineServices::RequestedEnvironments(), std::vector<std::string>{"production"});
}

TEST_F(InitializerTest, ASecondTitleOpeningRunsOnlyTheAdditionalSteps) {
    engine::SceneManager::LoadScene("Title");
    ASSERT_TRUE(Initializer::Instance()->IsInit());
    // Drops what the first opening reported, leaving the second opening's steps alone to compare.
    m_Steps.clear();
    engine::SceneManager::LoadScene("Title");
    EXPECT_EQ(m_Steps, kADDITIONAL);
}

TEST_F(InitializerTest, ARestartFromTheLobbyKeepsItsScreensUntilTheGaugeIsFullThenCleansUpOnce) {
    engine::SceneManager::LoadScene("Title");
    ASSERT_TRUE(SceneLoader::Instance()->LoadScene(kSCENE::Lobby));
    ASSERT_TRUE(RunUntilScene("Lobby"));
    // This popup stands for the lobby's screens: it must live until the clean-up and be gone after
    // it.
    ASSERT_NE(UIInstanceManager::Instance()->Create<LoginFullPopup>(PrefabPaths::GetPath<LoginFullPopup>()), nullptr);
    m_Steps.clear();
    const int restarts = Initializer::Instance()->RestartCount();
    // Puts an entry into the atlas cache, so that finding it empty later proves the clean-up ran.
    ResourcesLoad::kDICT_SPRITES[kSPRITE::Common] = std::make_shared<engine::SpriteAtlas>("Common", std::vector<std::shared_ptr<engine::Sprite>>{});

    // The first call starts the restart. The second, made in the block below while the first is
    // pending, must log a warning and leave RestartCount one above the baseline, not two.
    Initializer::Instance()->ReStart();
    {
        engine::LogCapture log;
        Initializer::Instance()->ReStart();
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1) << "a second restart while the first is pending";
    }
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);

    engine::Image* gauge = SceneLoader::Instance()->m_LoadingGauge.Get();
    ASSERT_NE(gauge, nullptr);
    std::string sceneAtCleanUp;
    // Below zero, a value no gauge fill has, so a clean-up that never came cannot pass for a gauge
    // reading.
    float gaugeAtCleanUp = -1;
    // Reads the scene and the gauge at the moment the SoundManager step is reported; after the
    // loop they might have moved on. It also appends to m_Steps, which the loop below and
    // CountSteps rely on.
    Initializer::Instance()->SetStepObserver([&](std::string_view step) {
        m_Steps.emplace_back(step);
        if (step == "SoundManager") {
            sceneAtCleanUp = ActiveScene();
            gaugeAtCleanUp = gauge->FillAmount();
        }
    });
    // Runs until the first step is reported. The popup is checked before each frame, so losing it
    // early fails with the number of the frame.
    for (int i = 0; i < 600 && m_Steps.empty(); ++i) {
        EXPECT_NE(UIInstanceManager::Instance()->GetObject<LoginFullPopup>(), nullptr) << "frame " << i;
        Frame();
    }
    EXPECT_EQ(sceneAtCleanUp, "Lobby") << "the clean-up runs before the title activates";
    EXPECT_FLOAT_EQ(gaugeAtCleanUp, 1);
    ASSERT_TRUE(RunUntilScene("Title"));
    EXPECT_EQ(CountSteps("SoundManager"), 1);
    EXPECT_EQ(CountSteps("LocalizedFontAsset"), 1);
    EXPECT_TRUE(ResourcesLoad::kDICT_SPRITES.empty()) << "the atlas cache is emptied";
    const auto pooling = std::ranges::find(m_Steps, "Pooling");
    ASSERT_NE(pooling, m_Steps.end());
    // The pools must be cleaned up directly before the loaded resources.
    EXPECT_EQ(*(pooling + 1), "ResourcesLoad");
    EXPECT_EQ(CountSteps("CheatConsole"), 0) << "a live build leaves the console alone";
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<LoginFullPopup>(), nullptr);
    // The title that opens takes the re-entry road.
    EXPECT_EQ(CountSteps("SpriteManager.SetSpritePath"), 0);
    EXPECT_EQ(CountSteps("RedDotManager.Initialization"), 1);
}

TEST_F(InitializerTest, ARestartAskedDuringALobbyLoadWinsOverItAndCleansUpOnce) {
    engine::SceneManager::LoadScene("Title");
    int lobbies = 0;
    // Counts lobby openings during the whole restart, since a lobby that opened briefly would not
    // show in the active scene at the end.
    engine::SceneManager::SceneLoaded().Add(this, [&lobbies](engine::Scene* scene, engine::kLOAD_SCENE_MODE) { lobbies += scene->Name() == "Lobby"; });
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_TRUE(loader->LoadScene(kSCENE::Lobby));
    bool reopened = false;
    loader->SceneLoadEndCallback.Add([&reopened] { reopened = true; });
    // Steps until the load operation exists, so the restart meets a load in progress and not one
    // merely asked for.
    for (int i = 0; i < 600 && !loader->CurrentOperation(); ++i) Frame();
    ASSERT_NE(loader->CurrentOperation(), nullptr) << "the lobby is loading";
    m_Steps.clear();
    const int restarts = Initializer::Instance()->RestartCount();
    // Makes the purchase manager and subscribes the analytics to its revenue before the restart,
    // whose clean-up must not leave them unsubscribed.
    IAPManager::Instance();
    AdjustManager::Instance()->SubscribeRevenue();

    Initializer::Instance()->ReStart();
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
    const bool reached = RunUntilScene("Title");
    // Another 60 frames give a leftover lobby load time to show itself after the title is up.
    for (int i = 0; i < 60; ++i) Frame();
    // Removed before the ASSERT, which may leave the test early: the listener refers to a local.
    engine::SceneManager::SceneLoaded().Remove(this);
    ASSERT_TRUE(reached);
    EXPECT_EQ(ActiveScene(), "Title");
    EXPECT_EQ(lobbies, 0) << "the lobby never opens";
    EXPECT_FALSE(reopened) << "what the lobby's opening was to run goes with it";
    EXPECT_EQ(CountSteps("SoundManager"), 1);
    EXPECT_EQ(CountSteps("LocalizedFontAsset"), 1);
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
    EXPECT_TRUE(IAPManager::OnRevenue.Contains(AdjustManager::Instance())) << "the analytics listen to the purchases again";
}

TEST_F(InitializerTest, DevAndQaBuildsDisposeTheCheatConsoleLast) {
    // The build type is global, so it is remembered here and put back before the first ASSERT that
    // follows the restart.
    const kBUILD_ENVIRONMENT live = Constants::kBUILD_TYPE;
    BuildManageTool::SetServer(kBUILD_ENVIRONMENT::QA);
    // The title scene of a QA build holds the console.
    engine::SceneManager::LoadScene("Title");
    ASSERT_NE(CheatConsole::Instance(), nullptr);
    const int disposals = CheatConsole::Instance()->DisposeCount();
    Initializer::Instance()->ReStart();
    const bool reached = RunUntilScene("Title");
    BuildManageTool::SetServer(live);
    ASSERT_TRUE(reached);
    ASSERT_FALSE(m_Steps.empty());
    const auto console = std::ranges::find(m_Steps, "CheatConsole");
    ASSERT_NE(console, m_Steps.end());
    // Directly after LocalizedFontAsset, the step that otherwise ends the clean-up.
    EXPECT_EQ(*(console - 1), "LocalizedFontAsset");
    EXPECT_EQ(CheatConsole::Instance()->DisposeCount(), disposals + 1);
}

TEST_F(InitializerTest, TheOnlineServicesOutcomeIsRaisedOnTheMainThread) {
    using platform::OnlineServices;
    struct Case {
        OnlineServices::kRESULT Result;
        int Completed, Canceled, Faulted;
    };
    // Each outcome must raise its own event once and leave the other two silent.
    for (const Case& c : {Case{OnlineServices::kRESULT::Succeeded, 1, 0, 0}, Case{OnlineServices::kRESULT::Canceled, 0, 1, 0},
                          Case{OnlineServices::kRESULT::Faulted, 0, 0, 1}}) {
        OnlineServices::Reset();
        OnlineServices::SetSettings({c.Result, 5, ""});
        int completed = 0, canceled = 0, faulted = 0;
        const std::thread::id main = std::this_thread::get_id();
        // Each listener ANDs its result in, so one call from another thread keeps this false.
        bool onMain = true;
        InitUnityServices::OnInitCompleted.Add(this, [&] { ++completed, onMain &= std::this_thread::get_id() == main; });
        InitUnityServices::OnInitCanceled.Add(this, [&] { ++canceled, onMain &= std::this_thread::get_id() == main; });
        InitUnityServices::OnInitFaulted.Add(this, [&] { ++faulted, onMain &= std::this_thread::get_id() == main; });
        InitUnityServices::Instance()->Initialization();
        // Frames bring the outcome to the main thread, and the sleep gives the services real time
        // to finish. The 2000 rounds bound the wait at two seconds or more.
        for (int i = 0; i < 2000 && completed + canceled + faulted == 0; ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The listeners refer to this round's locals, so they go before the next round starts.
        InitUnityServices::OnInitCompleted.Remove(this);
        InitUnityServices::OnInitCanceled.Remove(this);
        InitUnityServices::OnInitFaulted.Remove(this);
        EXPECT_EQ(completed, c.Completed);
        EXPECT_EQ(canceled, c.Canceled);
        EXPECT_EQ(faulted, c.Faulted);
        EXPECT_TRUE(onMain);
    }
    // Once up, a further call asks nothing; a start that fails is logged and start-up goes on.
    OnlineServices::Reset();
    InitUnityServices::Instance()->Initialization();
    // No frames run here: the services reach Initialized by themselves, and the wait is for their
    // state and not for an event.
    for (int i = 0; i < 2000 && OnlineServices::State() != OnlineServices::kSTATE::Initialized; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    InitUnityServices::Instance()->Initialization();
    EXPECT_EQ(OnlineServices::RequestedEnvironments().size(), 1u);
    OnlineServices::Reset();
    OnlineServices::SetSettings({OnlineServices::kRESULT::Succeeded, 0, "no network"});
    // The capture has to exist before the call, because no frame runs between the call and the
    // count.
    engine::LogCapture log;
    InitUnityServices::Instance()->Initialization();
    EXPECT_EQ(log.CountContaining("no network"), 1);
}

} // namespace
