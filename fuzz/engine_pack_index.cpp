// A pack's index as its file gives it: the input is index.json inside a sealed
// archive with a few payloads beside it. Opening and loading never go wrong, and
// caching the pack under the names the index gives (its own and those of a
// manifest's list) writes and deletes nothing outside the cache folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Hash128.h"
#include "engine/assets/PackBuilder.h"
#include "engine/assets/PackCache.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzPacks.h"

namespace {

namespace fs = std::filesystem;

// Copies by the view's length, so a zero byte inside the text is kept, as in the payload that
// starts with one.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Every file and folder below the scratch folder must be the two markers or
// lie in the cache as <pack name>/<32 hexadecimal digits>.
void CheckConfined(const fs::path& scratch, const fs::path& cache) {
    // The markers lie beside the cache, not in it, so a removal that climbs out of the cache by
    // way of ".." shows as a missing marker.
    fuzz::Check(fs::exists(scratch / "keep") && fs::exists(scratch / "outside" / "keep"), "a file outside the cache was deleted");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(scratch, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A folder that cannot be read ends the walk without failing the check.
        if (ec) break;
        const fs::path path = it->path();
        if (path == scratch / "keep" || path == scratch / "outside" || path == scratch / "outside" / "keep" || path == cache)
            continue;
        // Worked out from the path text alone: scratch/x against scratch/cache gives "../x", whose
        // first part fails the next check, while scratch/cache/p/h gives "p/h".
        const fs::path relative = path.lexically_relative(cache);
        fuzz::Check(!relative.empty() && *relative.begin() != "..", "a file was written outside the cache", path.string());
        auto part = relative.begin();
        fuzz::Check(engine::PackCache::IsValidPackName(part->string()), "a cache folder has an invalid name", path.string());
        // The walk visits a pack's folder as well as its files, so a path of one part is fine
        // here; a second part must parse as a hash and a third fails.
        if (++part != relative.end()) {
            fuzz::Check(engine::Hash128::Parse(part->string()).has_value(), "a cached file is not named by its hash",
                        path.string());
            fuzz::Check(++part == relative.end(), "the cache holds a deeper path", path.string());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::RegisterLoaders();
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries = {
        {"index.json", std::vector<std::uint8_t>(data, data + size)},
        {"data/a.txt", Bytes("a text")},
        {"data/b.json", Bytes(R"({"sprites":[{"name":"s","width":4,"height":4}],"length":1.5})")},
        {"data/c.playable", Bytes(R"({"duration":2,"tracks":[]})")},
        {"data/d.asset", Bytes(R"({"skeleton":{},"bones":[{"name":"root"}],"animations":{}})")},
        {"data/e.bytes", Bytes(std::string("\0\1\2", 3))},
    };
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::PackBuilder::WriteArchive(entries, bytes, error)) return 0;
    // Taken over the whole archive, so this is the one hash the bytes can be stored under.
    const engine::Hash128 hash = engine::Hash128::Compute(std::span<const std::uint8_t>(bytes));
    // The bytes are not moved in, since each Store below needs them again.
    std::shared_ptr<engine::AssetPack> pack = engine::AssetPack::OpenMemory(bytes, "fuzzed", &error);
    if (!pack) return 0;

    // The names are copied out before LoadEverything, which ends by unloading the pack. The first
    // pair has the true hash; a manifest's entries bring whatever hash they list. Names may repeat
    // or be invalid.
    std::vector<std::pair<std::string, engine::Hash128>> names = {{pack->Name(), hash}};
    if (const engine::PackManifest* manifest = pack->Manifest())
        for (const engine::PackManifest::Entry& entry : manifest->Entries()) names.emplace_back(entry.Name, entry.Hash);
    fuzz::LoadEverything(*pack);

    // The reference is to a static path that the next ScratchFolder call would overwrite, so no
    // second folder may be asked for while this one is in use.
    const fs::path& scratch = fuzz::ScratchFolder("packs");
    fuzz::Reset(scratch);
    fs::create_directories(scratch / "outside");
    std::ofstream(scratch / "keep") << "keep";
    std::ofstream(scratch / "outside" / "keep") << "keep";
    const fs::path cache = scratch / "cache";
    {
        engine::PackCache packs(cache);
        fuzz::Check(packs.Ready(), "the cache folder cannot be made");
        for (const auto& [name, listed] : names) {
            // Stored under the true hash, whatever the manifest lists, so the name alone decides
            // the outcome. A repeated name must succeed again.
            const bool stored = packs.Store(name, hash, bytes);
            fuzz::Check(stored == engine::PackCache::IsValidPackName(name), "a pack name was stored against the rule", name);
            // Needs a hash that differs from the true one: the listed hash if it does, otherwise
            // the hash of the name, as for the pack's own entry. An invalid name must be refused
            // here too.
            fuzz::Check(!packs.Store(name, listed == hash ? engine::Hash128::Compute(std::string_view(name)) : listed, bytes),
                        "bytes were stored under a hash they do not have", name);
            if (stored) {
                std::shared_ptr<engine::AssetPack> loaded = packs.Load(name, hash);
                fuzz::Check(loaded != nullptr, "a stored pack does not load", name);
            }
            CheckConfined(scratch, cache);
        }
        // Invalid names are passed as well; the check after the block finds out whether a removal
        // reached the markers.
        for (const auto& [name, listed] : names) (void)packs.RemoveAllVersions(name);
    }
    CheckConfined(scratch, cache);
    return 0;
}
