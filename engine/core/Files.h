#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes to a temporary file of a fresh name beside `path`, flushes it to disk, renames it over
// `path` and flushes the folder, so a failure at any point leaves whatever was at `path` untouched
// and a crash after the rename keeps the new file. `beforeRename`, when given, runs
// between the flush and the rename; returning false abandons the write there, as a crash would
// (tests use it).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error,
                         const std::function<bool()>& beforeRename = nullptr);

} // namespace engine
