/*
 * Implements a timeline clip that hides the battle HUD during an ultimate's cut-in and plays one
 * animation on a UI skeleton. RegisterTrackKind hands CreatePlayable to the timeline, which calls
 * it with a clip's settings to build the behaviour. During play, OnBehaviourPlay hides the HUD and
 * starts the animation, then ProcessFrame watches the remaining time and shows the HUD again. The
 * two share hasExecuted, which keeps the return to one call per play.
 */
#include "client/battle/SpineAnimationUltCutIn.h"

#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/spine/AnimationState.h"

namespace {
// Resolves a payload field to a T. The resolved object may be a T itself or, when T is a
// component, a scene object that carries one. A field that is absent or not a string gives null.
template <typename T>
engine::Ref<T> Reference(const engine::ClipCreateContext& context, const char* field) {
    const auto& payload = context.Clip.Payload;
    const auto it = payload.find(field);
    if (it == payload.end() || !it->is_string()) return nullptr;
    engine::Object* value = context.Resolve(it->get<std::string>());
    if (auto* typed = dynamic_cast<T*>(value)) return typed;
    if (auto* object = dynamic_cast<engine::SceneObject*>(value))
        if constexpr (std::is_base_of_v<engine::Component, T>) return object->GetComponent<T>();
    return nullptr;
}

std::string Text(const engine::ClipCreateContext& context, const char* field, std::string fallback) {
    const auto& payload = context.Clip.Payload;
    const auto it = payload.find(field);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : std::move(fallback);
}

void SetHud(bool isView) {
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetUIBattleHud(isView);
}
} // namespace

std::unique_ptr<engine::PlayableBehaviour> SpineAnimationUltCutIn::CreatePlayable(const engine::ClipCreateContext& context) {
    auto clip = std::make_unique<SpineAnimationUltCutIn>();
    clip->obj = Reference<engine::SceneObject>(context, "obj");
    clip->skeletonGraphic = Reference<engine::spine::SkeletonGraphic>(context, "skeletonGraphic");
    clip->effectPrefab = Reference<engine::SceneObject>(context, "effectPrefab");
    clip->HudObj = Reference<engine::SceneObject>(context, "HudObj");
    clip->animationReference = Text(context, "animationReference", "");
    clip->boneName = Text(context, "boneName", "root");
    const auto executed = context.Clip.Payload.find("hasExecuted");
    clip->hasExecuted = executed != context.Clip.Payload.end() && executed->is_boolean() && executed->get<bool>();
    // One timeline serves every caster: the clip takes the acting unit and its UI skeleton.
    if (CharacterManager::HasInstance())
        if (UnitBase* actor = CharacterManager::Instance()->UnitisActionTurn()) {
            // The acting unit replaces the payload's obj outright, while skeletonGraphic is
            // replaced only if the unit's model has a graphic. With no acting unit, both payload
            // references stand.
            clip->obj = actor->GetSceneObject();
            if (UnitSpineModel* model = actor->m_UnitSpineModel.Get())
                if (engine::spine::SkeletonGraphic* graphic = model->GetSkeletonGraphic()) clip->skeletonGraphic = graphic;
        }
    return clip;
}

void SpineAnimationUltCutIn::RegisterTrackKind() { engine::TimelineTrackKinds::Register(kTRACK_KIND, CreatePlayable); }

void SpineAnimationUltCutIn::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
    SetHud(false);
    // Cleared on each play, so a replayed clip brings the HUD back again.
    hasExecuted = false;
    engine::spine::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!graphic || animationReference.empty()) return;
    // An uninitialised graphic is set up first, because the animation state is fetched from it
    // next.
    if (!graphic->IsValid()) graphic->Initialize(false);
    if (engine::spine::AnimationState* state = graphic->AnimationState()) state->SetAnimation(0, animationReference, false);
}

void SpineAnimationUltCutIn::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, engine::Object*) {
    // In a 3 s clip, time 2.8 leaves 0.2 and returns here; time 2.95 leaves 0.05, so the HUD comes
    // back.
    if (hasExecuted || playable.GetDuration() - playable.GetTime() > kHUD_RETURN_TIME) return;
    SetHud(true);
    hasExecuted = true;
}

void SpineAnimationUltCutIn::UpdateEffectPosition() {
    engine::SceneObject* effect = effectInstance.Get();
    engine::spine::SkeletonGraphic* graphic = skeletonGraphic.Get();
    if (!effect || !trackedBone || !graphic) return;
    const engine::Vector2 bone = trackedBone->WorldPosition();
    // The offset is added after this conversion to world space, so the graphic's own scale and
    // rotation do not affect it.
    const engine::Vector3 world = graphic->GetTransform()->TransformPoint({bone.x, bone.y, 0});
    effect->GetTransform()->SetPosition(world + engine::Vector3(-3, 5, 0));
}
