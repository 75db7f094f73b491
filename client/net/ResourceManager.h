#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "client/foundation/core/Singleton.h"
#include "client/net/BundleKind.h"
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
    enum class kBUNDLE_TYPE { None = 0, Server = 1, Local = 2 };
    // Where JSON texts come from: Always asks for an online sheet, which the
    // client never has, so the JSON reads give the empty text; Possible falls
    // back to the normal source, as None does.
    enum class kSHEET_TYPE { None = 0, Always = 1, Possible = 2 };

    kBUNDLE_TYPE BundleType() const { return m_BundleType; }
    void SetBundleType(kBUNDLE_TYPE type) { m_BundleType = type; }
    kSHEET_TYPE SheetType() const { return m_SheetType; }
    void SetSheetType(kSHEET_TYPE type) { m_SheetType = type; }
    // Prefix of every asset path inside the packs.
    const std::string& BundleResourceRoot() const { return m_BundleResourceRoot; }
    void SetBundleResourceRoot(std::string root) { m_BundleResourceRoot = std::move(root); }

    void SetBundle(kBUNDLE kind, std::shared_ptr<engine::AssetPack> pack);
    std::shared_ptr<engine::AssetPack> GetBundle(kBUNDLE kind) const;
    void ClearBundles() { m_Bundles.clear(); }

    template <typename T>
    std::shared_ptr<T> LoadBundle(kBUNDLE bundleName, const std::string& path, const std::string& extension) const {
        if (m_BundleType != kBUNDLE_TYPE::Server) return nullptr;
        auto pack = GetBundle(bundleName);
        if (!pack) return nullptr;
        return pack->LoadAsset<T>(m_BundleResourceRoot + path + extension);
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

    kBUNDLE_TYPE m_BundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_SheetType = kSHEET_TYPE::None;
    std::string m_BundleResourceRoot = "Assets/Editor Default Resources/BundleResources/";
    std::map<std::string, std::shared_ptr<engine::AssetPack>> m_Bundles;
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
