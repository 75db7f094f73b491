#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetPack.h"
#include "engine/assets/Hash128.h"

namespace engine {

// A disk folder of packs keyed by name and hash: <root>/<name>/<32 hex digits>. A pack is stored
// only when its bytes match the hash it is stored under, and written beside its final place and
// renamed there, so a failed store never replaces what is already cached. Loading re-checks the
// hash and refuses an entry that no longer matches. A loaded pack is kept and shared until it is
// unloaded. Main thread only.
class PackCache {
public:
    // Creates the folder when needed; Ready() tells whether that worked.
    explicit PackCache(std::filesystem::path root);
    PackCache(const PackCache&) = delete;
    PackCache& operator=(const PackCache&) = delete;
    ~PackCache();

    bool Ready() const { return m_Ready; }
    const std::filesystem::path& Root() const { return m_Root; }

    // Pack names become folder names: letters, digits, '.', '_' and '-', not starting with '.'.
    static bool IsValidPackName(std::string_view name);

    bool IsCached(std::string_view name, const Hash128& hash) const;
    // The hashes cached under a name, in no particular order.
    std::vector<Hash128> CachedVersions(std::string_view name) const;

    bool Store(std::string_view name, const Hash128& hash, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    bool StoreFile(std::string_view name, const Hash128& hash, const std::filesystem::path& source,
                   std::string* error = nullptr);
    // Where a download of the pack is written before it is adopted: a file of the cache's own
    // folder that no pack name can take.
    std::filesystem::path DownloadPathOf(std::string_view name) const;
    // Moves a downloaded file into its place when its bytes match the hash, without reading it
    // into memory. The file is gone afterwards either way.
    bool AdoptFile(std::string_view name, const Hash128& hash, const std::filesystem::path& file, std::string* error = nullptr);

    // Deletes every cached version of the pack and forgets the ones kept open (their holders keep
    // them). True when nothing of the name is left on disk.
    bool RemoveAllVersions(std::string_view name, std::string* error = nullptr);

    // The pack cached under (name, hash): the kept one when it is still loaded, else read, checked
    // against the hash, opened and kept. Null, with the reason, otherwise; nothing on disk changes.
    std::shared_ptr<AssetPack> Load(std::string_view name, const Hash128& hash, std::string* error = nullptr);

private:
    using Key = std::pair<std::string, Hash128>;
    struct OpenPacks {
        std::map<Key, std::shared_ptr<AssetPack>> Packs;
    };

    std::filesystem::path PathOf(std::string_view name, const Hash128& hash) const;
    bool CheckUsable(std::string_view name, std::string& error) const;

    std::filesystem::path m_Root;
    bool m_Ready = false;
    // Shared with the unload hooks of the packs handed out, which may outlive the cache.
    std::shared_ptr<OpenPacks> m_Open = std::make_shared<OpenPacks>();
};

} // namespace engine
