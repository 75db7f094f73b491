#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemLanguage.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"
#include "support/TestPacks.h"

// A resource folder of our own: Korean is the default, English, Japanese and
// simplified Chinese are supported, Hindi and Filipino are known by culture.
// The settings asset is loaded once per process, so every test here loads it
// from this folder before anything else.
class TextTest : public EngineTest {
protected:
    static std::filesystem::path Root() {
        // Removed when the test program ends.
        struct Folder {
            std::filesystem::path Path;
            Folder() : Path(std::filesystem::temp_directory_path() / ("brackwen_text_" + std::to_string(::getpid()))) {
                std::filesystem::create_directories(Path / "Scripts");
                std::ofstream(Path / "LocalizationSettings.json") << R"({
                    "m_List": [{"m_Language": 23, "m_IsDefault": true}, {"m_Language": 10}, {"m_Language": 22},
                               {"m_Language": 40}],
                    "m_UnknownLanguageList": [{"m_Language": 12}, {"m_Language": 8}],
                    "m_Language": "Korean"})";
            }
            ~Folder() {
                std::error_code ignored;
                std::filesystem::remove_all(Path, ignored);
            }
        };
        static const Folder folder;
        return folder.Path;
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetResourceRoot(Root().string());
        ASSERT_NE(LocalizationSettings::Instance(), nullptr);
        engine::Preferences::Open((Root() / "prefs").string());
        engine::Preferences::DeleteAll();
        engine::SystemLocale::SetLanguage(engine::kSYSTEM_LANGUAGE::Korean);
        engine::SystemLocale::SetCultureEnglishName("Korean (Korea)");
        BundleManager::Instance()->ClearLoadedBundles();
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
    }

    void TearDown() override {
        engine::Preferences::DeleteAll();
        BundleManager::Instance()->ClearLoadedBundles();
        EngineTest::TearDown();
    }

    static void StoreLanguage(const std::string& name) {
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, name);
    }

    static void WriteResource(const std::string& relativePath, const std::string& text) {
        auto file = Root() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // Installs a "scripts" pack holding the given JSON files (paths below the pack resource root).
    static void InstallScriptsPack(const std::vector<std::pair<std::string, std::string>>& files) {
        testpacks::Install(kBUNDLE::Scripts, "scripts", testpacks::JsonAssets(files));
    }

    static TextManager& Texts() { return *TextManager::Instance(); }
};
