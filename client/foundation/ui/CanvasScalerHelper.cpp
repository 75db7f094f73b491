/*
 * Compares the screen's height-to-width ratio with that of the scaler's reference resolution and
 * matches one axis fully.
 */
#include "client/foundation/ui/CanvasScalerHelper.h"

#include "engine/ui/Screen.h"

void CanvasScalerHelper::Awake() {
    if (!m_CanvasScaler) m_CanvasScaler = GetComponent<engine::CanvasScaler>();
    UpdateMatch();
}

void CanvasScalerHelper::UpdateMatch() {
    engine::CanvasScaler* scaler = m_CanvasScaler.Get();
    if (!scaler) return;
    engine::Vector2 reference = scaler->ReferenceResolution();
    if (!(reference.x > 0)) return;
    float screen = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    // With a 1560 by 720 reference (0.46), a 2400 by 1080 screen (0.45) matches height and a 1920
    // by 1080 one (0.56) matches width.
    scaler->SetMatchWidthOrHeight(screen < reference.y / reference.x ? kMATCH_HEIGHT : kMATCH_WIDTH);
}
