#pragma once
#include "client/foundation/ui/SUI.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

// A start screen of the gacha whose background covers the screen with room
// to drift; its skip button and the end of its clip close it.
class GachaStart : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaStart")
    static constexpr const char* kANIMATION_END = "OnAnimationEnd";

    static void RegisterTemplate();
    // The uniform scale that lets a background of `background` size cover `self`
    // while it drifts by up to `maxMovement` on each axis.
    static float CoverScale(engine::Vector2 background, engine::Vector2 self, engine::Vector2 maxMovement);

    void Initialization() override;
    void OnTouchSkip();
    void OnAnimationEnd() { OnTouchSkip(); }

    engine::Ref<engine::Transform> m_BackgroundTransform;
    engine::Ref<engine::Transform> m_SelfRectTransform;
    engine::Vector2 m_BackgroundMaxMovement;
};
