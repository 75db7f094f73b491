#pragma once
#include "client/foundation/core/SBehaviour.h"

// Keeps a rectangle within the reference aspect of 1560 by 720, once, when it is created.
class Frame : public SBehaviour {
public:
    static constexpr float kREFERENCE_WIDTH = 1560;
    static constexpr float kREFERENCE_HEIGHT = 720;

    engine::Ref<engine::Transform> m_RectTransform;

    // Trims the part of the screen beyond the reference aspect from the rectangle's size.
    virtual void UpdateFrame();
    // Takes the parent rectangle's size, trimmed again when that changed it.
    virtual void UpdateAnchors();
    void DisposeObject() override;

    // The width and height beyond the reference aspect, in layout units.
    static engine::Vector2 Excess(float screenWidth, float screenHeight);

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
