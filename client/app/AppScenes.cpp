#include "client/app/AppScenes.h"

#include "client/app/LetterboxManager.h"
#include "client/app/SceneLoader.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace {
// Without it the lobby scene holds only its camera and canvases.
InstalledHook<void()>& LobbySceneBuilder() {
    static InstalledHook<void()> hook("the lobby scene's controller");
    return hook;
}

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

void SetLobbySceneBuilder(std::function<void()> build) { LobbySceneBuilder().Set(std::move(build)); }

void SceneLoadModule::LoadScene() { SceneLoader::Instance()->LoadScene(m_TargetScene); }

void RegisterAppScenes() {
    for (const auto& [scene, name] : BrackwenEnumNames(kSCENE{})) {
        const kSCENE kind = scene;
        engine::SceneManager::RegisterScene(std::string(name), static_cast<int>(scene), [kind](engine::Scene&) {
            // The gacha camera scene opens on top of another and brings no canvases.
            if (kind == kSCENE::Gacha_Cam) return;
            BuildCommon(10);
            if (kind == kSCENE::Title) engine::SceneObject::Create("TitleScene")->AddComponent<TitleScene>();
            else if (kind == kSCENE::Lobby) {
                if (const auto* build = LobbySceneBuilder().Get()) (*build)();
            }
        });
    }
}
