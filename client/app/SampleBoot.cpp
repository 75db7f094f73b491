/*
 * Brings the client up on local sample content: the built-in tables first, then each pack file
 * that can be opened, then the tables inside those packs. Separate steps choose the save folder
 * with its preference store and the publisher SDK's sample login. Results are kept in the engine's
 * and the managers' global state, not handed back to the caller.
 */
#include "client/app/SampleBoot.h"

#include <filesystem>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/BundleManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "platform/publisher/VantrelSDK.h"

void BootSampleResources(const std::string& resourceDir) {
    // An empty folder leaves the resource root as it was.
    if (!resourceDir.empty()) engine::Resources::SetResourceRoot(resourceDir);
    TableManager::Instance()->LoadDefaultLocal();
}

int BootSampleContent(const std::string& packDir, const std::string& resourceDir) {
    BootSampleResources(resourceDir);
    BundleManager* bundles = BundleManager::Instance();
    int opened = 0;
    for (const auto& [kind, name] : BrackwenEnumNames(kBUNDLE{})) {
        const std::filesystem::path file = std::filesystem::path(packDir) / BundleName(kind);
        // This overload reports through the error code instead of throwing. A file that is absent
        // or cannot be examined is skipped without a log line, so a partial pack folder is
        // accepted.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        std::shared_ptr<engine::AssetPack> pack = engine::AssetPack::OpenFile(file, &error);
        if (!pack) {
            engine::Log::Error("pack " + file.string() + " was not opened: " + error);
            continue;
        }
        bundles->AddLoadedBundle(BundleName(kind), std::move(pack));
        ++opened;
    }
    engine::Log::Info("sample content: " + std::to_string(opened) + " packs from " + packDir);

    // The pack tables come out of the bundles added above, so this has to follow the loop.
    TableManager* tables = TableManager::Instance();
    tables->LoadDefaultBundles();
    for (const TableManager::GroupRowCount& count : tables->GetGroupRowCounts())
        engine::Log::Info("tables " + count.Group + ": " + std::to_string(count.Rows) + " rows");
    return opened;
}

void OpenSaveFolder(const std::string& saveFolder) {
    engine::Application::SetPersistentDataPath(saveFolder);
    engine::Preferences::Open(saveFolder);
    engine::Log::Info("preferences: " + engine::Preferences::FilePath());
}

void UseSamplePublisherAccount() {
    // Starting from the current settings keeps the fields that are not set here.
    platform::VantrelSDK::Settings publisher = platform::VantrelSDK::GetSettings();
    publisher.Login = platform::VantrelSDK::kLOGIN::Success;
    publisher.Profile = {"vt-user-0001", "user-0001", "500", "0"};
    publisher.Token = "vt-token-user-0001";
    platform::VantrelSDK::SetSettings(publisher);
}
