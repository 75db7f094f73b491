#include "client/foundation/ui/UIDoTweenAlpha.h"

#include "engine/tween/TweenShortcuts.h"

void UIDoTweenAlpha::OnEnable() {
    if (IsEnableStart) TweenAlpha(true);
}

void UIDoTweenAlpha::OnDisable() {
    if (tweener) tweener->Kill(false);
}

void UIDoTweenAlpha::TweenAlpha(bool isActive) {
    if (!isCache) {
        imageText = GetComponent<engine::Image>();
        isCache = true;
    }
    engine::Image* image = imageText.Get();
    if (!image) return;
    // A new fade replaces the one still running, which would otherwise fight it (or, endless, outlive it).
    if (tweener) tweener->Kill(false);
    tweener = engine::DOFade(image, isActive ? ToValue : FromValue, EnableDuration)
                  ->SetEase(tweenCurve)
                  ->SetDelay(Delay)
                  ->SetLoops(GetLoopCount(), GetLoopType());
}
