/*
 * Holds one process-wide table of loaders, keyed by asset kind and result type, with whole-asset
 * and sub-asset loaders in separate maps. Registering and finding both go through Table, which
 * installs the built-in loaders on its first use.
 */
#include "engine/assets/AssetLoaders.h"

#include <array>
#include <map>
#include <utility>

namespace engine {

// Defined with the built-in asset types.
void RegisterBuiltInAssetLoaders();

namespace {
// Indexed by the enum's value, so the order must match kASSET_KIND.
constexpr std::array<std::string_view, 11> kKIND_NAMES = {
    "text", "json", "bytes", "sprite", "atlas", "texture", "audio", "video", "skeleton", "timeline", "template",
};

struct LoaderTable {
    std::map<std::pair<kASSET_KIND, std::type_index>, AssetLoaders::ErasedLoader> Main;
    std::map<std::pair<kASSET_KIND, std::type_index>, AssetLoaders::ErasedSubAssetLoader> Sub;
};

// The built-in loaders go in before anything else, so a later registration can replace them.
LoaderTable& Table() {
    static LoaderTable table;
    static bool builtInsRegistered = false;
    if (!builtInsRegistered) {
        // Set before the call, because registering a loader enters Table again; that nested call
        // must get the table back instead of starting the registration anew.
        builtInsRegistered = true;
        RegisterBuiltInAssetLoaders();
    }
    return table;
}
} // namespace

std::string_view AssetKindName(kASSET_KIND kind) {
    auto i = static_cast<std::size_t>(kind);
    // A value outside the enum's range gives "?" instead of reading past the array.
    return i < kKIND_NAMES.size() ? kKIND_NAMES[i] : std::string_view("?");
}

std::optional<kASSET_KIND> ParseAssetKind(std::string_view name) {
    for (std::size_t i = 0; i < kKIND_NAMES.size(); ++i)
        if (kKIND_NAMES[i] == name) return static_cast<kASSET_KIND>(i);
    return std::nullopt;
}

void AssetLoaders::RegisterErased(kASSET_KIND kind, std::type_index type, ErasedLoader loader) {
    Table().Main.insert_or_assign({kind, type}, std::move(loader));
}

void AssetLoaders::RegisterSubAssetsErased(kASSET_KIND kind, std::type_index type, ErasedSubAssetLoader loader) {
    Table().Sub.insert_or_assign({kind, type}, std::move(loader));
}

void AssetLoaders::UnregisterErased(kASSET_KIND kind, std::type_index type) {
    Table().Main.erase({kind, type});
    Table().Sub.erase({kind, type});
}

// The pointer refers into the map: it stays valid while other pairs are added, but not once its
// own pair is unregistered.
const AssetLoaders::ErasedLoader* AssetLoaders::Find(kASSET_KIND kind, std::type_index type) {
    auto& main = Table().Main;
    auto it = main.find({kind, type});
    return it == main.end() ? nullptr : &it->second;
}

const AssetLoaders::ErasedSubAssetLoader* AssetLoaders::FindSubAssets(kASSET_KIND kind, std::type_index type) {
    auto& sub = Table().Sub;
    auto it = sub.find({kind, type});
    return it == sub.end() ? nullptr : &it->second;
}

} // namespace engine
