/*
 * Runs two kinds of guiding-skill cut-in. The timeline one starts the guide's track, then places
 * and fills its pictures, and destroys its own object when the director reports that it stopped.
 * The animator one is reusable: enabling its object starts a routine that waits out the current
 * state, switches the object off and calls the stored callback once.
 */
#include "client/battle/UIGuidingSkillCutIn.h"

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/ui/common/TimeLineHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Presentation.h"
#include "engine/scene/SceneObject.h"

// ---- Timeline cut-in --------------------------------------------------------------

void UIGuidingSkillCutInTimeline::SetChargingImage(const GuideData& guideData) {
    const CharacterCutsceneData* row = TableManager::Instance()->GetCharacterCutsceneDataByType(guideData.Index);
    // A missing row is not fatal: the director gets an empty group name, the first picture keeps
    // its placement, and both pictures still get the guide's sprite.
    if (!row) engine::Log::Warning("[UIGuidingSkillCutInTimeline] no cutscene row for guide " + std::to_string(guideData.Index));
    TimeLineHelper::SetPlayableDirector(CutInTimeline.Get(), row ? row->TimeLineGroup : std::string(), false);
    // Watched once it plays, so that the rewind of a replay does not count as its end.
    WatchTimeline();
    if (engine::Image* image = m_ChargingImage1.Get(); image && row) {
        engine::Transform* rect = image->GetTransform();
        engine::Vector3 position = rect->LocalPosition();
        engine::Vector3 scale = rect->LocalScale();
        float* positions[] = {&position.x, &position.y, &position.z};
        float* scales[] = {&scale.x, &scale.y, &scale.z};
        for (size_t i = 0; i < 3; ++i) {
            // The row may list fewer than three values, and an axis without one keeps what the
            // transform already has. Two scale entries, for example, change x and y and leave z.
            if (i < row->Positon.size()) *positions[i] = row->Positon[i].Positon;
            if (i < row->Scale.size()) *scales[i] = row->Scale[i].Scale;
        }
        rect->SetLocalPosition(position);
        rect->SetLocalScale(scale);
    }
    for (const auto& image : {m_ChargingImage1, m_ChargingImage2})
        if (image) {
            ResourcesLoad::UpdateGuidingSkillUIImage(image.Get(), guideData.Bundle);
            // Has to follow the sprite change, because the native size is taken from the sprite
            // the image holds.
            image->SetNativeSize();
        }
}

void UIGuidingSkillCutInTimeline::WatchTimeline() {
    engine::PlayableDirector* director = CutInTimeline.Get();
    // Subscribes once per director, so a second SetChargingImage on the same one does not add a
    // second handler.
    if (!director || m_Watched == director) return;
    m_Watched = director;
    engine::Ref<UIGuidingSkillCutInTimeline> self = this;
    director->Stopped().Add(this, [self](engine::PlayableDirector&) {
        if (UIGuidingSkillCutInTimeline* cutIn = self.Get()) engine::Object::Destroy(cutIn->GetSceneObject());
    });
}

void UIGuidingSkillCutInTimeline::OnDestroy() {
    // The handler was added with this object as its key, so the same key removes it from the
    // director that was actually watched.
    if (engine::PlayableDirector* director = m_Watched.Get()) director->Stopped().Remove(this);
}

// ---- Animator cut-in --------------------------------------------------------------

void UIGuidingSkillCutIn::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void UIGuidingSkillCutIn::OnEnable() { StartRoutine(PlayRoutine()); }

void UIGuidingSkillCutIn::SetChargingImage(const GuideData& guideData) {
    if (engine::Image* image = m_ChargingImage.Get()) ResourcesLoad::UpdateGuidingSkillUIImage(image, guideData.Bundle);
}

void UIGuidingSkillCutIn::PlayWithCallback(std::function<void()> onComplete) {
    // Stored before the object is activated, because activation runs OnEnable, which starts the
    // routine that consumes it.
    onAnimationEndCallback = std::move(onComplete);
    GetSceneObject()->SetActive(true);
}

engine::Routine UIGuidingSkillCutIn::PlayRoutine() {
    // Gives the animator a frame to enter its state before the length is read.
    co_await engine::NextFrame();
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).Length : 0;
    // A state of 1.2 seconds waits 1.7. A missing animator counts as length 0, which is below 0.05
    // and waits 0.6 instead.
    co_await engine::Presentation::Wait(length < kSHORT_STATE ? kSHORT_STATE_WAIT : length + kSTATE_TAIL);
    GetSceneObject()->SetActive(false);
    // Moved out and cleared before the call, so a callback that calls PlayWithCallback again
    // stores its successor without having it wiped here. The object is already off by then, so
    // that call enables it anew.
    std::function<void()> callback = std::move(onAnimationEndCallback);
    onAnimationEndCallback = nullptr;
    if (callback) callback();
}
