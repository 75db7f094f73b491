/*
 * Collapses the anchors to one point, so the size delta set from texture size times UV extent is
 * the full size.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/assets/AssetTypes.h"
#include "engine/scene/Transform.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!m_Texture) return;
    Transform* t = GetTransform();
    t->SetAnchorMax(t->AnchorMin());
    t->SetSizeDelta({std::round(m_Texture->Width() * m_UvRect.width), std::round(m_Texture->Height() * m_UvRect.height)});
}

} // namespace engine
