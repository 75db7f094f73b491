/*
 * Holds sizes, a priority and an ignore flag that layout code reads through two interfaces.
 * Setters store their value and mark the transform for rebuild, even when the value is the same;
 * enabling and disabling mark it too.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Overrides the sizes a parent group reads for this object, or leaves it out.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return m_Ignore; }
    void SetIgnoreLayout(bool v) { m_Ignore = v; SetDirty(); }
    float MinWidth() const override { return m_Min[0]; }
    void SetMinWidth(float v) { m_Min[0] = v; SetDirty(); }
    float MinHeight() const override { return m_Min[1]; }
    void SetMinHeight(float v) { m_Min[1] = v; SetDirty(); }
    float PreferredWidth() const override { return m_Preferred[0]; }
    void SetPreferredWidth(float v) { m_Preferred[0] = v; SetDirty(); }
    float PreferredHeight() const override { return m_Preferred[1]; }
    void SetPreferredHeight(float v) { m_Preferred[1] = v; SetDirty(); }
    float FlexibleWidth() const override { return m_Flexible[0]; }
    void SetFlexibleWidth(float v) { m_Flexible[0] = v; SetDirty(); }
    float FlexibleHeight() const override { return m_Flexible[1]; }
    void SetFlexibleHeight(float v) { m_Flexible[1] = v; SetDirty(); }
    int LayoutPriority() const override { return m_Priority; }
    void SetLayoutPriority(int p) { m_Priority = p; SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    // The one way this class asks for a new layout. A setter that skipped it would leave the old
    // arrangement standing until something else marked it.
    void SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }

private:
    bool m_Ignore = false;
    // In these three arrays index 0 is the width and 1 the height.
    float m_Min[2] = {-1, -1};
    float m_Preferred[2] = {-1, -1};
    float m_Flexible[2] = {-1, -1};
    int m_Priority = 1;
};

} // namespace engine
