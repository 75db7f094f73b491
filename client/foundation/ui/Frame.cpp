/*
 * Works out how far the screen exceeds the 1560 by 720 aspect and takes that from the rectangle's
 * size. Awake trims once; UpdateAnchors first restores the parent's size, then trims again.
 */
#include "client/foundation/ui/Frame.h"

#include <algorithm>

#include "engine/ui/Screen.h"

void Frame::Awake() {
    if (!m_RectTransform) m_RectTransform = GetTransform();
    UpdateFrame();
}

engine::Vector2 Frame::Excess(float w, float h) {
    // A zero or negative size gives no excess and avoids a division by zero.
    if (!(w > 0) || !(h > 0)) return {};
    float byHeight = h / kREFERENCE_HEIGHT;
    float byWidth = w / kREFERENCE_WIDTH;
    if (byHeight > byWidth) return {0, std::max(0.0f, kREFERENCE_WIDTH / w * h - kREFERENCE_HEIGHT)};
    // A 2400 by 1080 screen gives 720 / 1080 * 2400 - 1560 = 40 units of extra width.
    if (byHeight < byWidth) return {std::max(0.0f, kREFERENCE_HEIGHT / h * w - kREFERENCE_WIDTH), 0};
    return {};
}

void Frame::UpdateFrame() {
    engine::Transform* rect = m_RectTransform.Get();
    if (!rect) return;
    engine::Vector2 excess = Excess(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    // Subtracts from the current size, so each further call trims again unless the size was reset
    // in between.
    rect->SetSizeDelta(rect->SizeDelta() - excess);
}

void Frame::UpdateAnchors() {
    engine::Transform* rect = m_RectTransform.Get();
    engine::Transform* parent = rect ? rect->Parent() : nullptr;
    if (!parent || !parent->IsRect()) return;
    engine::Vector2 before = rect->RectSize();
    engine::Vector2 parentSize = parent->RectSize();
    rect->SetSizeWithCurrentAnchors(0, parentSize.x);
    rect->SetSizeWithCurrentAnchors(1, parentSize.y);
    if (!(rect->RectSize() == before)) UpdateFrame();
}

void Frame::DisposeObject() { m_RectTransform.Reset(); }
