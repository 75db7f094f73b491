/*
 * Opens a pack from a file or from memory, verifies it, and hands out typed objects made from its
 * assets. Opening checks the trailer digest, reads index.json, then copies each payload out of the
 * zip, so the archive is closed before the pack is returned. Loading finds the entry by path, asks
 * AssetLoaders for a loader of the wanted type and caches the result by entry index and type.
 * Unload clears entries and caches, so the load functions test m_Loaded before they look anything
 * up.
 */
#include "engine/assets/AssetPack.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/PackIndexJson.h"
#include "engine/core/Demangle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char* kINDEX_ENTRY = "index.json";
// 1 GiB, the largest entry accepted, whatever its compression.
constexpr std::uint64_t kMAX_ENTRY_BYTES = 1ull << 30;
// Deflate shrinks nothing by more than about 1032 to 1: an entry claiming more is lying.
constexpr std::uint64_t kMAX_COMPRESSION_RATIO = 1032;

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (auto& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// File name without folder and extension: "Textures/UI/Icon_01.png" gives "Icon_01".
std::string AssetNameOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    auto file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "a.b.png" gives "a.b". A leading dot is no extension, so
    // ".config" keeps its whole name.
    auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}


// Closes the archive by discarding it, as nothing is ever written back.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// Reads one entry whole; libzip checks its CRC once the last byte is read. Nothing is allocated
// beyond what the entry's bytes in an archive of `archiveBytes` can really hold.
bool ReadEntry(zip_t* archive, std::uint64_t archiveBytes, const char* name, std::uint64_t expectedSize,
               bool checkSize, std::vector<std::uint8_t>& data, std::string& error) {
    // The raw flag compares the name's bytes as they are, without converting between character
    // encodings.
    zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_ENC_RAW);
    if (index < 0) {
        error = std::string("entry '") + name + "' is missing from the archive";
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks which fields it filled in; the size checks below need all three.
    constexpr zip_uint64_t kNEEDED = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 || (st.valid & kNEEDED) != kNEEDED) {
        error = std::string("entry '") + name + "' cannot be read: " + zip_strerror(archive);
        return false;
    }
    // Runs before any allocation. A stored entry may claim at most its own bytes; a compressed one
    // of 100 bytes may claim at most 103200. Bounding comp_size by the archive's size first also
    // keeps the product small.
    if (st.comp_size > archiveBytes ||
        st.size > (st.comp_method == ZIP_CM_STORE ? st.comp_size : st.comp_size * kMAX_COMPRESSION_RATIO)) {
        error = std::string("entry '") + name + "' claims " + std::to_string(st.size) + " bytes, more than its " +
                std::to_string(st.comp_size) + " bytes in the archive can hold";
        return false;
    }
    // The index itself is read with checkSize false, since nothing states its size beforehand; the
    // upper limit applies to it all the same.
    if ((checkSize && st.size != expectedSize) || st.size > kMAX_ENTRY_BYTES) {
        error = std::string("entry '") + name + "' has " + std::to_string(st.size) + " bytes, the index says " +
                std::to_string(expectedSize);
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        error = std::string("entry '") + name + "' cannot be opened: " + zip_strerror(archive);
        return false;
    }
    data.assign(static_cast<std::size_t>(st.size), 0);
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        // Once the declared bytes are in, one more byte is asked for. For an entry of 5 bytes, the
        // next read must return 0; a returned byte makes the total 6 and the entry is refused.
        // This spare byte keeps the extra data out of the buffer, and reading on to the end lets
        // libzip check the CRC. An empty entry starts here directly.
        std::uint8_t overflow;
        void* target = total < st.size ? static_cast<void*>(data.data() + total) : &overflow;
        zip_uint64_t want = total < st.size ? st.size - total : 1;
        zip_int64_t n = zip_fread(file, target, want);
        if (n < 0) {
            error = std::string("entry '") + name + "' is damaged: " + zip_file_strerror(file);
            ok = false;
            break;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (total > st.size) {
            error = std::string("entry '") + name + "' holds more bytes than it declares";
            ok = false;
            break;
        }
    }
    if (ok && total != st.size) {
        error = std::string("entry '") + name + "' ends early";
        ok = false;
    }
    // Closed on every path, but an earlier error keeps its more exact message.
    if (zip_fclose(file) != 0 && ok) {
        error = std::string("entry '") + name + "' is damaged";
        ok = false;
    }
    return ok;
}

// Checks the seal before libzip sees the bytes. The trailer is 39 bytes, 7 of tag and 32 of
// digits, so the shortest accepted length is 61. The digest covers everything before the digits,
// the tag included: for a file of 1000 bytes, the first 968.
bool CheckTrailer(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The smallest zip is its 22-byte end record.
    if (bytes.size() < 22 + kPACK_TRAILER_LENGTH) {
        error = "the file is too short to be a pack (truncated?)";
        return false;
    }
    auto tail = bytes.end() - static_cast<std::ptrdiff_t>(kPACK_TRAILER_LENGTH);
    if (!std::equal(kPACK_TRAILER_TAG.begin(), kPACK_TRAILER_TAG.end(), tail)) {
        error = "the file does not end with a pack trailer (truncated, or not a pack)";
        return false;
    }
    // Compared as text: the seal is written in lower case, and an upper-case digit is a change.
    std::string_view digits(reinterpret_cast<const char*>(&*tail) + kPACK_TRAILER_TAG.size(), 32);
    auto actual = Hash128::Compute(std::span(bytes.data(), bytes.size() - 32));
    if (actual.ToString() != digits) {
        error = "the file is damaged or was altered (its digest does not match)";
        return false;
    }
    return true;
}
} // namespace

AssetPack::~AssetPack() = default;

std::shared_ptr<AssetPack> AssetPack::OpenFile(const std::filesystem::path& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadFileBytes(path, bytes, reason)) {
        reason = "pack '" + path.string() + "' cannot be opened: " + reason;
        // Logged here because OpenMemory, which logs the other failures, is not reached.
        Log::Error(reason);
        if (error) *error = reason;
        return nullptr;
    }
    return OpenMemory(std::move(bytes), path.string(), error);
}

std::shared_ptr<AssetPack> AssetPack::OpenMemory(std::vector<std::uint8_t> bytes, std::string_view label, std::string* error) {
    std::string reason;
    auto pack = Open(std::move(bytes), label, reason);
    if (!pack) Log::Error(reason);
    // Written on success too, as an empty string, so a caller may reuse the same variable.
    if (error) *error = reason;
    return pack;
}

std::shared_ptr<AssetPack> AssetPack::Open(std::vector<std::uint8_t> bytes, std::string_view label, std::string& error) {
    std::shared_ptr<AssetPack> pack(new AssetPack());
    pack->m_Label = std::string(label);
    std::string reason;
    // On any failure the half-filled pack is dropped here, so callers get either a complete pack
    // or null.
    if (!CheckTrailer(bytes, reason) || !pack->ReadArchive(bytes, reason)) {
        error = "pack '" + std::string(label) + "' is refused: " + reason;
        return nullptr;
    }
    // Taken over the whole file, trailer included, so it differs from the digest written in the
    // trailer.
    pack->m_Hash = Hash128::Compute(bytes);
    pack->m_Loaded = true;
    error.clear();
    return pack;
}

bool AssetPack::ReadArchive(const std::vector<std::uint8_t>& bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 means libzip borrows the buffer without freeing it: bytes must outlive the archive,
    // which is closed when this method returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    ArchivePtr archive(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr);
    if (!archive) {
        error = std::string("not a readable zip archive: ") + zip_error_strerror(&zipError);
        // A successful open takes ownership of the source; after a failed one it still belongs to
        // the caller and must be freed here.
        if (source) zip_source_free(source);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);

    std::vector<std::uint8_t> indexBytes;
    if (!ReadEntry(archive.get(), bytes.size(), kINDEX_ENTRY, 0, false, indexBytes, error)) return false;
    // The index comes first, since it fills m_Entries and names the zip entry that holds each
    // payload.
    if (!ReadIndex(std::string(indexBytes.begin(), indexBytes.end()), error)) return false;

    for (auto& entry : m_Entries) {
        const auto& info = *entry.Info;
        auto it = info.find("entry");
        // An asset without 'entry' has only a description; its Data stays empty.
        if (it == info.end()) continue;
        auto size = info.find("size");
        // The size must be a non-negative whole number: -1, 1.5 and "12" are all refused.
        if (!it->is_string() || size == info.end() || !size->is_number_unsigned()) {
            error = "asset '" + entry.Path + "' has a malformed 'entry' or 'size'";
            return false;
        }
        std::string reason;
        if (!ReadEntry(archive.get(), bytes.size(), it->get_ref<const std::string&>().c_str(),
                       size->get<std::uint64_t>(), true, entry.Data, reason)) {
            error = "asset '" + entry.Path + "': " + reason;
            return false;
        }
    }
    return true;
}

bool AssetPack::ReadIndex(const std::string& text, std::string& error) {
    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    auto index = nlohmann::ordered_json::parse(text, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        error = "index.json is not a JSON object";
        return false;
    }
    auto format = index.find("format");
    if (format == index.end() || !format->is_number_integer() || format->get<int>() != kFORMAT) {
        error = "index.json has no supported 'format' (expected " + std::to_string(kFORMAT) + ")";
        return false;
    }
    auto name = index.find("name");
    if (name == index.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        error = "index.json has no 'name'";
        return false;
    }
    m_Name = name->get<std::string>();
    auto assets = index.find("assets");
    if (assets == index.end() || !assets->is_array()) {
        error = "index.json has no 'assets' list";
        return false;
    }
    m_Entries.reserve(assets->size());
    for (auto& item : *assets) {
        if (!item.is_object() || !item.contains("path") || !item["path"].is_string() || !item.contains("kind") ||
            !item["kind"].is_string()) {
            error = "an index item lacks a text 'path' or 'kind'";
            return false;
        }
        auto path = item["path"].get<std::string>();
        auto kind = ParseAssetKind(item["kind"].get_ref<const std::string&>());
        if (path.empty() || !kind) {
            error = "asset '" + path + "' has an empty path or an unknown kind '" + item["kind"].get<std::string>() + "'";
            return false;
        }
        // The number stored is the position the entry takes when it is pushed below, so both maps
        // must be filled before the push.
        if (!m_ByPath.emplace(path, m_Entries.size()).second) {
            error = "asset '" + path + "' is listed twice";
            return false;
        }
        // emplace keeps the first of several paths that differ only in case. With "UI/A.png"
        // listed before "ui/a.png", a lookup of "UI/a.PNG" finds the former.
        m_ByFoldedPath.emplace(FoldCase(path), m_Entries.size());
        // Moves the item out of the parsed index, so everything needed from it is read before this
        // line.
        m_Entries.push_back({path, AssetNameOf(path), *kind, std::make_shared<const nlohmann::ordered_json>(std::move(item)), {}});
    }
    auto packs = index.find("packs");
    if (packs != index.end()) {
        // The manifest is optional, but one that is present and malformed refuses the whole pack.
        m_Manifest = ReadPackManifest(*packs, error);
        if (!m_Manifest) {
            error = "index.json 'packs': " + error;
            return false;
        }
    }
    return true;
}

std::vector<std::string> AssetPack::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& e : m_Entries) names.push_back(e.Path);
    return names;
}

// An exact match wins over one that ignores case. The pointer lasts until Unload clears the
// entries.
const AssetPack::Entry* AssetPack::FindEntry(std::string_view path) const {
    if (auto it = m_ByPath.find(std::string(path)); it != m_ByPath.end()) return &m_Entries[it->second];
    if (auto it = m_ByFoldedPath.find(FoldCase(path)); it != m_ByFoldedPath.end()) return &m_Entries[it->second];
    return nullptr;
}

bool AssetPack::Contains(std::string_view path) const { return FindEntry(path) != nullptr; }

std::optional<kASSET_KIND> AssetPack::KindOf(std::string_view path) const {
    const auto* entry = FindEntry(path);
    return entry ? std::optional(entry->Kind) : std::nullopt;
}

// The result only views the entry's strings, description and payload, so it must not be kept
// beyond the entry's life.
AssetBytes AssetPack::BytesOf(const Entry& entry) const {
    return AssetBytes{entry.Path, entry.Name, entry.Kind, *entry.Info, entry.Data};
}

std::string AssetPack::Fail(std::string_view message) const {
    // The label stands in until the index has supplied a name.
    return "pack '" + (m_Name.empty() ? m_Label : m_Name) + "': " + std::string(message);
}

// Returns the cached list, running the loader the first time. Null with no error set means no
// sub-asset loader exists, so callers check for one beforehand to tell the cases apart.
const std::vector<AssetPack::CachedObject>* AssetPack::LoadSubAssetsOf(const Entry& entry, std::type_index type, BaseCast base,
                                                                        std::string& error) {
    auto key = std::make_pair(IndexOf(&entry), type);
    if (auto it = m_SubObjects.find(key); it != m_SubObjects.end()) return &it->second;
    const auto* loader = AssetLoaders::FindSubAssets(entry.Kind, type);
    if (!loader) return nullptr;
    std::string reason;
    auto objects = (*loader)(BytesOf(entry), reason);
    // A message counts as failure even if objects came with it. Failures are not cached, so the
    // next request runs the loader again.
    if (!reason.empty()) {
        error = Fail("asset '" + entry.Path + "': " + reason);
        return nullptr;
    }
    std::vector<CachedObject> cached;
    cached.reserve(objects.size());
    // Null objects are left out. The base pointer is taken now, while the cast for the type is at
    // hand; Unload has only erased pointers and needs it to mark objects released.
    for (auto& o : objects)
        if (o) cached.push_back({o, base(o.get())});
    // An empty list is cached as well, so an asset without such sub-assets is not searched twice.
    return &m_SubObjects.emplace(key, std::move(cached)).first->second;
}

// Prefers a loader for the whole asset and falls back to the first sub-asset, so a texture asked
// for as a Sprite gives its first sprite. Repeated requests for the same entry and type return the
// same object.
std::shared_ptr<void> AssetPack::LoadEntry(const Entry& entry, std::type_index type, BaseCast base, std::string& error) {
    auto key = std::make_pair(IndexOf(&entry), type);
    if (auto it = m_Objects.find(key); it != m_Objects.end()) return it->second.Object;
    if (const auto* loader = AssetLoaders::Find(entry.Kind, type)) {
        std::string reason;
        auto object = (*loader)(BytesOf(entry), reason);
        // Here only a null object means failure; a message that comes with an object is ignored.
        if (!object) {
            error = Fail("asset '" + entry.Path + "' cannot be loaded as " + DemangledName(type.name()) + ": " +
                         (reason.empty() ? "its loader gave nothing" : reason));
            return nullptr;
        }
        m_Objects.emplace(key, CachedObject{object, base(object.get())});
        return object;
    }
    if (AssetLoaders::FindSubAssets(entry.Kind, type)) {
        const auto* subs = LoadSubAssetsOf(entry, type, base, error);
        if (!subs) return nullptr;
        if (subs->empty()) {
            error = Fail("asset '" + entry.Path + "' has no sub-asset of type " + DemangledName(type.name()));
            return nullptr;
        }
        return subs->front().Object;
    }
    error = Fail("nothing loads " + std::string(AssetKindName(entry.Kind)) + " asset '" + entry.Path + "' as " + DemangledName(type.name()));
    return nullptr;
}

std::shared_ptr<void> AssetPack::LoadErased(std::string_view path, std::type_index type, BaseCast base, std::string* error) {
    std::string reason;
    std::shared_ptr<void> object;
    if (!m_Loaded) {
        reason = Fail("the pack is unloaded");
    } else if (const auto* entry = FindEntry(path)) {
        object = LoadEntry(*entry, type, base, reason);
    } else {
        reason = Fail("no asset '" + std::string(path) + "'");
    }
    if (error) *error = reason;
    return object;
}

std::vector<std::shared_ptr<void>> AssetPack::LoadWithSubAssetsErased(std::string_view path, std::type_index type, BaseCast base,
                                                                      std::string* error) {
    std::string reason;
    std::vector<std::shared_ptr<void>> objects;
    const Entry* entry = m_Loaded ? FindEntry(path) : nullptr;
    if (!m_Loaded) {
        reason = Fail("the pack is unloaded");
    } else if (!entry) {
        reason = Fail("no asset '" + std::string(path) + "'");
    } else if (AssetLoaders::FindSubAssets(entry->Kind, type)) {
        if (const auto* subs = LoadSubAssetsOf(*entry, type, base, reason))
            for (const auto& s : *subs) objects.push_back(s.Object);
    } else if (auto object = LoadEntry(*entry, type, base, reason)) {
        objects.push_back(std::move(object));
    }
    if (error) *error = reason;
    return objects;
}

// Entries that nothing can load as the type are skipped without an error. A failing asset does not
// stop the rest: the objects that loaded are returned together with the first error.
std::vector<std::shared_ptr<void>> AssetPack::LoadAllErased(std::type_index type, BaseCast base, std::string* error) {
    std::string firstError;
    std::vector<std::shared_ptr<void>> objects;
    if (!m_Loaded) {
        if (error) *error = Fail("the pack is unloaded");
        return objects;
    }
    for (const auto& entry : m_Entries) {
        std::string reason;
        if (AssetLoaders::FindSubAssets(entry.Kind, type)) {
            if (const auto* subs = LoadSubAssetsOf(entry, type, base, reason))
                for (const auto& s : *subs) objects.push_back(s.Object);
        } else if (AssetLoaders::Find(entry.Kind, type)) {
            if (auto object = LoadEntry(entry, type, base, reason)) objects.push_back(std::move(object));
        }
        if (firstError.empty()) firstError = reason;
    }
    if (error) *error = firstError;
    return objects;
}

void AssetPack::Unload(bool unloadLoadedObjects) {
    // A second call does nothing, so the callback below runs at most once.
    if (!m_Loaded) return;
    m_Loaded = false;
    if (unloadLoadedObjects) {
        // Marking must come before the caches are cleared, as they are the pack's only record of
        // what it handed out. Without the flag, objects still held elsewhere live on and do not
        // count as released.
        for (auto& [_, cached] : m_Objects)
            if (cached.Base) cached.Base->m_Released = true;
        for (auto& [_, list] : m_SubObjects)
            for (auto& cached : list)
                if (cached.Base) cached.Base->m_Released = true;
    }
    m_Objects.clear();
    m_SubObjects.clear();
    m_Entries.clear();
    m_ByPath.clear();
    m_ByFoldedPath.clear();
    // Called last, when the pack is already empty. Moving the callback into a local keeps it alive
    // while it runs, even if it drops or changes what the pack holds.
    if (auto onUnloaded = std::move(m_OnUnloaded)) onUnloaded();
}

} // namespace engine
