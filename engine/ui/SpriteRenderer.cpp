/*
 * Computes a sprite's box in local space from its size and pivot, then encloses the transformed
 * corners in a world box.
 */
#include "engine/ui/SpriteRenderer.h"

#include <algorithm>

#include "engine/assets/AssetTypes.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds SpriteRenderer::LocalBounds() const {
    if (!m_Sprite) return {};
    Vector2 size = m_DrawMode == kSPRITE_DRAW_MODE::Simple
                       ? Vector2{m_Sprite->Width() / m_PixelsPerUnit, m_Sprite->Height() / m_PixelsPerUnit}
                       : m_Size;
    // Flipping mirrors the pivot: 0.25 becomes 0.75, so a sprite 2 units wide spans -1.5 to 0.5
    // instead of -0.5 to 1.5.
    float px = m_FlipX ? 1 - m_Sprite->PivotX() : m_Sprite->PivotX();
    float py = m_FlipY ? 1 - m_Sprite->PivotY() : m_Sprite->PivotY();
    Vector3 mn{-px * size.x, -py * size.y, 0};
    return Bounds::FromMinMax(mn, mn + Vector3{size.x, size.y, 0});
}

Bounds SpriteRenderer::GetBounds() const {
    Bounds local = LocalBounds();
    if (!m_Sprite) return {GetTransform()->Position(), {}};
    Vector3 mn = local.Min(), mx = local.Max();
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // Each bit of i picks the low or high side of one axis. All eight corners are needed because
    // rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vector3 w = GetTransform()->TransformPoint(corner);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    return Bounds::FromMinMax(lo, hi);
}

} // namespace engine
