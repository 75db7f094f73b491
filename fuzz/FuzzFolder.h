#pragma once
// A scratch folder of the fuzz process's own, in memory where the machine has
// /dev/shm (the stores flush every write), emptied for each input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// Removed when the process ends normally (kept after a crash).
inline const std::filesystem::path& ScratchFolder(const std::string& name) {
    // Never destroyed, so that the exit handler can still read it.
    static const std::filesystem::path* root = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        auto* path = new std::filesystem::path(base / ("brackwen-fuzz-" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*root, ignored);
        });
        return path;
    }();
    static std::filesystem::path folder;
    folder = *root / name;
    return folder;
}

// Empties (and creates) the folder.
inline void Reset(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
}

} // namespace fuzz
