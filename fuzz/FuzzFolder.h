#pragma once
// A scratch folder of the fuzz process's own, in memory where the machine has
// /dev/shm (the stores flush every write), emptied for each input.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& ScratchFolder(const std::string& name) {
    static const std::filesystem::path root = [] {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        return base / ("brackwen-fuzz-" + std::to_string(::getpid()));
    }();
    static std::filesystem::path folder;
    folder = root / name;
    return folder;
}

// Empties (and creates) the folder.
inline void Reset(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
}

} // namespace fuzz
