/*
 * Starts a test playback: it spawns a copy of the template, reads the timeline text, points the
 * two named tracks at that copy and plays the result.
 */
#include "client/battle/UnitAinmation.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

void UnitAinmation::TimeStart() {
    if (objPrefab) {
        obj = engine::Instantiate(*objPrefab);
        obj->GetTransform()->SetPosition({0, 0, 0});
        obj->GetTransform()->SetRotation(engine::Quaternion::Identity());
        if (auto* sprite = obj->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetSortingOrder(kSORTING_ORDER);
    }
    // Dropping the old timeline first means a failed load stops at the director check below and
    // cannot replay the earlier one.
    timelineAsset.reset();
    if (engine::Resources::HasText(timelinePath)) {
        std::string error;
        if (std::optional<std::string> text = engine::Resources::LoadText(timelinePath))
            timelineAsset = engine::TimelineAsset::FromJson(*text, timelinePath, error);
        if (!timelineAsset) engine::Log::Error("the test timeline " + timelinePath + " is unreadable: " + error);
    }
    engine::PlayableDirector* director = playableDirector.Get();
    if (!director || !timelineAsset) return;
    director->SetPlayableAsset(timelineAsset);
    // Matching goes by stream name alone, so outputs with other names get no binding here.
    for (const engine::PlayableBinding& output : timelineAsset->Outputs())
        if (output.StreamName == kANIMATION_TRACK || output.StreamName == kULTIMATE_TRACK)
            director->SetGenericBinding(output.SourceObject, obj.Get());
    director->SetPlayableAsset(timelineAsset);
    director->Play();
}
