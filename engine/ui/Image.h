#pragma once
#include <algorithm>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class Sprite;

enum class kIMAGE_TYPE { Simple, Sliced, Tiled, Filled };
enum class kFILL_METHOD { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in a rectangle. A null sprite draws the plain colour.
class Image : public MaskableGraphic, public ILayoutElement {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (a button's sprite swap uses it).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return m_OverrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    // The sprite that shows: the override when set, else the sprite.
    const std::shared_ptr<Sprite>& ActiveSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }

    kIMAGE_TYPE Type() const { return m_Type; }
    void SetType(kIMAGE_TYPE t) { m_Type = t; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool v) { m_PreserveAspect = v; }
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool v) { m_FillCenter = v; }
    kFILL_METHOD FillMethod() const { return m_FillMethod; }
    void SetFillMethod(kFILL_METHOD m) { m_FillMethod = m; }
    // Clamped to [0, 1].
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool v) { m_FillClockwise = v; }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { m_FillOrigin = o; }
    float PixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { m_PixelsPerUnitMultiplier = std::max(0.01f, m); }
    float AlphaHitTestMinimumThreshold() const { return m_AlphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float v) { m_AlphaHitThreshold = v; }

    // The sprite's pixel size (zero without a sprite).
    Vector2 NativeSize() const;
    // Sizes the rectangle to the sprite; does nothing without one.
    void SetNativeSize() override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return NativeSize().x; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return NativeSize().y; }
    float FlexibleHeight() const override { return -1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<Sprite> m_OverrideSprite;
    kIMAGE_TYPE m_Type = kIMAGE_TYPE::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    kFILL_METHOD m_FillMethod = kFILL_METHOD::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1;
    float m_AlphaHitThreshold = 0;
};

} // namespace engine
