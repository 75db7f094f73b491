/*
 * Awake records where the line was laid out, and LateUpdate works from that point, not from the
 * moved position.
 */
#include "client/tools/DeveloperSettings.h"

#include <algorithm>

void StagePreviewLine::Awake() {
    if (!m_SelfTransform) m_SelfTransform = CacheTransform();
    m_OriginPos = m_SelfTransform->AnchoredPosition();
}

void StagePreviewLine::LateUpdate() {
    engine::Transform* self = m_SelfTransform.Get();
    const engine::Transform* canvas = m_CanvasTransform.Get();
    if (!self || !canvas) return;
    // Canvas x -300 at scale 2 gives 150: a line placed at 100 moves to 150, one placed at 200
    // stays.
    float x = -canvas->AnchoredPosition().x;
    if (const float scale = canvas->LocalScale().z; scale != 0) x /= scale;
    self->SetAnchoredPosition({std::max(x, m_OriginPos.x), m_OriginPos.y});
}
