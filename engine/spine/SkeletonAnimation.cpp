/*
 * Ties the skeleton player to the component's life cycle: Awake initialises only when data is set,
 * and Update advances one frame.
 */
#include "engine/spine/SkeletonAnimation.h"

namespace engine::spine {

Color SkeletonAnimation::GetColor() const { return Skeleton() ? Skeleton()->GetColor() : Color::White(); }

void SkeletonAnimation::SetColor(Color c) {
    if (Skeleton()) Skeleton()->SetColor(c);
}

void SkeletonAnimation::Awake() {
    if (SkeletonDataAsset()) Initialize(false);
}

void SkeletonAnimation::Update() { AdvanceFrame(); }

} // namespace engine::spine
