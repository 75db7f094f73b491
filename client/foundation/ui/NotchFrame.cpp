/*
 * Measures how far the safe area lies inside the screen on each chosen side, turns those pixels
 * into layout units and adjusts the rectangle's size, position or both. The sides add up in two
 * offsets that are applied together at the end. The result is added to the current values, so a
 * second ApplyNotch insets the rectangle again.
 */
#include "client/foundation/ui/NotchFrame.h"

#include "client/foundation/core/FlagExtension.h"
#include "client/foundation/ui/CanvasManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

// With no enclosing SUI the tag keeps its value. ApplyNotch does nothing while m_RectTransform is
// empty.
void NotchFrame::Reset() {
    if (SUI* screen = GetSceneObject()->GetComponentInParent<SUI>(true)) m_CanvasTag = screen->ParentCanvasTag;
    m_RectTransform = GetTransform();
}

void NotchFrame::ApplyNotch() {
    engine::Transform* rect = m_RectTransform.Get();
    if (!rect) return;
    float scale = 1.0f;
    engine::Canvas* canvas = CanvasManager::HasInstance() ? CanvasManager::Instance()->GetCanvas(m_CanvasTag) : nullptr;
    // A missing canvas or a scale of 0 leaves the divisor at 1, so the divisions below stay valid.
    if (canvas && canvas->ScaleFactor() > 0)
        scale = canvas->ScaleFactor();
    else
        engine::Log::Warning("NotchFrame on " + GetSceneObject()->Name() + ": no canvas " + EnumToString(m_CanvasTag) +
                             ", pixels taken as layout units");

    const engine::Rect safe = engine::Screen::SafeArea();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Vector2 pivot = rect->Pivot();
    engine::Vector2 sizeOffset;
    engine::Vector2 positionOffset;
    if (FlagExtension::Has(m_NotchDirection, kNOTCH_DIRECTION::Top)) {
        // On a screen 2400 high with a safe area at y 60 and 2220 high, the top strip is 120
        // pixels, or 60 units at scale 2.
        float depth = (height - safe.height - safe.y) / scale;
        sizeOffset.y -= depth;
        // Shrinking happens around the pivot, so the position moves by the pivot's share to keep
        // the bottom edge still.
        positionOffset.y -= depth * pivot.y;
    }
    if (FlagExtension::Has(m_NotchDirection, kNOTCH_DIRECTION::Bottom)) {
        float depth = safe.y / scale;
        sizeOffset.y -= depth;
        positionOffset.y += depth * pivot.y;
    }
    if (FlagExtension::Has(m_NotchDirection, kNOTCH_DIRECTION::Right)) {
        float depth = (width - safe.width - safe.x) / scale;
        sizeOffset.x -= depth;
        positionOffset.x -= depth * pivot.x;
    }
    if (FlagExtension::Has(m_NotchDirection, kNOTCH_DIRECTION::Left)) {
        float depth = safe.x / scale;
        sizeOffset.x -= depth;
        positionOffset.x += depth * pivot.x;
    }

    const bool position = FlagExtension::Has(m_EditProperty, kPROPERTY::Position);
    const bool size = FlagExtension::Has(m_EditProperty, kPROPERTY::RectSize);
    if (position && size) {
        rect->SetSizeDelta(rect->SizeDelta() + sizeOffset);
        rect->SetLocalPosition(rect->LocalPosition() + engine::Vector3(positionOffset));
    } else if (position) {
        engine::Vector2 shift{positionOffset.x - sizeOffset.x * (1 - pivot.x), positionOffset.y - sizeOffset.y * (1 - pivot.y)};
        rect->SetLocalPosition(rect->LocalPosition() + engine::Vector3(shift));
    } else if (size) {
        rect->SetSizeDelta(rect->SizeDelta() - sizeOffset);
    }
}
