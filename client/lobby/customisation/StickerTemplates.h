#pragma once

// The template path of one placed lobby sticker.
inline constexpr const char* kLOBBY_STICKER_TEMPLATE = "Prefabs/Lobby/LobbySticker";

// The placed sticker's template: its picture and its four editing handles.
void RegisterStickerTemplates();
