/*
 * Declares two layout components that resize their own rectangle when layout calls
 * SetLayoutHorizontal and SetLayoutVertical. Being enabled registers them with LayoutRebuilder and
 * being disabled takes them out again. The setters resize nothing themselves: they store the new
 * value, then ask for a rebuild.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

enum class kFIT_MODE { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    ~ContentSizeFitter() override;
    kFIT_MODE HorizontalFit() const { return m_Fit[0]; }
    void SetHorizontalFit(kFIT_MODE m) { m_Fit[0] = m; LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }
    kFIT_MODE VerticalFit() const { return m_Fit[1]; }
    void SetVerticalFit(kFIT_MODE m) { m_Fit[1] = m; LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }

    void SetLayoutHorizontal() override { HandleAxis(0); }
    void SetLayoutVertical() override { HandleAxis(1); }

protected:
    void OnEnable() override { LayoutRebuilder::Register(this); }
    void OnDisable() override { LayoutRebuilder::Unregister(this); }

private:
    void HandleAxis(int axis);
    // Indexed by axis, horizontal first, matching the 0 and 1 passed to HandleAxis.
    kFIT_MODE m_Fit[2] = {kFIT_MODE::Unconstrained, kFIT_MODE::Unconstrained};
};

enum class kASPECT_MODE { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Keeps its rectangle at an aspect ratio (width / height).
class AspectRatioFitter : public Behaviour, public ILayoutSelfController {
public:
    ~AspectRatioFitter() override;
    kASPECT_MODE AspectMode() const { return m_Mode; }
    void SetAspectMode(kASPECT_MODE m) { m_Mode = m; LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }
    float AspectRatio() const { return m_Ratio; }
    void SetAspectRatio(float r) {
        // UpdateRect divides by the ratio, so the floor keeps it above zero. Zero, negative and
        // NaN inputs fail the comparison and become 0.001.
        m_Ratio = r > 0.001f ? r : 0.001f;
        LayoutRebuilder::MarkLayoutForRebuild(GetTransform());
    }

    // The vertical call does the work for both axes, even in HeightControlsWidth, which changes
    // the width.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { UpdateRect(); }
    void UpdateRect();

protected:
    void OnEnable() override { LayoutRebuilder::Register(this); }
    void OnDisable() override { LayoutRebuilder::Unregister(this); }

private:
    kASPECT_MODE m_Mode = kASPECT_MODE::None;
    float m_Ratio = 1;
};

} // namespace engine
