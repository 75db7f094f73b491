#pragma once
#include <string>

#include "client/battle/UIBattleHudBuff.h"
#include "engine/assets/AssetTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// What the battle HUD's widgets show, read as a player sees it.
namespace hud {

inline bool Shown(const engine::SceneObject* obj) { return obj && obj->ActiveInHierarchy(); }
inline bool Shown(const engine::Text* text) { return text && Shown(text->GetSceneObject()); }
// The text when it is shown, else empty.
inline std::string Read(const engine::Text* text) { return Shown(text) ? text->GetText() : std::string(); }

// The sprite an image shows, or empty.
inline std::string SpriteOf(const engine::Image* image) {
    return image && image->ActiveSprite() ? image->ActiveSprite()->Name() : std::string();
}

inline UIBattleHudBuff* IconOf(const UIBattleHudBuff::IconList& icons, int buffId) {
    for (const auto& icon : icons)
        if (icon && icon->buff.Index == buffId && !icon->GetSceneObject()->IsDestroyPending()) return icon.Get();
    return nullptr;
}

// The count the icon shows on its visible look.
inline std::string Count(const UIBattleHudBuff* icon) {
    if (!icon) return {};
    if (Shown(icon->m_buffObj.Get())) return Read(icon->m_buffCount.Get());
    if (Shown(icon->m_deBuffObj.Get())) return Read(icon->m_debuffCount.Get());
    return {};
}

} // namespace hud
