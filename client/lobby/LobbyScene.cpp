/*
 * Opens the lobby in a single pass of Awake: canvases and the pool's parent, then requests and
 * badge checks, then the clean-up hook for the next scene load, and last the screens and pooled
 * icons. Step reports a stage after its call has returned, so an observer sees the finished stages
 * in order.
 */
#include "client/lobby/LobbyScene.h"

#include "client/app/ActiveUserTracker.h"
#include "client/app/AppScenes.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/app/SceneLoader.h"
#include "client/data/player/StaminaManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/features/inventory/Inventory.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/lobby/LobbyUI.h"
#include "client/ui/common/RewardItem.h"

namespace {
// Reward icons kept ready for the lobby's reward lists.
constexpr int kREWARD_ITEM_POOL_COUNT = 5;
} // namespace

void LobbyScene::Awake() {
    InitializeSceneScreens({kTAG::PopupCanvas, kTAG::UICanvas}, kTAG::PopupCanvas);
    Step("UIInstanceManager.Initialization");
    Pooling::Instance()->SetDefaultParent(kTAG::UICanvas);
    Step("Pooling.SetDefaultParent");
    StaminaManager::Instance()->ReqAutoCharge();
    Step("StaminaManager.ReqAutoCharge");
    ActiveUserTracker::Instance()->CheckActiveTime();
    Step("ActiveUserTracker.CheckActiveTime");
    RedDotManager* redDots = RedDotManager::Instance();
    // The flags are or-ed into one mask, so a single call covers all three local badges.
    redDots->LocalRedDot(RedDotManager::GuidingStory | RedDotManager::Exploration | RedDotManager::Roulette);
    Step("RedDotManager.LocalRedDot");
    redDots->ServerRedDot();
    Step("RedDotManager.ServerRedDot");
    FlashShopObserver::Instance()->WakeUp();
    Step("FlashShopObserver.WakeUp");
    // Leaving the lobby: its screens stay on display under the loading screen until the gauge is full.
    SceneLoader::Instance()->SceneLoadBeginCallback.Add(this, [] {
        // The callback captures nothing and works through singletons and statics, so it does not
        // touch this object when it runs. Queue and shop observer are stopped before the screens
        // are destroyed.
        LobbyEventQueue::Instance()->Dispose();
        FlashShopObserver::Instance()->Sleep();
        UIInstanceManager::Instance()->DestroyAll();
        UserLobbyData::SetOrigin(nullptr);
        UserLobbyData::SetEditing(nullptr);
    });
    Step("SceneLoader.SceneLoadBeginCallback");
    PrefabCreator::CreateBundleSUI<LobbyUI>();
    Step("LobbyUI");
    PrefabCreator::CreateBundleSUI<Inventory>();
    Step("Inventory");
    PrefabCreator::CreatePoolBundle<RewardItem>(kREWARD_ITEM_POOL_COUNT);
    Step("Pooling.RewardItem");
}
