#pragma once
// The client's stores for a fuzz target, as the tests set them up: a resource
// folder with the localization settings, a preference store, and a "scripts"
// pack installed in place of a downloaded one.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/content/BundleManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/Engine.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolder.h"

namespace fuzz {

inline void SetUpClient() {
    static const bool ready = [] {
        QuietLog();
        engine::Engine::Reset();
        const std::filesystem::path& root = ScratchFolder("client");
        Reset(root);
        std::filesystem::copy_file(std::filesystem::path(BRACKWEN_SAMPLE_RESOURCES_DIR) / "LocalizationSettings.json",
                                   root / "LocalizationSettings.json");
        engine::Resources::SetResourceRoot(root.string());
        engine::Preferences::Open((root / "prefs").string());
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, "English");
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        return true;
    }();
    (void)ready;
}

// Installs a "scripts" pack holding the texts as JSON assets, by path below the
// pack resource root, ".json" added.
inline void InstallScripts(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::vector<engine::PackSourceAsset> assets;
    for (const auto& [path, text] : texts) {
        engine::PackSourceAsset asset;
        asset.Path = ResourceManager::Instance()->BundleResourceRoot() + path + ".json";
        asset.Kind = engine::kASSET_KIND::Json;
        asset.Data = std::vector<std::uint8_t>(text.begin(), text.end());
        assets.push_back(std::move(asset));
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    Check(engine::PackBuilder::WritePack("scripts", assets, nullptr, bytes, error), "the scripts pack cannot be built", error);
    std::shared_ptr<engine::AssetPack> pack = engine::AssetPack::OpenMemory(std::move(bytes), "scripts", &error);
    Check(pack != nullptr, "the scripts pack does not open", error);
    BundleManager::Instance()->ClearLoadedBundles();
    BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Scripts), pack);
}

} // namespace fuzz
