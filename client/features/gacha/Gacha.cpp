#include "client/features/gacha/Gacha.h"

#include "client/foundation/ui/ScreenTemplate.h"

namespace {
engine::Ref<GachaSceneActivation>& Current() {
    static engine::Ref<GachaSceneActivation> current;
    return current;
}
} // namespace

void Gacha::RegisterTemplate() { RegisterScreenTemplate<Gacha>(); }

bool GachaSceneActivation::IsActiveScene() {
    GachaSceneActivation* scene = Current().Get();
    return scene && scene->GetSceneObject()->ActiveInHierarchy();
}

void GachaSceneActivation::Awake() { Current() = engine::Ref<GachaSceneActivation>(this); }

void GachaSceneActivation::OnDestroy() {
    if (Current().Get() == this) Current() = {};
}
