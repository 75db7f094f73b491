#include "client/app/AppScenes.h"

#include "client/app/ActiveUserTracker.h"
#include "client/app/LetterboxManager.h"
#include "client/app/SceneLoader.h"
#include "client/data/player/StaminaManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/shop/FlashShopObserver.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/lobby/LobbyEventQueue.h"
#include "client/lobby/LobbyUI.h"
#include "client/lobby/RedDotManager.h"
#include "client/ui/common/RewardItem.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace {
// Reward icons kept ready for the lobby's reward lists.
constexpr int kREWARD_ITEM_POOL_COUNT = 5;

void BuildCommon(int popupOrder) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraResolution>();
    for (kTAG tag : {kTAG::UICanvas, kTAG::PopupCanvas}) {
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI(EnumToString(tag));
        canvasObject->SetTag(EnumToString(tag));
        canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(tag == kTAG::PopupCanvas ? popupOrder : 0);
        canvasObject->AddComponent<engine::GraphicRaycaster>();
    }
    if (!engine::EventSystem::Current()) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}
} // namespace

void InitializeSceneScreens(std::vector<kTAG> tags, kTAG defaultCanvas) {
    CanvasManager::Instance()->Initilaization(tags);
    UIOrderManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(defaultCanvas, {kTAG::UICanvas, kTAG::PopupCanvas});
}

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
    redDots->LocalRedDot(RedDotManager::GuidingStory | RedDotManager::Exploration | RedDotManager::Roulette);
    Step("RedDotManager.LocalRedDot");
    redDots->ServerRedDot();
    Step("RedDotManager.ServerRedDot");
    FlashShopObserver::Instance()->WakeUp();
    Step("FlashShopObserver.WakeUp");
    // Leaving the lobby: its screens stay on display under the loading screen until the gauge is full.
    SceneLoader::Instance()->SceneLoadBeginCallback.Add(this, [] {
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

void SceneLoadModule::LoadScene() { SceneLoader::Instance()->LoadScene(m_TargetScene); }

void RegisterAppScenes() {
    for (const auto& [scene, name] : BrackwenEnumNames(kSCENE{})) {
        const kSCENE kind = scene;
        engine::SceneManager::RegisterScene(std::string(name), static_cast<int>(scene), [kind](engine::Scene&) {
            // The gacha camera scene opens on top of another and brings no canvases.
            if (kind == kSCENE::Gacha_Cam) return;
            BuildCommon(10);
            if (kind == kSCENE::Title) engine::SceneObject::Create("TitleScene")->AddComponent<TitleScene>();
            else if (kind == kSCENE::Lobby) engine::SceneObject::Create("LobbyScene")->AddComponent<LobbyScene>();
        });
    }
}
