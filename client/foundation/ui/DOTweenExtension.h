#pragma once
#include "engine/tween/Tween.h"

class DOTweenExtension {
public:
    // Sets the mirror of the ease: ease-in forms become ease-out and the other
    // way round; in-out forms and every other ease are set unchanged.
    static engine::TweenPtr SetEaseInverse(const engine::TweenPtr& tween, engine::kEASE ease);
    static engine::kEASE InverseEase(engine::kEASE ease);
};
