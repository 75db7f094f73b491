#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "client/foundation/core/Singleton.h"
#include "client/net/AssetBundleSetting.h"
#include "client/net/BundleKind.h"
#include "client/net/BundleManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/scene/Resources.h"

class SoundData;
namespace engine {
class AudioClip;
}
namespace Brackwen::StageNodeTool {
class StageJsonData;
}

// Where assets come from: the opened asset packs (by kind) and the built-in
// resources. Packs are read only when packs are served from the content host.
class ResourceManager : public SingletonObject<ResourceManager> {
public:
    // Prefix of every asset path inside the packs (the pack settings').
    const std::string& BundleResourceRoot() const { return AssetBundleSetting::Instance()->BundleResourcePath(); }

    // The asset at prefix + path + extension in the loaded pack of the kind;
    // null unless packs come from the content host.
    template <typename T>
    std::shared_ptr<T> LoadBundle(kBUNDLE bundleName, const std::string& path, const std::string& extension) const {
        const AssetBundleSetting* settings = AssetBundleSetting::Instance();
        if (settings->GetBundleType() != AssetBundleSetting::kBUNDLE_TYPE::Server) return nullptr;
        return BundleManager::Instance()->LoadBundleObject<T>(BundleName(bundleName), settings->BundleResourcePath() + path + extension);
    }

    // The text of the JSON asset at root + path + ".json" in the pack of the kind;
    // nothing when packs are not served, the pack or the asset is absent; the
    // empty text with the sheet type Always.
    std::optional<std::string> LoadBundleJson(kBUNDLE bundleName, const std::string& path) const;
    // The built-in text resource `path`, or nothing (logged) when absent; the
    // same sheet-type rule.
    std::optional<std::string> LoadResourceJson(const std::string& path) const;

    // The asset of type T made from the built-in resource file `path` (found as
    // Resources::LoadText finds it) by the loader registered for T on JSON
    // assets, else on text assets; null when the file is absent, no loader
    // takes T or the loader refuses the data (logged).
    template <typename T>
    static std::shared_ptr<T> LoadResource(const std::string& path) {
        return std::static_pointer_cast<T>(LoadResourceErased(path, typeid(T)));
    }

private:
    static std::shared_ptr<void> LoadResourceErased(const std::string& path, std::type_index type);

};

// Loads objects by pack kind and path.
class ResourcesLoad : public SingletonObject<ResourcesLoad> {
public:
    // The template at root + path + extension in the pack of the kind, or null.
    static std::shared_ptr<const engine::Template> LoadObject(kBUNDLE bundle, const std::string& path,
                                                              const std::string& extension);
    // The template named `name` at root + path in the pack of the kind; null
    // when it is missing or carries another name.
    static std::shared_ptr<const engine::Template> LoadSubObject(kBUNDLE bundle, const std::string& path,
                                                                 const std::string& name);
    // The clip of a sound row at FolderPath + "/" + GetPath() (blanks around the
    // name dropped): an ".ogg" of the SOUND pack, or the built-in resource at
    // that path (a description {"length", "frequency"?, "channels"?}). Null when
    // it cannot be loaded.
    static std::shared_ptr<engine::AudioClip> LoadAudioClip(const SoundData& soundData, bool isBundleClip);
    // The stage map "Scripts/StageNodePlace/<name>.json" of the Scripts pack
    // (include client/stage/StageJsonData.h to use it); nothing when the file is
    // missing, or when it does not read as a stage map (logged).
    static std::optional<Brackwen::StageNodeTool::StageJsonData> GetStageJsonData(const std::string& stageNodeFileName);
};
