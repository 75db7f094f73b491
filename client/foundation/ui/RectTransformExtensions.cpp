/*
 * Resets a transform's local pose, or places a rectangle by offsets and one of the anchor presets.
 * The two helpers are independent and keep no state.
 */
#include "client/foundation/ui/RectTransformExtensions.h"

// Anchors, pivot and size are not touched.
void RectTransformExtensions::Reset(engine::Transform& rectTransform) {
    rectTransform.SetLocalPosition({0, 0, 0});
    rectTransform.SetLocalScale({1, 1, 1});
    rectTransform.SetLocalRotation(engine::Quaternion::Identity());
}

void RectTransformExtensions::SetAnchor(engine::Transform& source, AnchorPresets allign, float offsetX, float offsetY) {
    source.SetAnchoredPosition({offsetX, offsetY});
    // Anchors are fractions of the parent, x to the right and y upwards, so {0, 1} is its top left
    // corner. Equal min and max pin the rectangle to one point.
    auto set = [&](engine::Vector2 min, engine::Vector2 max) {
        source.SetAnchorMin(min);
        source.SetAnchorMax(max);
    };
    switch (allign) {
    case AnchorPresets::TopLeft: set({0, 1}, {0, 1}); break;
    case AnchorPresets::TopCenter: set({0.5f, 1}, {0.5f, 1}); break;
    case AnchorPresets::TopRight: set({1, 1}, {1, 1}); break;
    case AnchorPresets::MiddleLeft: set({0, 0.5f}, {0, 0.5f}); break;
    case AnchorPresets::MiddleCenter: set({0.5f, 0.5f}, {0.5f, 0.5f}); break;
    case AnchorPresets::MiddleRight: set({1, 0.5f}, {1, 0.5f}); break;
    case AnchorPresets::BottomLeft: set({0, 0}, {0, 0}); break;
    case AnchorPresets::BottonCenter: set({0.5f, 0}, {0.5f, 0}); break;
    case AnchorPresets::BottomRight: set({1, 0}, {1, 0}); break;
    case AnchorPresets::BottomStretch: break;
    // Here min and max differ in y only: the height follows the parent while the width stays
    // fixed.
    case AnchorPresets::VertStretchLeft: set({0, 0}, {0, 1}); break;
    case AnchorPresets::VertStretchRight: set({1, 0}, {1, 1}); break;
    case AnchorPresets::VertStretchCenter: set({0.5f, 0}, {0.5f, 1}); break;
    // The same along x: the width follows the parent.
    case AnchorPresets::HorStretchTop: set({0, 1}, {1, 1}); break;
    case AnchorPresets::HorStretchMiddle: set({0, 0.5f}, {1, 0.5f}); break;
    case AnchorPresets::HorStretchBottom: set({0, 0}, {1, 0}); break;
    case AnchorPresets::StretchAll: set({0, 0}, {1, 1}); break;
    }
}
