#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"

// Makes a picture cover its frame keeping its aspect, through the aspect-ratio
// fitter beside it: it overflows the frame in one direction.
class PrettySizeMaker : public SBehaviour {
public:
    enum class kREF_RECT { ImageComponent = 0, Vector2Value = 1 };
    enum class kSTRETH_DRIECTION { None = 0, Width = 1, Height = 2 };

    bool IsAuto = true;
    engine::Ref<engine::AspectRatioFitter> m_RatioFitter;
    engine::Ref<engine::Transform> m_RectTransform;
    kREF_RECT m_ReferenceRect = kREF_RECT::ImageComponent;
    engine::Ref<engine::Image> m_ReferenceImage;
    engine::Vector2 m_ReferenceSize;

    // Finds the rectangle, the fitter and the reference on its object.
    void Reset();
    engine::AspectRatioFitter* RatioFitter() const { return m_RatioFitter.Get(); }
    // Leaves everything as it was when the picture has no aspect (no sprite, a zero side).
    void MakePrettySize();
    // Width over height; 0 when there is none.
    float GetSpriteRatio() const;
    // Width when the frame is narrower than the picture, Height when wider, None when
    // equal (or without a frame height).
    kSTRETH_DRIECTION GetStrethDirection() const;

protected:
    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
