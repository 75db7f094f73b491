/*
 * Keeps downloaded notice pictures on disk, each as a PNG file plus a JSON record that names it.
 * Key turns a link into the record's name, Save writes the record and then the picture, and Load
 * follows the record back to the picture. Load returns null for whatever it cannot use, which the
 * caller can treat as not cached.
 */
#include "client/app/NoticeImageCache.h"

#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/FileName.h"
#include "platform/JSONNode.h"

namespace {
constexpr std::string_view kPNG = ".png";
constexpr const char* kIMAGE_SUFFIX = "_IMAGE";

// Both paths made absolute and normal; whether `file` lies directly in `folder`.
bool IsDirectlyIn(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // With an error code these calls report failure instead of throwing, and a path that cannot be
    // resolved counts as outside the folder. Resolving first means that ".." cannot hide the real
    // parent.
    std::error_code error;
    const auto f = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
    if (error) return false;
    const auto d = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    return !error && f.parent_path() == d;
}
} // namespace

NoticeImageCache NoticeImageCache::Default() { return NoticeImageCache(engine::Application::PersistentDataPath()); }

std::optional<std::string> NoticeImageCache::Key(std::string_view link) {
    const size_t png = link.rfind(kPNG);
    if (png == std::string_view::npos) return std::nullopt;
    std::string_view head = link.substr(0, png);
    const size_t slash = head.find_last_of('/');
    if (slash != std::string_view::npos) head = head.substr(slash + 1);
    if (!platform::IsPlainFileName(head)) return std::nullopt;
    return std::string(head);
}

bool NoticeImageCache::IsWebLink(std::string_view link) {
    return link.starts_with("http://") || link.starts_with("https://");
}

std::shared_ptr<engine::LoadedTexture2D> NoticeImageCache::Load(const std::string& key) const {
    const std::filesystem::path record = RecordPath(key);
    std::ifstream in(record, std::ios::binary);
    // No record simply means not cached, so nothing is logged.
    if (!in) return nullptr;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JSONNode node;
    if (!platform::JSONNode::TryParse(text, node) || !node.IsObject()) {
        engine::Log::Warning("notice picture record " + key + " is not JSON; downloading again");
        return nullptr;
    }
    const std::string imagePath = node["IMAGE_PATH"].Value();
    // The path comes from the file's contents, so it is checked before anything is opened.
    if (imagePath.empty() || !IsDirectlyIn(imagePath, m_Folder)) {
        engine::Log::Warning("notice picture record " + key + " names a file outside the cache; downloading again");
        return nullptr;
    }
    std::string error;
    std::optional<engine::RgbaImage> image = engine::PngCodec::ReadFile(imagePath, &error);
    // A record whose picture is absent or unreadable also counts as not cached, for example after
    // Save failed at the picture.
    if (!image) return nullptr;
    return std::make_shared<engine::LoadedTexture2D>(key, std::move(*image));
}

bool NoticeImageCache::Save(const std::string& key, const engine::LoadedTexture2D& texture) const {
    const engine::RgbaImage& pixels = texture.Pixels();
    // The picture's path is the record's path with "_IMAGE" appended, so both lie in the same
    // folder.
    const std::string imagePath = RecordPath(key).string() + kIMAGE_SUFFIX;
    platform::JSONNode record = platform::JSONNode::NewObject();
    record.Set("WIDTH", pixels.Width);
    record.Set("HEIGHT", pixels.Height);
    record.Set("IMAGE_PATH", imagePath);
    {
        // An existing record for the same key is overwritten.
        std::ofstream out(RecordPath(key), std::ios::binary | std::ios::trunc);
        out << record.ToString();
        if (!out) return false;
    }
    std::string error;
    if (!engine::PngCodec::WriteFile(pixels.Width, pixels.Height, pixels.Rgba, imagePath, &error)) {
        engine::Log::Warning("notice picture " + key + " not cached: " + error);
        return false;
    }
    return true;
}
