/*
 * Brings the managers up at the first start and takes them down again on the way back to the
 * title. InitializeDefault runs its steps in a fixed order and sets m_IsInit at the end. ReStart
 * hangs CleanUp on the scene loader's begin callback, so the disposal waits for the title load to
 * reach that point. The story, the badge tree and the cheat console are reached through installed
 * hooks, which must be set before the sequence that uses them runs. In both sequences a Step call
 * follows the work it names.
 */
#include "client/app/Initializer.h"

#include "client/app/ActiveUserTracker.h"
#include "client/app/AdjustManager.h"
#include "client/foundation/core/Constants.h"
#include "client/app/IAPManager.h"
#include "client/app/InitUnityServices.h"
#include "client/app/PlatformManager.h"
#include "client/app/ReconnectScheduler.h"
#include "client/app/SceneLoader.h"
#include "client/app/SettingManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/StaminaManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/LocalizedFontAsset.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/TouchEffectManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/BundleManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/SpriteManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
// A destroyed scene-object singleton is made afresh on its next use.
template <typename T>
void DisposeSingleton() {
    // Instance() would create a missing object only to dispose it, hence the test first.
    if (T::HasInstance()) T::Instance()->DisposeObject();
}

// Without it the story player outlives the restart.
InstalledHook<void()>& StoryCleanUp() {
    // A function-local static is built on first use, so the setter works however early it is
    // called.
    static InstalledHook<void()> hook("the story clean-up of a restart");
    return hook;
}

// The badge tree lives with the lobby: without it no badge ever lights.
InstalledHook<void()>& BadgeTreeInitialization() {
    static InstalledHook<void()> hook("the badge tree's initialisation");
    return hook;
}
InstalledHook<void()>& BadgeTreeCleanUp() {
    static InstalledHook<void()> hook("the badge tree's clean-up of a restart");
    return hook;
}
// The console lives with the developer tools, above the shell.
InstalledHook<void()>& CheatConsoleDisposal() {
    static InstalledHook<void()> hook("the cheat console's disposal");
    return hook;
}
} // namespace

void Initializer::SetStoryCleanUp(std::function<void()> cleanUp) { StoryCleanUp().Set(std::move(cleanUp)); }

void Initializer::SetCheatConsoleDisposal(std::function<void()> dispose) { CheatConsoleDisposal().Set(std::move(dispose)); }

void Initializer::SetBadgeTree(std::function<void()> initialization, std::function<void()> cleanUp) {
    BadgeTreeInitialization().Set(std::move(initialization));
    BadgeTreeCleanUp().Set(std::move(cleanUp));
}

void Initializer::InitializeDefault() {
    SpriteManager::SetSpritePath();
    Step("SpriteManager.SetSpritePath");
    engine::Application::SetNeverSleep(true);
    Step("NeverSleep");
    PlatformManager::Instance()->Initialization();
    Step("PlatformManager.Initialization");
    InitUnityServices::Instance()->Initialization();
    Step("InitUnityServices.Initialization");
    AdjustManager::Instance()->Initialization();
    Step("AdjustManager.Initialization");
    InitializeAdditional();
    DataManager* store = DataManager::Instance();
    // The flag is cleared and saved at a first start only; a restart, which skips
    // InitializeDefault, does not reset it here.
    store->LocalData().IS_LOBBY_NOTICE_SHOWN = false;
    store->LocalData().Save();
    Step("LocalData.Save");
    TextManager::Instance()->LoadLocalTextFile(kSTRING_LOCAL_PATH, true, true);
    TextManager::Instance()->LoadServerErrorTextFile(kSTRING_SERVERERROR_PATH, true);
    Step("TextManager.LoadLocalTexts");
    TableManager::Instance()->LoadDefaultLocal();
    Step("TableManager.LoadDefaultLocal");
    SettingManager::ApplySettings();
    Step("SettingManager.ApplySettings");
    // Comes after ApplySettings so that 120 replaces a rate set by that call; in the other order
    // the settings would win.
    engine::Application::SetTargetFrameRate(kSTART_FRAME_RATE);
    Step("TargetFrameRate");
    GameManager::Instance()->StartRoutine(SettingManager::ApplySettingsLazy());
    Step("SettingManager.ApplySettingsLazy");
    // Set last, so IsInit turns true only after the steps above have returned. It does not wait
    // for the routine started just before.
    m_IsInit = true;
}

void Initializer::InitializeAdditional() {
    TouchEffectManager::Instance()->Initialization();
    Step("TouchEffectManager.Initialization");
    // Without an installed hook the tree is skipped, but the step is still reported.
    if (const auto* initialization = BadgeTreeInitialization().Get()) (*initialization)();
    Step("RedDotManager.Initialization");
}

// The three files are loaded one after the other and the result is true only if all three loads
// succeed.
bool Initializer::InitializeBundleRes() {
    using kTEXT = TextManager::kTEXT_TYPE;
    TextManager* texts = TextManager::Instance();
    bool loaded = texts->LoadBundleTextFile(kTEXT::Bundle, kBUNDLE::Scripts, kSTRING_BUNDLE_PATH, kJSON);
    // Has to precede both story files; run after them, it would also drop any ids their loading
    // had recorded.
    texts->ClearStorySoundID();
    // The load stands to the left of && so that it runs even after an earlier failure. If the
    // first file fails and the other two load, loaded goes false, false, and the method returns
    // false with both story texts in place.
    loaded = texts->LoadBundleTextFile(kTEXT::MainStory, kBUNDLE::Scripts, kSTRING_MAIN_STORY_PATH, kJSON) && loaded;
    return texts->LoadBundleTextFile(kTEXT::GuidingStory, kBUNDLE::Scripts, kSTRING_GUIDING_STORY_PATH, kJSON) && loaded;
}

void Initializer::ReStart() {
    SceneLoader* loader = SceneLoader::Instance();
    // A second restart before the first one's title activates would queue the
    // clean-up twice; the pending load already leads to the title.
    if (loader->IsLoading() && loader->SceneLoadBeginCallback.Contains(this)) {
        engine::Log::Warning("restart: already on the way to the title");
        return;
    }
    // A restart wins over a load in progress: that scene never opens, so what
    // was to run when it opened goes with it.
    if (loader->IsLoading()) {
        engine::Log::Info("restart: the running scene load gives way to the title");
        // Cancelling precedes the Add below, so the new clean-up is not lost with the callbacks of
        // the abandoned load.
        loader->CancelLoad();
    }
    // Registered before LoadScene so that the load cannot begin without it. The key, this, is also
    // what the Contains test above looks for to recognise a pending restart.
    loader->SceneLoadBeginCallback.Add(this, [this] { CleanUp(); });
    if (!loader->LoadScene(kSCENE::Title)) {
        // A refused load must take its callback back, or the next scene to load would run CleanUp
        // and dispose the managers in the middle of play.
        loader->SceneLoadBeginCallback.Remove(this);
        return;
    }
    // Reached only when the title load was accepted; a refused one changes neither the count nor
    // the reconnect scheduler.
    ++m_RestartCount;
    engine::Log::Info("restart: back to the title");
    ReconnectScheduler::Instance()->DeConnected();
}

// Runs from the callback that ReStart registers. Steps whose manager was never created do nothing
// but are still reported, so an observer sees the same sequence of names whatever was in use.
void Initializer::CleanUp() {
    // Looked up among the live objects rather than through Instance(), so a missing sound manager
    // is simply passed over.
    if (SoundManager* sound = engine::FindObjectOfType<SoundManager>()) sound->DisposeObject();
    Step("SoundManager");
    DisposeSingleton<IAPManager>();
    // The disposal empties the purchase events; the analytics, which live on, listen again.
    if (AdjustManager::HasInstance()) AdjustManager::Instance()->SubscribeRevenue();
    Step("IAPManager");
    DisposeSingleton<BundleManager>();
    Step("BundleManager");
    DisposeSingleton<StaminaManager>();
    Step("StaminaManager");
    DisposeSingleton<DataManager>();
    Step("DataManager");
    if (const auto* cleanUp = StoryCleanUp().Get()) (*cleanUp)();
    Step("StoryManager");
    if (Pooling::HasInstance()) Pooling::Instance()->Clear();
    Step("Pooling");
    ResourcesLoad::Clear();
    Step("ResourcesLoad");
    DisposeSingleton<CanvasManager>();
    Step("CanvasManager");
    // The order manager's disposal is handed to DestroyAll as a callback, which leaves its timing
    // to that call instead of giving it a step of its own.
    if (UIInstanceManager::HasInstance())
        UIInstanceManager::Instance()->DestroyAll([] {
            if (UIOrderManager::HasInstance()) UIOrderManager::Instance()->DisposeObject();
        });
    Step("UIInstanceManager");
    DisposeSingleton<ActiveUserTracker>();
    Step("ActiveUserTracker");
    if (const auto* cleanUp = BadgeTreeCleanUp().Get()) (*cleanUp)();
    Step("RedDotManager");
    TutorialHooks::DisposeTutorial();
    Step("TutorialManager");
    LocalizedFontAsset::Dispose();
    Step("LocalizedFontAsset");
    // In other build types the console step is neither run nor reported, so their sequence ends
    // with LocalizedFontAsset.
    if (Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::DEV || Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::QA) {
        if (const auto* dispose = CheatConsoleDisposal().Get()) (*dispose)();
        Step("CheatConsole");
    }
}

