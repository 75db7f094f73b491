/*
 * Keeps pack files on disk, one folder per name and one file per hash, and shares the packs opened
 * from them. Operations on cached packs pass CheckUsable before they touch the name's folder.
 * StoreFile reads a file and hands its bytes to Store, while AdoptFile hashes a file where it lies
 * and renames it into place, which suits a download written to DownloadPathOf. Load fills m_Open;
 * entries leave it through a pack's unload hook, through RemoveAllVersions, or when a later Load
 * finds the pack no longer loaded.
 */
#include "engine/assets/PackCache.h"

#include <system_error>

#include "engine/assets/AssetFiles.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Logs the reason even when the caller passed no error string, and returns false so that a failing
// method can report and return in one statement.
bool Report(std::string* error, const std::string& reason) {
    Log::Error(reason);
    if (error) *error = reason;
    return false;
}
} // namespace

PackCache::PackCache(std::filesystem::path root) : m_Root(std::move(root)) {
    std::error_code ec;
    std::filesystem::create_directories(m_Root, ec);
    // The folder test decides, not the result of the creation, because create_directories also
    // returns false for a folder that already exists.
    m_Ready = std::filesystem::is_directory(m_Root, ec);
    if (!m_Ready) Log::Error("pack cache folder '" + m_Root.string() + "' cannot be created");
}

PackCache::~PackCache() = default;

bool PackCache::IsValidPackName(std::string_view name) {
    // Refusing a leading '.' rules out "." and "..", which would lead out of the name's own
    // folder, and keeps names apart from the dotted download files in the root.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path PackCache::PathOf(std::string_view name, const Hash128& hash) const {
    return m_Root / std::string(name) / hash.ToString();
}

bool PackCache::CheckUsable(std::string_view name, std::string& error) const {
    if (!m_Ready) {
        error = "the pack cache is not ready";
        return false;
    }
    if (!IsValidPackName(name)) {
        error = "'" + std::string(name) + "' is not a usable pack name";
        return false;
    }
    return true;
}

bool PackCache::IsCached(std::string_view name, const Hash128& hash) const {
    // A failed check just means "not cached" here, so its reason is dropped and nothing is logged.
    // Only the file's presence is tested; its bytes are first hashed in Load.
    std::string ignored;
    if (!CheckUsable(name, ignored)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name, hash), ec);
}

std::vector<Hash128> PackCache::CachedVersions(std::string_view name) const {
    std::vector<Hash128> versions;
    std::string ignored;
    if (!CheckUsable(name, ignored)) return versions;
    std::error_code ec;
    // A name without a folder sets ec at once, so the loop never runs and the list comes back
    // empty.
    for (std::filesystem::directory_iterator it(m_Root / std::string(name), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // A file whose name does not parse as a hash is passed over, so stray files in the folder
        // are not reported as versions.
        if (auto hash = Hash128::Parse(it->path().filename().string())) versions.push_back(*hash);
    }
    return versions;
}

bool PackCache::Store(std::string_view name, const Hash128& hash, std::span<const std::uint8_t> bytes, std::string* error) {
    std::string reason;
    if (!CheckUsable(name, reason)) return Report(error, "pack cache: cannot store '" + std::string(name) + "': " + reason);
    // Hashing comes before any folder or file is made, so mismatched bytes leave the disk
    // untouched.
    auto actual = Hash128::Compute(bytes);
    if (actual != hash)
        return Report(error, "pack cache: '" + std::string(name) + "' is not stored: its bytes hash to " + actual.ToString() +
                                 ", not " + hash.ToString());
    std::error_code ec;
    std::filesystem::create_directories(m_Root / std::string(name), ec);
    if (!WriteFileAtomically(PathOf(name, hash), bytes, reason))
        return Report(error, "pack cache: '" + std::string(name) + "' is not stored: " + reason);
    return true;
}

bool PackCache::StoreFile(std::string_view name, const Hash128& hash, const std::filesystem::path& source, std::string* error) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadFileBytes(source, bytes, reason))
        return Report(error, "pack cache: '" + std::string(name) + "' is not stored: " + reason);
    return Store(name, hash, bytes, error);
}

std::filesystem::path PackCache::DownloadPathOf(std::string_view name) const {
    // The pack "ui" gets ".ui.download" in the root. The hash is not part of the name, so two
    // versions of one pack share this path and cannot be downloaded side by side.
    return m_Root / ("." + std::string(name) + ".download");
}

bool PackCache::AdoptFile(std::string_view name, const Hash128& hash, const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    auto fail = [&](const std::string& reason) {
        // Every failure deletes the downloaded file, including an unusable name, so a bad download
        // is not left behind. The reason is already a string of its own, so reusing ec here does
        // not disturb it.
        std::filesystem::remove(file, ec);
        return Report(error, "pack cache: '" + std::string(name) + "' is not stored: " + reason);
    };
    std::string reason;
    if (!CheckUsable(name, reason)) return fail(reason);
    const std::optional<Hash128> actual = Hash128::ComputeFile(file, &reason);
    if (!actual) return fail(reason);
    if (*actual != hash) return fail("its bytes hash to " + actual->ToString() + ", not " + hash.ToString());
    std::filesystem::create_directories(m_Root / std::string(name), ec);
    // The rename sets ec afresh, so a folder that could not be created shows up here as a failed
    // rename. A rename cannot cross file systems, which is why downloads go inside the cache root.
    std::filesystem::rename(file, PathOf(name, hash), ec);
    if (ec) return fail(ec.message());
    return true;
}

bool PackCache::RemoveAllVersions(std::string_view name, std::string* error) {
    std::string reason;
    // This check must stay ahead of remove_all: an empty name would make the path the cache root
    // itself and delete every pack.
    if (!CheckUsable(name, reason)) return Report(error, "pack cache: cannot remove '" + std::string(name) + "': " + reason);
    // Only the cache's own references are dropped, for all hashes of the name, and this happens
    // even if the deletion below then fails.
    std::erase_if(m_Open->Packs, [&](const auto& item) { return item.first.first == name; });
    std::error_code ec;
    std::filesystem::remove_all(m_Root / std::string(name), ec);
    if (ec) return Report(error, "pack cache: cannot remove '" + std::string(name) + "': " + ec.message());
    return true;
}

std::shared_ptr<AssetPack> PackCache::Load(std::string_view name, const Hash128& hash, std::string* error) {
    std::string reason;
    auto fail = [&](const std::string& why) {
        Report(error, "pack cache: '" + std::string(name) + "' (" + hash.ToString() + ") cannot be loaded: " + why);
        return std::shared_ptr<AssetPack>();
    };
    if (!CheckUsable(name, reason)) return fail(reason);

    Key key{std::string(name), hash};
    if (auto it = m_Open->Packs.find(key); it != m_Open->Packs.end()) {
        // A pack still loaded is returned without touching the disk. One that has been unloaded is
        // dropped and read again from its file.
        if (it->second->IsLoaded()) return it->second;
        m_Open->Packs.erase(it);
    }

    auto path = PathOf(name, hash);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("it is not in the cache");
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, reason)) return fail(reason);
    auto actual = Hash128::Compute(bytes);
    if (actual != hash) return fail("the cached file hashes to " + actual.ToString() + " and is not used");

    auto pack = AssetPack::Open(std::move(bytes), name, reason);
    if (!pack) return fail(reason);
    // Both captures are weak. A strong pointer to the pack would make it own itself through its
    // hook and never be freed, and a strong pointer to the map would keep it alive after the
    // cache.
    std::weak_ptr<OpenPacks> open = m_Open;
    std::weak_ptr<AssetPack> self = pack;
    pack->m_OnUnloaded = [open, self, key] {
        auto packs = open.lock();
        if (!packs) return;
        auto it = packs->Packs.find(key);
        // The key alone is not enough: after a reload it may belong to a newer pack, which the old
        // pack's hook must not remove.
        if (it != packs->Packs.end() && it->second == self.lock()) packs->Packs.erase(it);
    };
    m_Open->Packs.emplace(std::move(key), pack);
    if (error) error->clear();
    return pack;
}

} // namespace engine

