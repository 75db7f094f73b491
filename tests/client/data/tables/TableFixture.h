#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Preferences.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"
#include "support/TestPacks.h"

// Every test starts from empty stores: an empty "scripts" pack is installed
// and every table loaded from it. Tests then install a pack holding the
// tables they need (paths are the store's own settings) and load again.
class TablesTest : public EngineTest {
protected:
    using Files = std::vector<std::pair<std::string, std::string>>;

    static std::filesystem::path Root() {
        // The process's resource folder, made at its first use and removed when the process ends,
        // failed tests or not.
        struct ScratchFolder {
            std::filesystem::path Path = std::filesystem::temp_directory_path() / ("brackwen_tables_" + std::to_string(::getpid()));
            ScratchFolder() {
                std::filesystem::create_directories(Path / "Scripts" / "Table");
                std::filesystem::copy_file(std::filesystem::path(BRACKWEN_SAMPLE_RESOURCES_DIR) / "LocalizationSettings.json",
                                           Path / "LocalizationSettings.json", std::filesystem::copy_options::overwrite_existing);
            }
            ~ScratchFolder() {
                std::error_code ignored;
                std::filesystem::remove_all(Path, ignored);
            }
        };
        static const ScratchFolder root;
        return root.Path;
    }

    void SetUp() override {
        EngineTest::SetUp();
        UseResources(Root());
        engine::Preferences::Open((Root() / "prefs").string());
        engine::Preferences::DeleteAll();
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, "English");
        BundleManager::Instance()->ClearLoadedBundles();
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        std::filesystem::remove(Root() / "Scripts" / "Table" / "LocalLoading.json");
        InstallScriptsPack({});
        Tables().LoadDefaultLocal();
        Tables().LoadDefaultBundles();
    }

    void TearDown() override {
        engine::Preferences::DeleteAll();
        BundleManager::Instance()->ClearLoadedBundles();
        EngineTest::TearDown();
    }

    static void UseResources(const std::filesystem::path& root) {
        engine::Resources::SetResourceRoot(root.string());
        ASSERT_NE(LocalizationSettings::Instance(), nullptr);
    }

    // A built-in resource below the test's resource folder.
    static void WriteResource(const std::string& relativePath, const std::string& text) {
        auto file = Root() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // Installs a "scripts" pack holding the given JSON texts, by path below the
    // pack resource root and without ".json".
    static void InstallScriptsPack(const Files& files) {
        testpacks::Install(kBUNDLE::Scripts, "scripts", testpacks::JsonAssets(files, ".json"));
    }

    // Installs the tables and runs the full load.
    static void LoadBundles(const Files& files) {
        InstallScriptsPack(files);
        Tables().LoadDefaultBundles();
    }

    static TableManager& Tables() { return *TableManager::Instance(); }

    static constexpr const char* kACTOR = "Scripts/Table/ActorData";
    static constexpr const char* kCHARACTER = "Scripts/Table/Character";
    static constexpr const char* kCHARACTER_TEXT = "Scripts/Table/CharacterText";
    static constexpr const char* kACTOR_MAXUP = "Scripts/Table/ActorMaxup";
    static constexpr const char* kACTOR_AI = "Scripts/Table/ActorAI";
    static constexpr const char* kACTOR_SIDE_STORY = "Scripts/Table/ActorSideStory";
    static constexpr const char* kCONFIG = "Scripts/Table/ConfigData";
    static constexpr const char* kFILTER = "Scripts/Table/FilterData";
    static constexpr const char* kGUIDE = "Scripts/Table/GuideData";
    static constexpr const char* kSKILL = "Scripts/Table/SkillData";
    static constexpr const char* kSTAT_TABLE = "Scripts/Table/Stat";
    static constexpr const char* kLOADING = "Scripts/Table/Loading";
    static constexpr const char* kTIP_LIST = "Scripts/Table/TipList";
    static constexpr const char* kTIP_GROUP = "Scripts/Table/TipGroup";
    static constexpr const char* kCHAT_GROUP = "Scripts/Table/ChatGroup";
    static constexpr const char* kBUNDLE_TEXT = "Scripts/STRING/STRING_BUNDLE";
};
