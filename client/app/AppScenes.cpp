#include "client/app/AppScenes.h"

#include "client/app/LetterboxManager.h"
#include "client/app/SceneLoader.h"
#include "client/foundation/core/Constants.h"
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
// Without it no build shows the cheat console.
InstalledHook<void()>& TitleSceneTools() {
    static InstalledHook<void()> hook("the title scene's developer tools");
    return hook;
}

InstalledHook<void()>& GachaCamSceneBuilder() {
    static InstalledHook<void()> hook("the gacha camera scene's content");
    return hook;
}

InstalledHook<void()>& StorySceneBuilder() {
    static InstalledHook<void()> hook("the story scene's controller");
    return hook;
}

// The story draws behind the interface on two canvases of its own, the world between them;
// every canvas scales from the basic screen size.
void BuildStory() {
    // Ten world units tall (the story's canvas scale), before the characters and cutscenes at z 0.
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera (Default)");
    cameraObject->SetTag(engine::Camera::kMAIN_CAMERA_TAG);
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    cameraObject->AddComponent<CameraResolution>();
    const std::pair<kTAG, int> canvases[] = {
        {kTAG::UICanvasStoryBackward, -20}, {kTAG::UICanvasStoryMiddle, -10}, {kTAG::UICanvas, 0}, {kTAG::PopupCanvas, 10}};
    for (const auto& [tag, order] : canvases) {
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI(EnumToString(tag));
        canvasObject->SetTag(EnumToString(tag));
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        // The backgrounds stand behind the story's world (characters, cutscenes, particles),
        // which the camera draws between them and the talk box.
        if (tag == kTAG::UICanvasStoryBackward) {
            canvas->SetRenderMode(engine::kRENDER_MODE::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::kSCALE_MODE::ScaleWithScreenSize);
        scaler->SetReferenceResolution(Constants::kSCREEN_SIZE_BASIC);
        scaler->SetMatchWidthOrHeight(1);
        canvasObject->AddComponent<engine::GraphicRaycaster>();
    }
    if (!engine::EventSystem::Current()) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    if (const auto* build = StorySceneBuilder().Get()) (*build)();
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
    // The back key goes to the canvases in the scene's order: in the lobby a popup takes it before the lobby screen.
    UIInstanceManager::Instance()->Initialization(defaultCanvas, tags);
}

void SetLobbySceneBuilder(std::function<void()> build) { LobbySceneBuilder().Set(std::move(build)); }

void SetTitleSceneTools(std::function<void()> build) { TitleSceneTools().Set(std::move(build)); }

void SetStorySceneBuilder(std::function<void()> build) { StorySceneBuilder().Set(std::move(build)); }

void SetGachaCamSceneBuilder(std::function<void()> build) { GachaCamSceneBuilder().Set(std::move(build)); }

void SceneLoadModule::LoadScene() { SceneLoader::Instance()->LoadScene(m_TargetScene); }

void RegisterAppScenes() {
    for (const auto& [scene, name] : BrackwenEnumNames(kSCENE{})) {
        const kSCENE kind = scene;
        engine::SceneManager::RegisterScene(std::string(name), static_cast<int>(scene), [kind](engine::Scene&) {
            // The gacha camera scene opens on top of another and brings no canvases.
            if (kind == kSCENE::Gacha_Cam) {
                if (const auto* build = GachaCamSceneBuilder().Get()) (*build)();
                return;
            }
            if (kind == kSCENE::Story) return BuildStory();
            BuildCommon(10);
            if (kind == kSCENE::Title) {
                engine::SceneObject::Create("TitleScene")->AddComponent<TitleScene>();
                if (const auto* build = TitleSceneTools().Get()) (*build)();
            }
            else if (kind == kSCENE::Lobby) {
                if (const auto* build = LobbySceneBuilder().Get()) (*build)();
            }
        });
    }
}
