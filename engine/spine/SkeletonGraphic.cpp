/*
 * Poses the skeleton through the shared player and hands the result to the canvas graphic as a
 * size, a pivot or a dirty mark.
 */
#include "engine/spine/SkeletonGraphic.h"

#include "engine/scene/Transform.h"

namespace engine::spine {

bool SkeletonGraphic::MatchRectTransformWithBounds() {
    if (!IsValid()) return false;
    ApplyPose();
    Rect bounds = MeshBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return false;
    Transform* rect = GetTransform();
    rect->SetSizeWithCurrentAnchors(0, bounds.width);
    rect->SetSizeWithCurrentAnchors(1, bounds.height);
    // The pivot is a fraction of the box: x -50 with width 200 gives 0.25.
    rect->SetPivot({-bounds.x / bounds.width, -bounds.y / bounds.height});
    return true;
}

void SkeletonGraphic::Rebuild() {
    ApplyPose();
    SetAllDirty();
}

void SkeletonGraphic::Awake() {
    MaskableGraphic::Awake();
    if (SkeletonDataAsset()) Initialize(false);
}

void SkeletonGraphic::Update() { AdvanceFrame(); }

} // namespace engine::spine
