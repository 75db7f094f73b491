/*
 * Writes the sizes the layout calls ask for. HandleAxis copies a measured content size onto one
 * axis, while UpdateRect derives one side from the other or both from the parent.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Transform.h"

namespace engine {

ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::Unregister(this); }

void ContentSizeFitter::HandleAxis(int axis) {
    if (m_Fit[axis] == kFIT_MODE::Unconstrained) return;
    Transform* t = GetTransform();
    // Axis 0 is the width and 1 the height; anything but MinSize gets here as PreferredSize.
    float size = m_Fit[axis] == kFIT_MODE::MinSize ? LayoutUtility::GetMinSize(t, axis) : LayoutUtility::GetPreferredSize(t, axis);
    t->SetSizeWithCurrentAnchors(axis, size);
}

AspectRatioFitter::~AspectRatioFitter() { LayoutRebuilder::Unregister(this); }

void AspectRatioFitter::UpdateRect() {
    if (!IsActiveAndEnabled()) return;
    Transform* t = GetTransform();
    switch (m_Mode) {
    case kASPECT_MODE::None:
        return;
    case kASPECT_MODE::WidthControlsHeight:
        t->SetSizeWithCurrentAnchors(1, t->RectWidth() / m_Ratio);
        return;
    case kASPECT_MODE::HeightControlsWidth:
        t->SetSizeWithCurrentAnchors(0, t->RectHeight() * m_Ratio);
        return;
    case kASPECT_MODE::FitInParent:
    case kASPECT_MODE::EnvelopeParent:
        break;
    }
    Transform* parent = t->Parent();
    Vector2 parentSize = parent && parent->IsRect() ? parent->RectSize() : Vector2{};
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetAnchoredPosition({0, 0});
    // Relative to the stretched anchors, so zero means the parent's size. With a 200x100 parent
    // and ratio 1, fit sets x to 100 - 200 = -100, giving 100x100; envelope sets y to 200 - 100 =
    // 100, giving 200x200.
    Vector2 sizeDelta;
    // Fit keeps the whole rectangle inside the parent; envelope covers the parent.
    if ((parentSize.y * m_Ratio < parentSize.x) ^ (m_Mode == kASPECT_MODE::FitInParent))
        sizeDelta.y = parentSize.x / m_Ratio - parentSize.y;
    else
        sizeDelta.x = parentSize.y * m_Ratio - parentSize.x;
    t->SetSizeDelta(sizeDelta);
}

} // namespace engine
