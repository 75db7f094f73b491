#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/TextureRequest.h"

// One cached notice picture: its size and where its PNG lies.
struct NoticeFileData {
    int WIDTH = 0;
    int HEIGHT = 0;
    std::string IMAGE_PATH;
};

// The notice banners kept on the device, one record file and one PNG per key,
// directly in a folder (the app's persistent data folder).
class NoticeImageCache {
public:
    explicit NoticeImageCache(std::filesystem::path folder) : m_Folder(std::move(folder)) {}
    // In the app's persistent data folder.
    static NoticeImageCache Default();

    // The link cut at its last ".png", after its last "/". None when the link
    // has no ".png" or the key is not a plain file name (letters, digits, "_",
    // "-", "."; never "." or ".."): the link comes from the server and must not
    // name a file outside the folder. Such pictures are downloaded every time.
    static std::optional<std::string> Key(std::string_view link);
    // Only these links are fetched or opened.
    static bool IsWebLink(std::string_view link);

    std::filesystem::path RecordPath(const std::string& key) const { return m_Folder / key; }
    // The cached picture; none when the record is missing, unreadable, names a
    // file outside the folder, or its PNG is missing or unreadable.
    std::shared_ptr<engine::LoadedTexture2D> Load(const std::string& key) const;
    // Writes the record, then the PNG (both overwritten); false when either fails.
    bool Save(const std::string& key, const engine::LoadedTexture2D& texture) const;

private:
    std::filesystem::path m_Folder;
};
