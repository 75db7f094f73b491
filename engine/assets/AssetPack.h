#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Hash128.h"
#include "engine/assets/PackManifest.h"

namespace engine {

// An asset pack: a file of assets found by path.
//
// File format. A zip archive holding
//   index.json         the index (below)
//   data/<asset path>  the payload of each asset that carries one
// whose archive comment is "BPACK1 " followed by 32 hexadecimal digits: the MD5 of every byte of
// the file before those digits. Opening checks that digest first, so a truncated file or any
// changed byte is refused before the archive is read; the zip's own CRCs are checked as every
// entry is read.
//
// index.json:
//   {
//     "format": 1,
//     "name": "textures",
//     "assets": [
//       { "path": "<full asset path>", "kind": "<kind name>", "entry": "data/<full asset path>", "size": 123, ... },
//       ...
//     ],
//     "packs": [ { "name": "textures", "hash": "<32 hex digits>" }, ... ]
//   }
// "assets" is in the order the pack lists its names. "entry" and "size" (payload bytes) appear
// only on assets with a payload. "packs" appears only in a manifest pack: every pack of a content
// version with the hash of its file. Per kind:
//   text, json, bytes, skeleton, timeline, template: the file itself is the payload.
//   texture: "width", "height", "sprites": [ { "name", "width", "height", "pivotX"?, "pivotY"? } ]
//            (the sprites are the texture's sub-assets; pivots are fractions, 0.5 when absent)
//   sprite:  "width", "height", "pivotX"?, "pivotY"?
//   atlas:   "sprites": [ as for a texture ]
//   audio:   "length" (seconds)
//   video:   "length" (seconds), "width", "height"
// Textures, sprites, atlases, audio and video carry no payload. Further fields written by the
// pack tool from an asset's meta file are kept as they are, for that kind's loader. The loaders
// of text, json, bytes, texture, sprite and atlas are built in (AssetTypes.h); the media,
// skeleton and timeline classes register theirs, and the scene layer registers the template
// loader, which maps a template asset's path to the template builder registered under it.
//
// A pack is opened once and shared; the objects it hands out are cached so that loading the same
// asset twice gives the same object. Main thread only.
class AssetPack {
public:
    static constexpr int kFORMAT = 1;

    // Null, with the reason, when the file is missing, truncated, altered or malformed.
    static std::shared_ptr<AssetPack> OpenFile(const std::filesystem::path& path, std::string* error = nullptr);
    // `label` names the pack in error messages.
    static std::shared_ptr<AssetPack> OpenMemory(std::vector<std::uint8_t> bytes, std::string_view label,
                                                 std::string* error = nullptr);

    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;
    ~AssetPack();

    const std::string& Name() const { return m_Name; }
    // MD5 of the whole pack file.
    const Hash128& Hash() const { return m_Hash; }
    bool IsLoaded() const { return m_Loaded; }

    // Full asset paths in the pack's order; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    // The same paths, in place, without a copy of the list.
    template <class F>
    void ForEachAssetName(F&& visit) const {
        for (const Entry& entry : m_Entries) visit(entry.Path);
    }
    // Paths match exactly or, failing that, ignoring ASCII case.
    bool Contains(std::string_view path) const;
    std::optional<kASSET_KIND> KindOf(std::string_view path) const;

    // The asset at `path` as a T, or null (and the reason) when the pack is unloaded, has no such
    // asset, nothing loads that kind as a T, or the asset's data is bad. When only sub-assets of
    // type T exist (a texture asked for as a Sprite), the first sub-asset.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadErased(path, typeid(T), &BaseOf<T>, error));
    }

    // The sub-assets of type T of the asset at `path` (the sprites of a texture); an asset with
    // no sub-asset loader for T gives itself alone. Empty when nothing loads.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(std::string_view path, std::string* error = nullptr) {
        return Cast<T>(LoadWithSubAssetsErased(path, typeid(T), &BaseOf<T>, error));
    }

    // Every object of type T in the pack, sub-assets included, in the pack's order. Assets that
    // fail to load are skipped; the first failure's reason is reported.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets(std::string* error = nullptr) {
        return Cast<T>(LoadAllErased(typeid(T), &BaseOf<T>, error));
    }

    // The index of pack names and hashes when this is a manifest pack, else null.
    const PackManifest* Manifest() const { return m_Manifest ? &*m_Manifest : nullptr; }

    // Closes the pack: its data is dropped and every later load fails. With `unloadLoadedObjects`
    // the objects it handed out are marked released (callers' copies stay valid); either way the
    // pack stops holding them.
    void Unload(bool unloadLoadedObjects);

private:
    using BaseCast = AssetObject* (*)(void*);

    struct Entry {
        std::string Path;
        std::string Name;
        kASSET_KIND Kind;
        // Held apart so that this header needs only the JSON library's declarations.
        std::shared_ptr<const nlohmann::ordered_json> Info;
        std::vector<std::uint8_t> Data;
    };

    struct CachedObject {
        std::shared_ptr<void> Object;
        AssetObject* Base;
    };

    friend class PackCache;

    AssetPack() = default;
    // OpenMemory without the log line, for callers that report the failure themselves.
    static std::shared_ptr<AssetPack> Open(std::vector<std::uint8_t> bytes, std::string_view label, std::string& error);

    template <class T>
    static AssetObject* BaseOf(void* object) {
        if constexpr (std::is_base_of_v<AssetObject, T>)
            return static_cast<T*>(object);
        else
            return nullptr;
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> Cast(const std::vector<std::shared_ptr<void>>& objects) {
        std::vector<std::shared_ptr<T>> typed;
        typed.reserve(objects.size());
        for (const auto& o : objects) typed.push_back(std::static_pointer_cast<T>(o));
        return typed;
    }

    bool ReadArchive(const std::vector<std::uint8_t>& bytes, std::string& error);
    bool ReadIndex(const std::string& text, std::string& error);
    const Entry* FindEntry(std::string_view path) const;
    std::size_t IndexOf(const Entry* entry) const { return static_cast<std::size_t>(entry - m_Entries.data()); }
    AssetBytes BytesOf(const Entry& entry) const;

    std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type, BaseCast base, std::string* error);
    std::vector<std::shared_ptr<void>> LoadWithSubAssetsErased(std::string_view path, std::type_index type, BaseCast base,
                                                               std::string* error);
    std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, BaseCast base, std::string* error);
    std::shared_ptr<void> LoadEntry(const Entry& entry, std::type_index type, BaseCast base, std::string& error);
    const std::vector<CachedObject>* LoadSubAssetsOf(const Entry& entry, std::type_index type, BaseCast base,
                                                     std::string& error);
    std::string Fail(std::string_view message) const;

    std::string m_Name;
    std::string m_Label;
    Hash128 m_Hash;
    bool m_Loaded = false;
    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, std::size_t> m_ByPath;
    std::unordered_map<std::string, std::size_t> m_ByFoldedPath;
    std::optional<PackManifest> m_Manifest;
    std::map<std::pair<std::size_t, std::type_index>, CachedObject> m_Objects;
    std::map<std::pair<std::size_t, std::type_index>, std::vector<CachedObject>> m_SubObjects;
    std::function<void()> m_OnUnloaded;
};

} // namespace engine
