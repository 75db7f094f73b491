/*
 * Binds two animation event names to handlers in Awake; one runs the stored callback, the other
 * hides the object.
 */
#include "client/foundation/ui/EndAnimation.h"

void EndAnimation::Awake() {
    RegisterAction(kEND_ANIMATION, [this] { OnEndAnimation(); });
    RegisterAction(kEND_ANIMATION_INACTIVE, [this] { OnEndAnimationInactive(); });
}

void EndAnimation::OnEndAnimation() {
    if (m_Callback) m_Callback();
}

void EndAnimation::OnEndAnimationInactive() {
    if (auto* o = CacheGameObject()) o->SetActive(false);
}

// An end event arriving after this finds no callback and does nothing.
void EndAnimation::DisposeObject() { m_Callback = nullptr; }
