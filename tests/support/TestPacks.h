#pragma once
// In-memory asset packs for client tests: assets are named below the resource
// manager's pack resource root, built into a pack and handed to the manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/net/BundleManager.h"
#include "client/net/ResourceManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"

namespace testpacks {

// An asset at `path` below the pack resource root.
inline engine::PackSourceAsset Asset(const std::string& path, engine::kASSET_KIND kind, std::string_view data) {
    engine::PackSourceAsset asset;
    asset.Path = ResourceManager::Instance()->BundleResourceRoot() + path;
    asset.Kind = kind;
    asset.Data = std::vector<std::uint8_t>(data.begin(), data.end());
    return asset;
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
