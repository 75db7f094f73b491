/*
 * Sets up the story scene on waking and routes input to its director. Awake prepares the canvases,
 * registers the scene and director with the story manager, requests the buttons and hands over the
 * loaded steps; the first step waits until the loading fade-out ends. From then on a press outside
 * the interface advances the story or leaves view mode. Both the end of the steps and the skip
 * button finish through the manager's OnStoryEndCallback.
 */
#include "client/story/StoryScene.h"

#include "client/app/SceneLoader.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/story/Log.h"
#include "client/story/Script.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

using Brackwen::StoryMode::StoryModeButtons;

void StoryScene::Awake() {
    const std::vector<kTAG> tags = {kTAG::UICanvas, kTAG::UICanvasStoryBackward, kTAG::UICanvasStoryMiddle, kTAG::PopupCanvas};
    CanvasManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, {kTAG::PopupCanvas, kTAG::UICanvasStoryBackward});
    UIOrderManager::Instance()->Initilaization(tags);
    Pooling::Instance()->SetDefaultParent(kTAG::UICanvas);

    m_StoryDirector = CacheGameObject()->AddComponent<StoryDirector>();
    StoryManager* story = StoryManager::Instance();
    // Registered before the director is initialised and started, so whatever that creates can
    // already reach both through the manager.
    story->SetStoryScene(this, m_StoryDirector.Get());
    m_IsSceneLoadedCompletely = false;

    // The button and loader callbacks may outlive the scene, so they hold this Ref and check it
    // instead of capturing the raw pointer.
    engine::Ref<StoryScene> self(this);
    PrefabCreator::CreateBundleSUI<StoryModeButtons>([self](StoryModeButtons* buttons) {
        buttons->AddOnLog(self.Get(), [self] {
            if (StoryScene* scene = self.Get()) scene->ShowLog();
        });
        buttons->AddOnSkip(self.Get(), [self] {
            if (StoryScene* scene = self.Get()) scene->Skip();
        });
        buttons->AddOnView(self.Get(), [self] {
            if (StoryScene* scene = self.Get()) scene->SetViewMode(true);
        });
        buttons->AddOnAuto(self.Get(), [self](bool isOn) {
            if (StoryScene* scene = self.Get()) scene->SetAutoMode(isOn);
        });
    });

    StoryDirector* director = m_StoryDirector.Get();
    director->Initialize();
    // The steps are read from the manager here, so the story has to be loaded before this scene
    // wakes.
    director->StartDirection(story->CurrentStoryDatas, [] {
        if (StoryManager::HasInstance()) StoryManager::Instance()->OnStoryEndCallback(true);
    });

    SceneLoader* loader = SceneLoader::Instance();
    loader->OnSceneFadeOutEnd.Add([self] {
        if (StoryScene* scene = self.Get()) scene->OnSceneLoadedCompletely();
    });
    // Leaving the story: its screens go before the next scene comes in.
    loader->SceneLoadBeginCallback.Add([] {
        UIInstanceManager::Instance()->DestroyAll();
        if (StoryManager::HasInstance()) StoryManager::Instance()->SetStoryScene(nullptr, nullptr);
    });
}

void StoryScene::OnSceneLoadedCompletely() {
    m_IsSceneLoadedCompletely = true;
    if (StoryDirector* director = m_StoryDirector.Get()) director->ShowNextDirection();
}

void StoryScene::LateUpdate() {
    if (!m_IsSceneLoadedCompletely || !engine::Input::GetMouseButtonDown(0)) return;
    CanvasManager* canvases = CanvasManager::Instance();
    const engine::GraphicRaycaster* ui = canvases->GetGraphicRaycaster(kTAG::UICanvas);
    const engine::GraphicRaycaster* popup = canvases->GetGraphicRaycaster(kTAG::PopupCanvas);
    // Hits on the two story canvases do not stop the press, so a tap on the talk box still
    // advances the story.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(engine::Input::MousePosition())) {
        const engine::GraphicRaycaster* module = hit.Module.Get();
        // The null check matters: a hit without a module would otherwise equal a canvas that has
        // no raycaster and swallow the tap.
        if (module && (module == ui || module == popup)) return;
    }
    OnTouchScreen();
}

void StoryScene::OnDestroy() {
    // A following story scene may have registered already; the comparison keeps this one from
    // clearing that registration.
    if (StoryManager::HasInstance() && StoryManager::Instance()->GetStoryScene() == this) StoryManager::Instance()->SetStoryScene(nullptr, nullptr);
}

void StoryScene::OnTouchScreen() {
    if (m_IsEnabledView) {
        SetViewMode(false);
        return;
    }
    if (StoryDirector* director = m_StoryDirector.Get()) director->ShowNextDirection();
}

void StoryScene::SetViewMode(bool isEnable) {
    m_IsEnabledView = isEnable;
    UIInstanceManager* screens = UIInstanceManager::Instance();
    StoryDirector* director = m_StoryDirector.Get();
    // Showing the buttons again also runs their Show, which restores the automatic-mode animation
    // from this scene's flag.
    if (isEnable) screens->Hide<StoryModeButtons>();
    else screens->Show<StoryModeButtons>();
    if (!director) return;
    for (SUI* screen : director->GetAllViewModeUI()) {
        if (isEnable) screen->Hide();
        else screen->Show();
    }
}

void StoryScene::SetAutoMode(bool isEnable) { m_IsEnabledAuto = isEnable; }

void StoryScene::ShowLog() {
    if (StoryDirector* director = m_StoryDirector.Get())
        if (Brackwen::StoryMode::Log* log = director->m_Log.Get()) log->Open();
}

void StoryScene::Skip() { StoryManager::Instance()->OnStoryEndCallback(true); }
