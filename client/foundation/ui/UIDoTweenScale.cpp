/*
 * Plays a scale move from TweenInfos by index: a from-move jumps to its scale and tweens to
 * OriginScale, any other tweens from the present scale to its own.
 */
#include "client/foundation/ui/UIDoTweenScale.h"

#include "engine/tween/TweenShortcuts.h"

void UIDoTweenScale::OnEnable() {
    if (IsEnableStart) TweenScale(0);
}

void UIDoTweenScale::TweenScale(int index) {
    if (!HasMove(index)) return;
    const TweenInfo& info = TweenInfos[index];
    if (info.isFrom) GetTransform()->SetLocalScale(info.scale);
    engine::DOScale(GetTransform(), info.isFrom ? OriginScale : info.scale, info.duration)->SetEase(TweenCurve)->SetDelay(Delay);
}

// An index outside the moves gives a zero vector, not the unit scale of a default move.
engine::Vector3 UIDoTweenScale::GetTweenScale(int index) const {
    return HasMove(index) ? TweenInfos[index].scale : engine::Vector3::Zero();
}

float UIDoTweenScale::GetTweenDuration(int index) const { return HasMove(index) ? TweenInfos[index].duration : 0; }
