/*
 * Stores an image's sprites and sizes its rectangle to the one that shows. The sprite's pixels
 * feed the preferred size, so changing a sprite marks the layout for rebuild.
 */
#include "engine/ui/Image.h"

#include "engine/assets/AssetTypes.h"
#include "engine/scene/Transform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    SetAllDirty();
    LayoutRebuilder::MarkLayoutForRebuild(GetTransform());
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_OverrideSprite) return;
    m_OverrideSprite = std::move(sprite);
    LayoutRebuilder::MarkLayoutForRebuild(GetTransform());
}

// The sprite's size is a preferred size a group reads.
void Image::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }
void Image::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }

Vector2 Image::NativeSize() const {
    const auto& s = ActiveSprite();
    if (!s) return {};
    return {static_cast<float>(s->Width()), static_cast<float>(s->Height())};
}

void Image::SetNativeSize() {
    if (!ActiveSprite()) return;
    Transform* t = GetTransform();
    // The anchors meet on both axes first, so that the size delta alone gives the size, with no
    // anchored span added to it.
    t->SetAnchorMax(t->AnchorMin());
    t->SetSizeDelta(NativeSize());
}

} // namespace engine
