#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

// A texture drawn in a rectangle, with the part of it shown.
class RawImage : public MaskableGraphic {
public:
    const std::shared_ptr<Texture2D>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_Texture = std::move(texture); SetAllDirty(); }
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect r) { m_UvRect = r; }
    // Sizes the rectangle to the shown part of the texture.
    void SetNativeSize() override;

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

} // namespace engine
