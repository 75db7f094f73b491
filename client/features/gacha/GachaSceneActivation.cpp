#include "client/features/gacha/GachaSceneActivation.h"

#include "client/features/gacha/Gacha.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/scene/SceneObject.h"

namespace {
engine::Ref<GachaSceneActivation>& CurrentActivation() {
    static engine::Ref<GachaSceneActivation> current;
    return current;
}
engine::Ref<GachaDirectionScene>& CurrentDirection() {
    static engine::Ref<GachaDirectionScene> current;
    return current;
}
void RunOnce(engine::Event<>& list) {
    // Handlers added while the list runs belong to the next run.
    engine::Event<> running = std::move(list);
    list.Clear();
    running.Invoke();
}
} // namespace

GachaSceneActivation* GachaSceneActivation::Instance() { return CurrentActivation().Get(); }

bool GachaSceneActivation::IsActiveScene() {
    GachaSceneActivation* scene = Instance();
    return scene && scene->GetSceneObject()->ActiveInHierarchy();
}

void GachaSceneActivation::SetActiveScene(bool isActive) {
    GetSceneObject()->SetActive(isActive);
    RunOnce(isActive ? OnSceneActived : OnSceneDeactived);
}

void GachaSceneActivation::Awake() { CurrentActivation() = engine::Ref<GachaSceneActivation>(this); }

void GachaSceneActivation::OnDestroy() {
    if (CurrentActivation().Get() == this) CurrentActivation() = {};
    // An unloaded scene is switched off for good: whoever waits for that hears it.
    RunOnce(OnSceneDeactived);
}

GachaDirectionScene* GachaDirectionScene::Instance() { return CurrentDirection().Get(); }

void GachaDirectionScene::Awake() { CurrentDirection() = engine::Ref<GachaDirectionScene>(this); }

void GachaDirectionScene::OnDestroy() {
    if (CurrentDirection().Get() == this) CurrentDirection() = {};
}

void GachaDirectionScene::UpdateResult(const std::vector<ViewRewardItem>& rewards) {
    m_Rewards = rewards;
    ++m_PlayCount;
    engine::RoutineRunner::Start(EndPresentation());
}

engine::Routine GachaDirectionScene::EndPresentation() {
    engine::Ref<GachaDirectionScene> self(this);
    co_await engine::NextFrame();
    if (!self.Get()) co_return;
    if (GachaSceneActivation* scene = GachaSceneActivation::Instance()) scene->SetActiveScene(false);
    if (Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>()) {
        gacha->Show();
        gacha->Notify(Gacha::kNOTIFY::ShowGachaResult);
    }
}

void BuildGachaCamScene() {
    engine::SceneObject* root = engine::SceneObject::Create("GachaCam");
    root->AddComponent<GachaSceneActivation>();
    root->AddComponent<GachaDirectionScene>();
}
