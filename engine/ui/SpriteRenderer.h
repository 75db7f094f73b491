#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/ui/Bounds.h"

namespace engine {

class Sprite;

enum class kSPRITE_DRAW_MODE { Simple, Sliced, Tiled };

// A sprite in the world. A sprite's pixels map to world units at
// PixelsPerUnit (100 by default), around the sprite's pivot.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool v) { m_FlipX = v; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool v) { m_FlipY = v; }
    kSPRITE_DRAW_MODE DrawMode() const { return m_DrawMode; }
    void SetDrawMode(kSPRITE_DRAW_MODE m) { m_DrawMode = m; }
    // The drawn size in local units for sliced and tiled modes.
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 s) { m_Size = s; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float ppu) { m_PixelsPerUnit = ppu > 0 ? ppu : m_PixelsPerUnit; }

    // The box in local space (empty at the origin without a sprite).
    Bounds LocalBounds() const;
    // The world box around the transformed local box.
    Bounds GetBounds() const;

private:
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    kSPRITE_DRAW_MODE m_DrawMode = kSPRITE_DRAW_MODE::Simple;
    Vector2 m_Size{1, 1};
    float m_PixelsPerUnit = 100;
};

} // namespace engine
