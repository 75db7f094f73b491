/*
 * Builds pack files, either from a folder of assets or as a manifest naming other packs.
 * BuildFromFolder pairs each file with its optional meta file, settles the kind, completes and
 * checks the index fields, and passes the assets to WritePack. WritePack lays out the index and
 * payloads, WriteArchive zips them and seals the result with its digest, and WriteOutput stores
 * the bytes. BuildManifest joins the same path with no assets. The first error ends the build
 * before anything is written to the output.
 */
#include "engine/assets/PackBuilder.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackIndexJson.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/PackCache.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view kMETA_SUFFIX = ".meta";

// The extension is lowered first, so ".PNG" counts as a texture. Sprites and skeletons have no
// extension here and need a "kind" in their meta file.
std::optional<kASSET_KIND> KindOfExtension(std::string extension) {
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, kASSET_KIND, std::less<>> kKINDS = {
        {".txt", kASSET_KIND::Text},      {".csv", kASSET_KIND::Text},       {".xml", kASSET_KIND::Text},
        {".html", kASSET_KIND::Text},     {".json", kASSET_KIND::Json},      {".bytes", kASSET_KIND::Bytes},
        {".png", kASSET_KIND::Texture},   {".spriteatlas", kASSET_KIND::Atlas}, {".ogg", kASSET_KIND::Audio},
        {".wav", kASSET_KIND::Audio},     {".mp3", kASSET_KIND::Audio},      {".mp4", kASSET_KIND::Video},
        {".webm", kASSET_KIND::Video},    {".prefab", kASSET_KIND::Template}, {".playable", kASSET_KIND::Timeline},
    };
    auto it = kKINDS.find(extension);
    return it == kKINDS.end() ? std::nullopt : std::optional(it->second);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Drops the folders and the last extension: "ui/coin.gold.png" gives "coin.gold". A name whose
// only dot is its first character is kept whole.
std::string StemOf(std::string_view path) {
    auto file = fs::path(std::string(path)).filename().string();
    auto dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// Width and height from a PNG's header, when the bytes are a PNG.
std::optional<std::pair<int, int>> PngSize(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 8 signature bytes are followed by a 4-byte chunk length, the chunk type at 12, the width
    // at 16 and the height at 20. That is why 24 bytes must be present before any are read.
    if (bytes.size() < 24 || !std::equal(std::begin(kSIGNATURE), std::end(kSIGNATURE), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data() + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 256.
    auto read = [&](std::size_t at) {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8) |
               std::uint32_t(bytes[at + 3]);
    };
    auto w = read(16), h = read(20);
    // Tested while still unsigned, so a huge value cannot become a negative int. The limit is the
    // one the loaders apply.
    if (w > 1'000'000 || h > 1'000'000) return std::nullopt;
    return std::pair(static_cast<int>(w), static_cast<int>(h));
}

// Mirrors the range the texture and sprite loaders accept. The two must change together, or a pack
// could build with assets that then fail to load.
bool IsSize(const Json& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 1'000'000;
}

bool IsLength(const Json& fields) {
    auto it = fields.find("length");
    return it != fields.end() && it->is_number() && it->get<double>() >= 0;
}

// Completes and checks the index fields of one asset; the reason on failure.
bool PrepareFields(PackSourceAsset& asset, const std::optional<std::vector<std::uint8_t>>& file, std::string& error) {
    auto& fields = asset.Fields;
    auto fillSizeFromPng = [&] {
        // When the fields already give both sizes the PNG is not consulted, so a texture may have
        // a meta file and no image at all.
        if (IsSize(fields, "width") && IsSize(fields, "height")) return true;
        auto size = file ? PngSize(*file) : std::nullopt;
        if (!size) {
            error = "needs a whole 'width' and 'height' (in its meta file, or from a .png file)";
            return false;
        }
        // Only missing sizes are filled in. With a meta width of 64 and a 256 by 128 PNG, the
        // result is 64 by 128.
        if (!fields.contains("width")) fields["width"] = size->first;
        if (!fields.contains("height")) fields["height"] = size->second;
        // Catches a size that is present but unusable, such as the string "64", which the lines
        // above leave alone.
        if (!IsSize(fields, "width") || !IsSize(fields, "height")) {
            error = "'width' and 'height' must be whole numbers from 0 to 1000000";
            return false;
        }
        return true;
    };
    std::vector<std::shared_ptr<Sprite>> sprites;
    switch (asset.Kind) {
    case kASSET_KIND::Texture:
        if (!fillSizeFromPng()) return false;
        // A texture without a sprite list gets one sprite covering all of it, named after the
        // file: "ui/coin.png" gives a sprite "coin".
        if (!fields.contains("sprites"))
            fields["sprites"] = Json::array({{{"name", StemOf(asset.Path)}, {"width", fields["width"]}, {"height", fields["height"]}}});
        // The parsed sprites are thrown away; the call applies the loader's own rules at build
        // time.
        return ReadSpriteList(fields["sprites"], {}, sprites, error);
    case kASSET_KIND::Sprite: return fillSizeFromPng();
    case kASSET_KIND::Atlas:
        // An atlas can come from its file, its meta file or both. The file's content ends up in
        // the index fields, not in a payload.
        if (file) {
            auto content = Json::parse(file->begin(), file->end(), nullptr, false);
            if (content.is_discarded() || !content.is_object()) {
                error = "the atlas file is not a JSON object";
                return false;
            }
            // Meta fields are laid over the file's content, so the meta file wins where both set a
            // key. A "sprites" list is replaced whole, not merged.
            for (auto& [key, value] : fields.items()) content[key] = value;
            fields = std::move(content);
        }
        if (!fields.contains("sprites")) {
            error = "an atlas needs a 'sprites' list";
            return false;
        }
        return ReadSpriteList(fields["sprites"], {}, sprites, error);
    case kASSET_KIND::Audio:
        if (!IsLength(fields)) {
            error = "an audio clip needs a 'length' in seconds (in its meta file)";
            return false;
        }
        return true;
    case kASSET_KIND::Video:
        if (!IsLength(fields) || !IsSize(fields, "width") || !IsSize(fields, "height")) {
            error = "a video clip needs a 'length' in seconds and a whole 'width' and 'height' (in its meta file)";
            return false;
        }
        return true;
    default:
        // text, json, bytes, skeleton, timeline and template carry their file.
        if (!file) {
            error = "has a meta file but no file";
            return false;
        }
        // Only these kinds set Data, which is what makes WritePack add a payload. The image, audio
        // and video files of the cases above therefore stay out of the pack.
        asset.Data = file;
        return true;
    }
}

bool ReadMeta(const fs::path& path, Json& meta, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    meta = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
        error = "meta file is not a JSON object";
        return false;
    }
    // WritePack derives these three from the asset itself. "kind" is allowed, and BuildFromFolder
    // takes it out of the fields.
    for (const char* reserved : {"path", "entry", "size"}) {
        if (meta.contains(reserved)) {
            error = std::string("meta file may not set '") + reserved + "'";
            return false;
        }
    }
    return true;
}

PackBuildResult Failed(std::string error) {
    PackBuildResult result;
    result.Error = std::move(error);
    return result;
}

// The returned hash covers the whole finished file, trailer included, so it differs from the
// digest stored inside the trailer.
PackBuildResult WriteOutput(const fs::path& output, const std::string& name, const std::vector<std::uint8_t>& bytes, int count) {
    std::error_code ec;
    // The error code is not examined here; the write that follows reports its own failure.
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(output, bytes, error)) return Failed(error);
    PackBuildResult result;
    result.Ok = true;
    result.Name = name;
    result.Hash = Hash128::Compute(bytes);
    result.AssetCount = count;
    return result;
}

std::string DefaultName(const fs::path& output) { return output.stem().string(); }

bool CheckName(const std::string& name, std::string& error) {
    if (PackCache::IsValidPackName(name)) return true;
    error = "'" + name + "' is not a usable pack name (letters, digits, '.', '_' and '-', not starting with '.')";
    return false;
}

// Drops one reference to the source; libzip destroys it when the last one goes.
struct ZipFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
} // namespace

// Builds the zip in memory. The entries must stay alive and unchanged until zip_close, because
// libzip is handed pointers to their data and reads them only then.
bool PackBuilder::WriteArchive(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries,
                               std::vector<std::uint8_t>& bytes, std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    std::unique_ptr<zip_source_t, ZipFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    zip_t* archive = buffer ? zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError) : nullptr;
    if (!archive) {
        error = std::string("cannot create an archive: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    // The open archive has taken over the first reference, and closing or discarding it releases
    // that one. This second reference belongs to the smart pointer and keeps the finished bytes
    // readable after zip_close.
    zip_source_keep(buffer.get());

    auto abandon = [&](const std::string& why) {
        // The message must be built before zip_discard, which frees the archive it is read from.
        error = why + ": " + zip_strerror(archive);
        zip_discard(archive);
        return false;
    };
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (!source) return abandon("cannot add '" + name + "'");
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add takes ownership of the source; after a failure it still
            // belongs to this function.
            zip_source_free(source);
            return abandon("cannot add '" + name + "'");
        }
        // A fixed date (1980-01-01) keeps the same content hashing the same on every build.
        if (zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, (1 << 5) | 1, 0) != 0)
            return abandon("cannot date '" + name + "'");
    }
    // Zeros hold the place of the digest, which can be known only once the archive is finished.
    // Both are 32 characters, so sealing changes no length or offset in the zip.
    std::string trailer = std::string(kPACK_TRAILER_TAG) + std::string(32, '0');
    if (zip_set_archive_comment(archive, trailer.data(), static_cast<zip_uint16_t>(trailer.size())) != 0)
        return abandon("cannot set the archive comment");
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) return abandon("cannot finish the archive");

    if (zip_source_open(buffer.get()) != 0) {
        error = "cannot read the finished archive";
        return false;
    }
    zip_source_seek(buffer.get(), 0, SEEK_END);
    zip_int64_t size = zip_source_tell(buffer.get());
    zip_source_seek(buffer.get(), 0, SEEK_SET);
    bytes.assign(size > 0 ? static_cast<std::size_t>(size) : 0, 0);
    zip_int64_t read = size > 0 ? zip_source_read(buffer.get(), bytes.data(), bytes.size()) : -1;
    zip_source_close(buffer.get());
    // If the size could not be told, size and read are both -1 and compare equal; the length test
    // then refuses the empty buffer.
    if (read != size || bytes.size() < kPACK_TRAILER_LENGTH) {
        error = "cannot read the finished archive";
        return false;
    }
    // Seal: the comment ends the file, so its last 32 bytes become the digest of all before them.
    auto digest = Hash128::Compute(std::span(bytes.data(), bytes.size() - 32)).ToString();
    // For a 1000-byte archive, the digest covers bytes 0 to 967 and is written to bytes 968 to
    // 999.
    std::copy(digest.begin(), digest.end(), bytes.end() - 32);
    return true;
}

bool PackBuilder::WritePack(std::string_view name, const std::vector<PackSourceAsset>& assets, const PackManifest* manifest,
                            std::vector<std::uint8_t>& bytes, std::string& error) {
    Json index = {{"format", AssetPack::kFORMAT}, {"name", std::string(name)}, {"assets", Json::array()}};
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
    // The index takes the first place in the archive now, and its text is filled in at the end,
    // once every asset has been added to it.
    entries.emplace_back("index.json", std::vector<std::uint8_t>{});
    std::set<std::string, std::less<>> paths;
    for (const auto& asset : assets) {
        // Paths are compared exactly, so two that differ only in case are both accepted.
        if (asset.Path.empty() || !paths.insert(asset.Path).second) {
            error = "asset path '" + asset.Path + "' is empty or repeated";
            return false;
        }
        Json item = {{"path", asset.Path}, {"kind", std::string(AssetKindName(asset.Kind))}};
        if (asset.Data) {
            item["entry"] = "data/" + asset.Path;
            item["size"] = asset.Data->size();
            entries.emplace_back("data/" + asset.Path, *asset.Data);
        }
        // Values set above win over fields of the same name, so extra fields cannot replace an
        // asset's path or kind.
        for (const auto& [key, value] : asset.Fields.items())
            if (!item.contains(key)) item[key] = value;
        index["assets"].push_back(std::move(item));
    }
    if (manifest) index["packs"] = WritePackManifest(*manifest);
    auto text = index.dump(1, '\t');
    entries.front().second.assign(text.begin(), text.end());
    return WriteArchive(entries, bytes, error);
}

PackBuildResult PackBuilder::BuildFromFolder(const fs::path& folder, const fs::path& output, const PackBuildOptions& options) {
    std::string name = options.Name.empty() ? DefaultName(output) : options.Name;
    std::string error;
    if (!CheckName(name, error)) return Failed(error);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Failed("'" + folder.string() + "' is not a folder");
    std::string prefix = options.Prefix;
    // "ui" becomes "ui/", while an empty prefix stays empty so that paths do not start with a
    // slash.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';

    // Relative path of every asset, whether it has a file, a meta file or both.
    std::set<std::string> files;
    std::set<std::string> metas;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        auto file = it->path().filename().string();
        if (!file.empty() && file.front() == '.') {
            // Skipping a dot folder's own entry is not enough: without this call the walk would
            // still go into it.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // The generic form uses forward slashes on every platform, so asset paths do not depend on
        // where the pack is built.
        auto relative = it->path().lexically_relative(folder).generic_string();
        if (EndsWith(relative, kMETA_SUFFIX))
            metas.insert(relative.substr(0, relative.size() - kMETA_SUFFIX.size()));
        else
            files.insert(relative);
    }
    if (ec) return Failed("cannot list '" + folder.string() + "': " + ec.message());
    // A file and its meta file merge into one name. The set is sorted, so the pack's order, and
    // with it its hash, does not follow the order in which the system lists the folder.
    std::set<std::string> all = files;
    all.insert(metas.begin(), metas.end());

    std::vector<PackSourceAsset> assets;
    for (const auto& relative : all) {
        auto fail = [&](const std::string& why) { return Failed("'" + relative + "': " + why); };
        Json meta = Json::object();
        if (metas.count(relative) && !ReadMeta(folder / (relative + std::string(kMETA_SUFFIX)), meta, error)) return fail(error);
        std::optional<std::vector<std::uint8_t>> file;
        if (files.count(relative)) {
            std::vector<std::uint8_t> bytes;
            if (!ReadFileBytes(folder / relative, bytes, error)) return fail(error);
            file = std::move(bytes);
        }
        PackSourceAsset asset;
        asset.Path = prefix + relative;
        // A kind in the meta file takes precedence over the extension. The parsed value is copied
        // out before the erase, which invalidates the iterator.
        if (auto kind = meta.find("kind"); kind != meta.end()) {
            auto parsed = kind->is_string() ? ParseAssetKind(kind->get_ref<const std::string&>()) : std::nullopt;
            if (!parsed) return fail("unknown kind " + kind->dump());
            asset.Kind = *parsed;
            meta.erase(kind);
        } else if (auto byExtension = KindOfExtension(fs::path(relative).extension().string())) {
            asset.Kind = *byExtension;
        } else {
            return fail("no kind for this extension; give one in '" + relative + std::string(kMETA_SUFFIX) + "'");
        }
        asset.Fields = std::move(meta);
        if (!PrepareFields(asset, file, error)) return fail(error);
        assets.push_back(std::move(asset));
    }

    std::vector<std::uint8_t> bytes;
    if (!WritePack(name, assets, nullptr, bytes, error)) return Failed(error);
    return WriteOutput(output, name, bytes, static_cast<int>(assets.size()));
}

// Opens each pack in full, so a damaged one stops the build. Names and hashes come from the opened
// packs, not from their file names, and a repeated name is an error even when the files differ.
PackBuildResult PackBuilder::BuildManifest(const fs::path& output, const std::vector<fs::path>& packs, std::string name) {
    if (name.empty()) name = DefaultName(output);
    std::string error;
    if (!CheckName(name, error)) return Failed(error);
    PackManifest manifest;
    for (const auto& path : packs) {
        auto pack = AssetPack::OpenFile(path, &error);
        if (!pack) return Failed(error);
        if (!manifest.Add(pack->Name(), pack->Hash()))
            return Failed("two packs are named '" + pack->Name() + "' ('" + path.string() + "')");
    }
    std::vector<std::uint8_t> bytes;
    if (!WritePack(name, {}, &manifest, bytes, error)) return Failed(error);
    return WriteOutput(output, name, bytes, 0);
}

} // namespace engine
