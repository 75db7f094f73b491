#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/content/AssetBundleSetting.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/BundleManager.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/AssetTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"

// The one gate for whole-asset loads: the opened asset packs (by name) and the
// built-in resources, JSON texts from either, and a text file of the
// streaming assets. Packs are read only when packs are served from the content host.
class ResourceManager : public SingletonGameObject<ResourceManager> {
public:
    BRACKWEN_CLASS_NAME("ResourceManager")

    // Prefix of every asset path inside the packs (the pack settings').
    const std::string& BundleResourceRoot() const { return AssetBundleSetting::Instance()->BundleResourcePath(); }

    // The asset at prefix + path + extension (nothing put between them) in the
    // loaded pack of that name (lower-cased); null unless packs come from the
    // content host, or when the pack or the asset is missing.
    template <typename T>
    std::shared_ptr<T> LoadBundle(const std::string& bundleName, const std::string& path, const std::string& extension) const {
        const AssetBundleSetting* settings = AssetBundleSetting::Instance();
        if (settings->GetBundleType() != AssetBundleSetting::kBUNDLE_TYPE::Server) return nullptr;
        return BundleManager::Instance()->LoadBundleObject<T>(ToLowerInvariant(bundleName),
                                                              settings->BundleResourcePath() + path + extension);
    }
    template <typename T>
    std::shared_ptr<T> LoadBundle(kBUNDLE bundleName, const std::string& path, const std::string& extension) const {
        return LoadBundle<T>(std::string(EnumToString(bundleName)), path, extension);
    }

    // The text of the JSON asset at path + ".json" in the pack; nothing when it
    // is missing. Sheet type Always: the empty text without loading anything.
    std::optional<std::string> LoadBundleJson(kBUNDLE bundleName, const std::string& path) const;
    std::optional<std::string> LoadBundleJson(const std::string& bundleName, const std::string& path) const;
    // The same text read in place, for big tables: held by the pack's asset, or a sheet text.
    struct BundleJsonText {
        std::shared_ptr<const engine::TextAsset> Asset;
        std::string Sheet;
        std::string_view Text() const { return Asset ? Asset->Text() : std::string_view(Sheet); }
    };
    std::optional<BundleJsonText> ViewBundleJson(kBUNDLE bundleName, const std::string& path) const;
    // The built-in text resource `path`, or nothing; the same sheet rule.
    std::optional<std::string> LoadResourceJson(const std::string& path) const;
    // The online spreadsheet source of table texts, which this build does not have.
    std::string GetGoogleSheetData(const std::string& path) const;

    // Reads the file `path` of the streaming assets folder (a web GET when the
    // joined path is a location, "://") and hands its text to the callback; an
    // unreadable file gives the empty text and an error in the log.
    void LoadStreamingAssetsToString(const std::string& path, std::function<void(const std::string&)> callback);

    // The asset of type T made from the built-in resource file `path` (found as
    // Resources::LoadText finds it) by the loader registered for T on JSON
    // assets, else on text assets; null when the file is absent, no loader
    // takes T or the loader refuses the data (logged).
    template <typename T>
    static std::shared_ptr<T> LoadResource(const std::string& path) {
        return std::static_pointer_cast<T>(LoadResourceErased(path, typeid(T)));
    }

    // The whole built-in texture at `path` (a description {"width", "height"})
    // as one sprite with its pivot at the centre; null when it is missing.
    static std::shared_ptr<engine::Sprite> LoadResourceSprite(const std::string& path);

    // Stops the streaming reads, then goes as every singleton goes.
    void DisposeObject() override;

    static std::string ToLowerInvariant(std::string text);

protected:
    bool WantsUpdate() const override { return false; }

private:
    static std::shared_ptr<void> LoadResourceErased(const std::string& path, std::type_index type);
    std::optional<std::string> ApplySheetRule(const std::string& path) const;
    engine::Routine StreamingAssetsRoutine(std::string path, std::function<void(const std::string&)> callback);
};
