/*
 * Loads templates, JSON texts, audio clips and stage maps from either the asset packs or the
 * built-in resources. Pack requests go through LoadBundle, which adds the root prefix and the
 * extension. Built-in ones go through LoadResourceErased, which picks a registered loader by the
 * requested type and hands it the file's bytes. A failed load comes back as null or an empty
 * optional, so callers have to test the result.
 */
#include "client/net/ResourceManager.h"

#include <cctype>
#include <cstdint>
#include <span>

#include "client/data/tables/SoundData.h"
#include "client/stage/StageJsonData.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

// Packs are looked up by the lower-case enum name, so SOUND becomes "sound". The cast to unsigned
// char is needed because std::tolower is undefined for negative char values.
std::string BundleName(kBUNDLE kind) {
    std::string name = EnumToString(kind);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}


std::optional<std::string> ResourceManager::LoadBundleJson(kBUNDLE bundleName, const std::string& path) const {
    // Answered before any pack is touched, so even a path that does not exist yields a present but
    // empty text. Callers must tell that apart from nothing, which means the asset was not found.
    if (AssetBundleSetting::Instance()->GetSheetType() == AssetBundleSetting::kSHEET_TYPE::Always) return std::string();
    auto asset = LoadBundle<engine::TextAsset>(bundleName, path, ".json");
    if (!asset) return std::nullopt;
    return std::string(asset->Text());
}

std::optional<std::string> ResourceManager::LoadResourceJson(const std::string& path) const {
    if (AssetBundleSetting::Instance()->GetSheetType() == AssetBundleSetting::kSHEET_TYPE::Always) return std::string();
    return engine::Resources::LoadText(path);
}

std::shared_ptr<const engine::Template> ResourcesLoad::LoadObject(kBUNDLE bundle, const std::string& path,
                                                                  const std::string& extension) {
    return ResourceManager::Instance()->LoadBundle<engine::Template>(bundle, path, extension);
}

std::shared_ptr<const engine::Template> ResourcesLoad::LoadSubObject(kBUNDLE bundle, const std::string& path,
                                                                     const std::string& name) {
    auto object = LoadObject(bundle, path, "");
    // The path alone selects the template; the name is only a check on it, not a search among its
    // children.
    return object && object->Name() == name ? object : nullptr;
}

namespace {
// Built-in clips are descriptions in JSON, as the packs' index describes theirs.
std::shared_ptr<engine::AudioClip> ReadBuiltInAudioClip(const engine::AssetBytes& bytes, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the same error as a missing length.
    auto doc = nlohmann::json::parse(bytes.Text(), nullptr, false);
    if (!doc.is_object() || !doc.contains("length") || !doc["length"].is_number() || doc["length"].get<double>() < 0) {
        error = "an audio clip description needs a 'length' in seconds";
        return nullptr;
    }
    auto readInt = [&](const char* key, int fallback) {
        // A value that is not a JSON integer counts as absent: a frequency of 22050.5 yields the
        // fallback 44100.
        return doc.contains(key) && doc[key].is_number_integer() ? doc[key].get<int>() : fallback;
    };
    return std::make_shared<engine::AudioClip>(std::string(bytes.Name), doc["length"].get<float>(),
                                               readInt("frequency", 44100), readInt("channels", 2));
}

// Only the ends are trimmed, so " theme a " becomes "theme a". Text made of blanks alone ends with
// first equal to last and gives an empty string.
std::string TrimBlanks(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}
} // namespace

std::shared_ptr<engine::AudioClip> ResourcesLoad::LoadAudioClip(const SoundData& soundData, bool isBundleClip) {
    std::string path = soundData.FolderPath + "/" + TrimBlanks(soundData.GetPath());
    if (isBundleClip) return ResourceManager::Instance()->LoadBundle<engine::AudioClip>(kBUNDLE::SOUND, path, ".ogg");
    // The static initializer registers the clip loader once, on the first built-in request. It
    // must run before LoadResource, which finds its loader by type and returns null when there is
    // none.
    static const bool registered =
        (engine::AssetLoaders::Register<engine::AudioClip>(engine::kASSET_KIND::Json, &ReadBuiltInAudioClip), true);
    (void)registered;
    return ResourceManager::LoadResource<engine::AudioClip>(path);
}

std::optional<Brackwen::StageNodeTool::StageJsonData> ResourcesLoad::GetStageJsonData(const std::string& stageNodeFileName) {
    static constexpr const char* kPATH_STAGE_NODE_JSON = "Scripts/StageNodePlace/{0}";
    const std::string path = platform::Format(kPATH_STAGE_NODE_JSON, {stageNodeFileName});
    auto asset = ResourceManager::Instance()->LoadBundle<engine::TextAsset>(kBUNDLE::Scripts, path, ".json");
    if (!asset) return std::nullopt;
    Brackwen::StageNodeTool::StageJsonData data;
    std::string error;
    // A map that is present but unreadable is logged, while a missing one returned quietly above;
    // the caller sees nothing in both cases.
    if (!platform::FromJSONText(asset->Text(), data, &error)) {
        engine::Log::Error("stage map " + path + ".json cannot be read: " + error);
        return std::nullopt;
    }
    return data;
}

// LoadResource casts the result back to T without a check, so a loader must produce exactly the
// type it is registered under.
std::shared_ptr<void> ResourceManager::LoadResourceErased(const std::string& path, std::type_index type) {
    // Testing first lets an absent file return null without the log entry that LoadText makes.
    if (!engine::Resources::HasText(path)) return nullptr;
    const engine::AssetLoaders::ErasedLoader* loader = engine::AssetLoaders::Find(engine::kASSET_KIND::Json, type);
    engine::kASSET_KIND kind = engine::kASSET_KIND::Json;
    // JSON loaders take precedence. The kind changes together with the loader, so that the bytes
    // are labelled with the kind they are read as.
    if (!loader) {
        loader = engine::AssetLoaders::Find(engine::kASSET_KIND::Text, type);
        kind = engine::kASSET_KIND::Text;
    }
    if (!loader) {
        engine::Log::Error("nothing loads the built-in resource " + path + " as the type asked for");
        return nullptr;
    }
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // The asset is named after the last part of its path: "Sound/Bgm/title" gives "title", and a
    // path without a slash is used whole.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    static const nlohmann::ordered_json kNO_INFO = nlohmann::ordered_json::object();
    // The span views the buffer of text without copying it, so text has to live until the loader
    // returns, and a loader must copy whatever bytes it wants to keep.
    engine::AssetBytes bytes{path, name, kind, kNO_INFO,
                             std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text->data()), text->size())};
    std::string error;
    std::shared_ptr<void> asset = (*loader)(bytes, error);
    if (!asset) engine::Log::Error("built-in resource " + path + " could not be loaded: " + error);
    return asset;
}
