#include "client/features/gacha/GachaSceneActivation.h"

#include "engine/scene/SceneObject.h"

namespace {
engine::Ref<GachaSceneActivation>& CurrentActivation() {
    static engine::Ref<GachaSceneActivation> current;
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
    if (!scene) return false;
    if (GachaDirectionScene* director = scene->DirectionScene()) return director->IsActive();
    return scene->GetSceneObject()->ActiveInHierarchy();
}

void GachaSceneActivation::SetActiveScene(bool isActive) {
    if (GachaDirectionScene* director = DirectionScene()) director->SetActiveScene(isActive);
    else GetSceneObject()->SetActive(isActive);
    RunOnce(isActive ? OnSceneActived : OnSceneDeactived);
}

void GachaSceneActivation::Awake() { CurrentActivation() = engine::Ref<GachaSceneActivation>(this); }

void GachaSceneActivation::OnDestroy() {
    if (CurrentActivation().Get() == this) CurrentActivation() = {};
    // An unloaded scene is switched off for good: whoever waits for that hears it.
    RunOnce(OnSceneDeactived);
}
