#include "client/story/StoryScene.h"

#include "client/app/SceneLoader.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"

using Brackwen::StoryMode::StoryModeButtons;

void StoryScene::Awake() {
    const std::vector<kTAG> tags = {kTAG::UICanvas, kTAG::UICanvasStoryBackward, kTAG::UICanvasStoryMiddle, kTAG::PopupCanvas};
    CanvasManager::Instance()->Initilaization(tags);
    UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, {kTAG::PopupCanvas, kTAG::UICanvasStoryBackward});
    UIOrderManager::Instance()->Initilaization(tags);
    Pooling::Instance()->SetDefaultParent(kTAG::UICanvas);

    StoryManager::Instance()->SetStoryScene(this);
    engine::Ref<StoryScene> self(this);
    PrefabCreator::CreateBundleSUI<StoryModeButtons>([self](StoryModeButtons* buttons) {
        buttons->AddOnAuto(self.Get(), [self](bool isOn) {
            if (StoryScene* scene = self.Get()) scene->SetAutoMode(isOn);
        });
        buttons->AddOnSkip(self.Get(), [self] {
            if (StoryScene* scene = self.Get()) scene->Skip();
        });
    });

    SceneLoader* loader = SceneLoader::Instance();
    loader->OnSceneFadeOutEnd.Add([self] {
        if (StoryScene* scene = self.Get()) scene->m_IsSceneLoadedCompletely = true;
    });
    // Leaving the story: its screens go before the next scene comes in.
    loader->SceneLoadBeginCallback.Add([] {
        UIInstanceManager::Instance()->DestroyAll();
        if (StoryManager::HasInstance()) StoryManager::Instance()->SetStoryScene(nullptr);
    });
}

void StoryScene::OnDestroy() {
    if (StoryManager::HasInstance() && StoryManager::Instance()->GetStoryScene() == this) StoryManager::Instance()->SetStoryScene(nullptr);
}

void StoryScene::OnTouchScreen() {
    if (m_IsEnabledView) SetViewMode(false);
}

void StoryScene::SetViewMode(bool isEnable) {
    m_IsEnabledView = isEnable;
    if (isEnable) UIInstanceManager::Instance()->Hide<StoryModeButtons>();
    else UIInstanceManager::Instance()->Show<StoryModeButtons>();
}

void StoryScene::SetAutoMode(bool isEnable) { m_IsEnabledAuto = isEnable; }

void StoryScene::Skip() { StoryManager::Instance()->OnStoryEndCallback(true); }
