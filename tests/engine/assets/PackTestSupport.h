/*
 * Scratch storage and sample data for asset pack tests. A TempFolder gives a test its own
 * directory for as long as the object lives, and the write helpers fill it, creating parent
 * folders on the way. Binary content goes through the same text writer as a view over the raw
 * bytes, so both kinds are written without newline translation. WriteSampleSource lays out a
 * source tree relative to whatever root it is given.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/PackBuilder.h"

namespace packtest {

namespace fs = std::filesystem;

// A fresh folder removed when the test ends.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter separates
        // folders made within one process.
        m_Path = fs::temp_directory_path() /
                 ("brackwen-packs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so leftovers under the same name are cleared before
        // the folder is made.
        fs::remove_all(m_Path);
        fs::create_directories(m_Path);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        fs::remove_all(m_Path, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return m_Path; }
    fs::path operator/(std::string_view relative) const { return m_Path / relative; }

private:
    fs::path m_Path;
};

inline void WriteFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    engine::ReadFileBytes(path, bytes, error);
    return bytes;
}

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline const std::string kPREFIX = "Assets/Editor Default Resources/BundleResources/";

// A source folder with one asset of every kind.
inline void WriteSampleSource(const fs::path& root) {
    WriteFile(root / "Texts/Readme.txt", "hello pack");
    WriteFile(root / "Scripts/Table.json", R"({"zeta":1,"alpha":[1,2,3]})");
    // The length is given because the content starts with a zero byte; built from the bare
    // literal, the string would be empty.
    WriteFile(root / "Data/Blob.bytes", std::string("\x00\x01\x02\xff", 4));
    WriteFile(root / "Textures/UI/Sheet.png.meta",
              R"({"width":128,"height":64,"sprites":[{"name":"Sheet_A","width":32,"height":16},)"
              R"({"name":"Sheet_B","width":8,"height":8,"pivotX":0,"pivotY":1}]})");
    WriteFile(root / "Textures/UI/Single.png.meta", R"({"width":40,"height":20})");
    WriteFile(root / "Sprites/Badge.asset.meta", R"({"kind":"sprite","width":12,"height":14})");
    // The two names differ only in the case of their first letter, so a lookup that ignores case
    // would mix them up.
    WriteFile(root / "Atlas/Common.spriteatlas",
              R"({"sprites":[{"name":"Common_1","width":20,"height":20},{"name":"common_1","width":1,"height":1}]})");
    WriteFile(root / "SOUND/UI/Click.ogg.meta", R"({"length":1.25,"channels":2})");
    WriteFile(root / "Video/Intro.mp4.meta", R"({"length":12.5,"width":1280,"height":720})");
    WriteFile(root / "Character/Spine/Hero_SkeletonData.asset", R"({"bones":[{"name":"root"}]})");
    WriteFile(root / "Character/Spine/Hero_SkeletonData.asset.meta", R"({"kind":"skeleton"})");
    WriteFile(root / "Timeline/Opening.playable", R"({"tracks":[]})");
    WriteFile(root / "Prefabs/Popup.prefab", R"({"root":"Popup"})");
}

} // namespace packtest
