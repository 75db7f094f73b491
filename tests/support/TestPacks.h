#pragma once
// In-memory asset packs for client tests: assets are named below the resource
// manager's pack resource root, built into a pack and handed to the manager.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/foundation/content/BundleManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/BuildPaths.h"

namespace testpacks {

// An asset at `path` below the pack resource root.
inline engine::PackSourceAsset Asset(const std::string& path, engine::kASSET_KIND kind, std::string_view data) {
    engine::PackSourceAsset asset;
    asset.Path = ResourceManager::Instance()->BundleResourceRoot() + path;
    asset.Kind = kind;
    asset.Data = std::vector<std::uint8_t>(data.begin(), data.end());
    return asset;
}

// Pack entries for built-in templates: "P" becomes the entry "P.prefab" naming template "P".
inline void AddTemplates(std::vector<engine::PackSourceAsset>& assets, std::initializer_list<const char*> paths) {
    for (const char* path : paths)
        assets.push_back(Asset(std::string(path) + ".prefab", engine::kASSET_KIND::Template,
                               std::string(R"({"template": ")") + path + R"("})"));
}
// The toast canvas, message and popup every screen test shows its notices in.
inline void AddToastTemplates(std::vector<engine::PackSourceAsset>& assets) {
    AddTemplates(assets, {"Prefabs/ToastMessage/ToastCanvas", "Prefabs/ToastMessage/ToastMessage", "Prefabs/Common/ToastPopup"});
}

// A file of the source tree, by its path from the root ("" when it cannot be read).
inline std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// JSON texts by path below the pack resource root; `extension` is appended to each path.
inline std::vector<engine::PackSourceAsset> JsonAssets(const std::vector<std::pair<std::string, std::string>>& texts,
                                                       const std::string& extension = "") {
    std::vector<engine::PackSourceAsset> assets;
    assets.reserve(texts.size());
    for (const auto& [path, text] : texts) assets.push_back(Asset(path + extension, engine::kASSET_KIND::Json, text));
    return assets;
}

// The pack built from `assets`, or null with the reason in `error`.
inline std::shared_ptr<engine::AssetPack> Build(const std::string& name, const std::vector<engine::PackSourceAsset>& assets,
                                                std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!engine::PackBuilder::WritePack(name, assets, nullptr, bytes, error)) return nullptr;
    return engine::AssetPack::OpenMemory(std::move(bytes), name, &error);
}

// Builds the pack and keeps it loaded as the given kind; a pack that cannot be
// built fails the running test.
inline void Install(kBUNDLE kind, const std::string& name, const std::vector<engine::PackSourceAsset>& assets) {
    std::string error;
    std::shared_ptr<engine::AssetPack> pack = Build(name, assets, error);
    ASSERT_NE(pack, nullptr) << name << ": " << error;
    BundleManager::Instance()->AddLoadedBundle(BundleName(kind), pack);
}

} // namespace testpacks
