#pragma once

namespace engine {
class Transform;
}
namespace Brackwen::Lobby {
class LobbyStickerPanel;
}

// The template path of one placed lobby sticker and of one slot of the sticker editor's list.
inline constexpr const char* kLOBBY_STICKER_TEMPLATE = "Prefabs/Lobby/LobbySticker";
inline constexpr const char* kSTICKER_SLOT_TEMPLATE = "Prefabs/Lobby/Elements/Lobby.ChangeStickerSlot";

// The placed sticker's template (its picture and its four editing handles) and the slot's.
void RegisterStickerTemplates();

// The sticker panel, hidden, built under the lobby's root as three siblings in
// this order: the clear blocker that keeps taps off the lobby while the panel
// is open, the place the sticker area takes while it is edited (`place`), and
// the panel's controls with its two popups.
Brackwen::Lobby::LobbyStickerPanel* BuildStickerPanel(engine::Transform* lobbyRoot, engine::Transform* stickerArea, engine::Transform*& place);
