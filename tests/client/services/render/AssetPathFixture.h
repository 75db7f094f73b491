/*
 * Sets up resource files and empty caches before a test, then offers builders for pack assets and
 * helpers that read back what a widget shows. SetUp writes the files first and reloads the path
 * table and sprite paths afterwards, so that lookups in the test resolve against its own files. A
 * test builds assets with Texture, Atlas or Skeleton, hands them to Install, makes a widget with
 * MakeImage, and checks the result through Shown and SizeOf.
 */
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/GameDataFixture.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/ResourcesPaths.h"
#include "client/foundation/content/SpriteManager.h"
#include "engine/ui/Image.h"

// The asset path layer over small packs built per test: the built-in empty
// texture (4 by 4) and atlas path table ("Atlas/<kind>" for every kind but
// Achievement), fresh atlas caches, and helpers that describe textures,
// atlases and skeletons the way the pack tool writes them.
class AssetPathTest : public GameDataTest {
protected:
    struct SpriteSize {
        std::string Name;
        // A test that names only the sprite gets 40 by 20. That differs from the 4 by 4 empty
        // texture and from the 10 by 10 widget of MakeImage, so a size check can tell which of the
        // three was applied.
        int Width = 40;
        int Height = 20;
    };

    void SetUp() override {
        GameDataTest::SetUp();
        WriteResource("Textures/Empty.json", R"({"width": 4, "height": 4})");
        std::string paths = R"({"m_AtlasPaths": [)";
        for (int kind = 0; kind <= 16; ++kind) {
            if (kind == static_cast<int>(kSPRITE::Achievement)) continue;
            // The comma depends on the last character written and not on the kind, so a skipped
            // kind leaves no stray comma: none follows '[', one follows a closing '}'.
            if (paths.back() != '[') paths += ", ";
            paths += R"({"Atlas": )" + std::to_string(kind) + R"(, "Path": "Atlas/)" +
                     std::string(EnumToString(static_cast<kSPRITE>(kind))) + R"("})";
        }
        WriteResource("ResourcesPaths.json", paths + "]}");
        ResourcesPaths::Reload();
        ResourcesLoad::Clear();
        SpriteManager::SetSpritePath();
        SpriteManager::Instance()->Clear();
    }
    void TearDown() override {
        // Both caches are emptied before the base fixture goes down, so sprites loaded from this
        // test's packs do not carry over into the next one.
        ResourcesLoad::Clear();
        SpriteManager::Instance()->Clear();
        GameDataTest::TearDown();
    }

    // The array keeps the caller's order, which tests rely on when they put a decoy sprite in
    // front of the wanted one.
    static nlohmann::ordered_json SpriteList(const std::vector<SpriteSize>& sprites) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const SpriteSize& s : sprites) list.push_back({{"name", s.Name}, {"width", s.Width}, {"height", s.Height}});
        return list;
    }
    // A texture (no pixels) at `path` below the pack root, cut into `sprites`.
    static engine::PackSourceAsset Texture(const std::string& path, const std::vector<SpriteSize>& sprites, int width = 512,
                                           int height = 512) {
        engine::PackSourceAsset asset;
        asset.Path = ResourceManager::Instance()->BundleResourceRoot() + path;
        asset.Kind = engine::kASSET_KIND::Texture;
        asset.Fields = {{"width", width}, {"height", height}, {"sprites", SpriteList(sprites)}};
        return asset;
    }
    static engine::PackSourceAsset Atlas(const std::string& path, const std::vector<SpriteSize>& sprites) {
        engine::PackSourceAsset asset;
        asset.Path = ResourceManager::Instance()->BundleResourceRoot() + path;
        asset.Kind = engine::kASSET_KIND::Atlas;
        asset.Fields = {{"sprites", SpriteList(sprites)}};
        return asset;
    }
    static engine::PackSourceAsset Skeleton(const std::string& path) {
        return testpacks::Asset(path, engine::kASSET_KIND::Skeleton, R"({"bones": [{"name": "root"}]})");
    }
    static void Install(kBUNDLE kind, const std::vector<engine::PackSourceAsset>& assets) {
        testpacks::Install(kind, BundleName(kind), assets);
    }

    static engine::Image* MakeImage(const std::string& name = "Image") {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        auto* image = object->AddComponent<engine::Image>();
        object->GetTransform()->SetSizeDelta({10, 10});
        return image;
    }
    static std::string Shown(const engine::Image* image) {
        const auto& sprite = image->GetSprite();
        return sprite ? sprite->Name() : std::string("<none>");
    }
    static engine::Vector2 SizeOf(const engine::Image* image) { return image->GetSceneObject()->GetTransform()->SizeDelta(); }
};
