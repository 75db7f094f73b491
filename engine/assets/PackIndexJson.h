#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/PackManifest.h"

// How the JSON of a pack's index maps to the engine's records, shared by the pack reader and the
// pack builder. Only the asset layer's sources include it, so that the JSON library stays out of
// the headers the game reads.
namespace engine {

// From the "packs" list of a pack index; nullopt, with the reason, when an item is malformed,
// a hash is not 32 hexadecimal digits or a name repeats.
std::optional<PackManifest> ReadPackManifest(const nlohmann::ordered_json& packs, std::string& error);
nlohmann::ordered_json WritePackManifest(const PackManifest& manifest);

// Reads a list of sprite descriptions ({"name", "width", "height", "pivotX"?, "pivotY"?}).
// False, with the reason, when the list is malformed or a name repeats.
bool ReadSpriteList(const nlohmann::ordered_json& list, const std::string& textureName,
                    std::vector<std::shared_ptr<Sprite>>& sprites, std::string& error);

} // namespace engine
