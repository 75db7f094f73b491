/*
 * Tints the divider's lines in one of two colours, each parsed once on first use, and fades them
 * together through the canvas group.
 */
#include "client/ui/common/HeartDivideLine.h"

#include "client/services/render/ColorHelper.h"

const engine::Color& HeartDivideLine::kCOLOR_PAIRING_ON() {
    static const engine::Color color = ColorHelper::HexToColor("#F77C9F", 255).ToColor();
    return color;
}

const engine::Color& HeartDivideLine::kCOLOR_PAIRING_OFF() {
    static const engine::Color color = ColorHelper::HexToColor("#FFFFFF", 77).ToColor();
    return color;
}

void HeartDivideLine::SetColor(bool isPairing) { SetColor(isPairing ? kCOLOR_PAIRING_ON() : kCOLOR_PAIRING_OFF()); }

void HeartDivideLine::SetColor(const engine::Color& color) {
    // Alpha 77 of 255 is about 0.3. It goes to the group alone, since images carrying it too would
    // fade twice.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(color.a);
    for (const auto& image : m_AllImage)
        if (image) image->SetColor({color.r, color.g, color.b, 1});
}
