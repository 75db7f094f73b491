#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// What an asset inside a pack is; the index names each asset's kind by its text name.
enum class kASSET_KIND { Text, Json, Bytes, Sprite, Atlas, Texture, Audio, Video, Skeleton, Timeline, Template };

// "text", "json", "bytes", "sprite", "atlas", "texture", "audio", "video", "skeleton", "timeline", "template".
std::string_view AssetKindName(kASSET_KIND kind);
std::optional<kASSET_KIND> ParseAssetKind(std::string_view name);

// Base of the objects a pack hands out. When the pack is unloaded together with its loaded
// objects, every object it produced is marked released: holders keep a valid object but can
// tell that it is gone from the pack and fetch it again.
class AssetObject {
public:
    explicit AssetObject(std::string name) : m_Name(std::move(name)) {}
    virtual ~AssetObject() = default;

    const std::string& Name() const { return m_Name; }
    bool IsReleased() const { return m_Released; }

private:
    friend class AssetPack;
    std::string m_Name;
    bool m_Released = false;
};

// One asset as a loader sees it: its index entry and its payload (empty for kinds that carry
// only a description, such as textures and audio clips).
struct AssetBytes {
    std::string_view Path;  // full asset path as listed by the pack
    std::string_view Name;  // file name without folder and extension
    kASSET_KIND Kind;
    const nlohmann::ordered_json& Info;  // the asset's index entry (read with <nlohmann/json.hpp>)
    std::span<const std::uint8_t> Data;

    std::string_view Text() const { return {reinterpret_cast<const char*>(Data.data()), Data.size()}; }
};

// Typed loaders by (kind, result type). A kind may be loadable as several types (a texture as a
// Texture2D and, through its sub-assets, as Sprites). Loaders return null and set the error on
// bad data; they never throw. Registration replaces an earlier loader for the same pair.
//
// Register from code that runs (start-up or first use): a static registrar object in a source
// file of a static library is dropped by the linker when nothing else in that file is used.
class AssetLoaders {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const AssetBytes&, std::string& error)>;
    template <class T>
    using SubAssetLoader = std::function<std::vector<std::shared_ptr<T>>(const AssetBytes&, std::string& error)>;

    using ErasedLoader = std::function<std::shared_ptr<void>(const AssetBytes&, std::string& error)>;
    using ErasedSubAssetLoader = std::function<std::vector<std::shared_ptr<void>>(const AssetBytes&, std::string& error)>;

    template <class T>
    static void Register(kASSET_KIND kind, Loader<T> loader) {
        RegisterErased(kind, typeid(T), [loader = std::move(loader)](const AssetBytes& bytes, std::string& error) {
            return std::shared_ptr<void>(loader(bytes, error));
        });
    }

    // Sub-assets of type T inside one asset (the sprites of a texture, the objects of a template).
    template <class T>
    static void RegisterSubAssets(kASSET_KIND kind, SubAssetLoader<T> loader) {
        RegisterSubAssetsErased(kind, typeid(T), [loader = std::move(loader)](const AssetBytes& bytes, std::string& error) {
            auto typed = loader(bytes, error);
            return std::vector<std::shared_ptr<void>>(typed.begin(), typed.end());
        });
    }

    template <class T>
    static void Unregister(kASSET_KIND kind) { UnregisterErased(kind, typeid(T)); }

    static void RegisterErased(kASSET_KIND kind, std::type_index type, ErasedLoader loader);
    static void RegisterSubAssetsErased(kASSET_KIND kind, std::type_index type, ErasedSubAssetLoader loader);
    static void UnregisterErased(kASSET_KIND kind, std::type_index type);

    // Null when nothing is registered for the pair.
    static const ErasedLoader* Find(kASSET_KIND kind, std::type_index type);
    static const ErasedSubAssetLoader* FindSubAssets(kASSET_KIND kind, std::type_index type);
};

} // namespace engine
