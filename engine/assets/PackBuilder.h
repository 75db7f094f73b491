#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Hash128.h"
#include "engine/assets/PackManifest.h"

namespace engine {

struct PackBuildOptions {
    // Empty: the output file's name without its extension.
    std::string Name;
    // Put before every relative path (a missing final '/' is added).
    std::string Prefix;
};

struct PackBuildResult {
    bool Ok = false;
    std::string Error;
    std::string Name;
    Hash128 Hash;
    int AssetCount = 0;
};

// One asset to write: its index fields besides path, kind, entry and size, and its payload.
struct PackSourceAsset {
    std::string Path;
    kASSET_KIND Kind = kASSET_KIND::Bytes;
    nlohmann::ordered_json Fields = nlohmann::ordered_json::object();
    std::optional<std::vector<std::uint8_t>> Data;
};

// Writes pack files (format in AssetPack.h).
//
// From a folder: every file below it becomes an asset whose path is the prefix followed by the
// file's path relative to the folder, with forward slashes; assets are listed in the order of
// their paths. The kind is the "kind" of the file's meta file "<file>.meta" (a JSON object) or,
// failing that, comes from the extension:
//   .txt .csv .xml .html: text      .json: json       .bytes: bytes
//   .png: texture                   .spriteatlas: atlas
//   .ogg .wav .mp3: audio           .mp4 .webm: video
//   .prefab: template               .playable: timeline
// Any other extension (".asset" for skeleton data, say) needs a kind in its meta file. A meta file
// whose file does not exist describes an asset known only by its description (a texture with no
// pixels, a clip with its length). The other members of the meta file go to the index:
//   texture: "width", "height" (from the .png header when absent), "sprites" (by default one
//            sprite named after the file, of the texture's size)
//   sprite:  "width", "height" (from the .png header when absent)
//   atlas:   the .spriteatlas file itself is a JSON object {"sprites": [{"name", "width", "height"}]};
//            meta members are added to it
//   audio:   "length" (seconds);  video: "length", "width", "height"
// The payload kinds (text, json, bytes, skeleton, timeline, template) need their file. Names
// starting with '.' are skipped. A failed build leaves an existing output file as it was.
class PackBuilder {
public:
    static PackBuildResult BuildFromFolder(const std::filesystem::path& folder, const std::filesystem::path& output,
                                           const PackBuildOptions& options = {});
    // A manifest pack listing every given pack under the name in its index, with its file's hash.
    static PackBuildResult BuildManifest(const std::filesystem::path& output, const std::vector<std::filesystem::path>& packs,
                                         std::string name = {});

    // A whole pack in memory; `manifest` adds the "packs" list.
    static bool WritePack(std::string_view name, const std::vector<PackSourceAsset>& assets, const PackManifest* manifest,
                          std::vector<std::uint8_t>& bytes, std::string& error);
    // A sealed archive of the given entries, nothing checked; for writing packs of any content.
    static bool WriteArchive(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries,
                             std::vector<std::uint8_t>& bytes, std::string& error);
};

} // namespace engine
