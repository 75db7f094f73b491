/*
 * Turns the index fields and payloads of pack assets into text, JSON, texture, sprite and atlas
 * objects. RegisterBuiltInAssetLoaders ties each loader to an asset kind and a result type, so it
 * has to run before a pack can load these types. Texture sprites, atlas sprites and single sprites
 * go through one reader and so obey the same limits. Bad fields give a null or empty result, with
 * the reason in error.
 */
#include "engine/assets/AssetTypes.h"

#include <set>

#include "engine/assets/PackIndexJson.h"

namespace engine {
namespace {
// The key is required. A number written as 64.0 is refused because JSON stores it as a float. The
// range is tested as long long before narrowing to int, so 5000000000 is refused rather than cut
// down.
bool ReadSize(const nlohmann::ordered_json& info, const char* key, int& value, std::string& error) {
    auto it = info.find(key);
    if (it == info.end() || !it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1'000'000) {
        error = std::string("'") + key + "' must be a whole number from 0 to 1000000";
        return false;
    }
    value = it->get<int>();
    return true;
}

// A missing key counts as success and leaves value untouched, so the caller must set the default
// first.
bool ReadPivot(const nlohmann::ordered_json& info, const char* key, float& value, std::string& error) {
    auto it = info.find(key);
    if (it == info.end()) return true;
    if (!it->is_number()) {
        error = std::string("'") + key + "' must be a number";
        return false;
    }
    value = it->get<float>();
    return true;
}

std::shared_ptr<Sprite> ReadSprite(const nlohmann::ordered_json& info, std::string name, const std::string& textureName,
                                   std::string& error) {
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    if (!ReadSize(info, "width", width, error) || !ReadSize(info, "height", height, error) ||
        !ReadPivot(info, "pivotX", pivotX, error) || !ReadPivot(info, "pivotY", pivotY, error))
        return nullptr;
    return std::make_shared<Sprite>(std::move(name), width, height, pivotX, pivotY, textureName);
}

// The asset gets its own copy of the payload, so it does not depend on asset.Data after the call.
std::shared_ptr<TextAsset> LoadText(const AssetBytes& asset, std::string&) {
    return std::make_shared<TextAsset>(std::string(asset.Name), std::vector<std::uint8_t>(asset.Data.begin(), asset.Data.end()));
}

std::shared_ptr<JsonAsset> LoadJson(const AssetBytes& asset, std::string& error) {
    std::string text(asset.Text());
    // With exceptions off, a syntax error comes back as a discarded value. The text can be moved
    // afterwards because the document holds its own strings.
    auto document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    return std::make_shared<JsonAsset>(std::string(asset.Name), std::move(text), std::move(document));
}

std::vector<std::shared_ptr<Sprite>> LoadTextureSprites(const AssetBytes& asset, std::string& error) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    auto it = asset.Info.find("sprites");
    if (it == asset.Info.end()) {
        error = "texture has no sprite list";
        return {};
    }
    // On failure the list may already hold the sprites before the bad one, so a fresh empty list
    // is returned.
    if (!ReadSpriteList(*it, std::string(asset.Name), sprites, error)) return {};
    return sprites;
}

std::shared_ptr<Texture2D> LoadTexture(const AssetBytes& asset, std::string& error) {
    int width = 0;
    int height = 0;
    if (!ReadSize(asset.Info, "width", width, error) || !ReadSize(asset.Info, "height", height, error)) return nullptr;
    return std::make_shared<Texture2D>(std::string(asset.Name), width, height);
}

std::shared_ptr<Sprite> LoadSprite(const AssetBytes& asset, std::string& error) {
    return ReadSprite(asset.Info, std::string(asset.Name), {}, error);
}

std::shared_ptr<SpriteAtlas> LoadAtlas(const AssetBytes& asset, std::string& error) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    auto it = asset.Info.find("sprites");
    if (it == asset.Info.end()) {
        error = "atlas has no sprite list";
        return nullptr;
    }
    if (!ReadSpriteList(*it, {}, sprites, error)) return nullptr;
    return std::make_shared<SpriteAtlas>(std::string(asset.Name), std::move(sprites));
}
} // namespace

JsonAsset::JsonAsset(std::string name, std::string text, nlohmann::ordered_json document)
    : AssetObject(std::move(name)), m_Text(std::move(text)),
      m_Document(std::make_shared<const nlohmann::ordered_json>(std::move(document))) {}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : m_Sprites)
        if (sprite->Name() == name) return sprite;
    return nullptr;
}

// Appends in list order and stops at the first bad item, leaving earlier sprites in the output;
// callers drop them on failure. The pack builder runs this with a throwaway list, purely as a
// check.
bool ReadSpriteList(const nlohmann::ordered_json& list, const std::string& textureName,
                    std::vector<std::shared_ptr<Sprite>>& sprites, std::string& error) {
    if (!list.is_array()) {
        error = "'sprites' must be a list";
        return false;
    }
    std::set<std::string, std::less<>> names;
    for (const auto& item : list) {
        // A non-object item gets the end iterator, which the test below rejects before
        // dereferencing it.
        auto name = item.is_object() ? item.find("name") : item.end();
        if (!item.is_object() || name == item.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            error = "every sprite needs a non-empty 'name'";
            return false;
        }
        const auto& text = name->get_ref<const std::string&>();
        // Names differ by case here, as in GetSprite, which returns the first match and could not
        // reach a second sprite of the same name.
        if (!names.insert(text).second) {
            error = "sprite '" + text + "' is listed twice";
            return false;
        }
        auto sprite = ReadSprite(item, text, textureName, error);
        if (!sprite) {
            error = "sprite '" + text + "': " + error;
            return false;
        }
        sprites.push_back(std::move(sprite));
    }
    return true;
}

void RegisterBuiltInAssetLoaders() {
    // JSON files are registered as TextAsset here and as JsonAsset below, so a caller may ask for
    // either.
    for (auto kind : {kASSET_KIND::Text, kASSET_KIND::Json, kASSET_KIND::Bytes})
        AssetLoaders::Register<TextAsset>(kind, &LoadText);
    AssetLoaders::Register<JsonAsset>(kASSET_KIND::Json, &LoadJson);
    AssetLoaders::Register<Texture2D>(kASSET_KIND::Texture, &LoadTexture);
    AssetLoaders::RegisterSubAssets<Sprite>(kASSET_KIND::Texture, &LoadTextureSprites);
    AssetLoaders::Register<Sprite>(kASSET_KIND::Sprite, &LoadSprite);
    AssetLoaders::Register<SpriteAtlas>(kASSET_KIND::Atlas, &LoadAtlas);
}

} // namespace engine
