#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A pack file ends with the archive comment kPACK_TRAILER_TAG + 32 hexadecimal digits, the MD5 of
// every byte before the digits.
inline constexpr std::string_view kPACK_TRAILER_TAG = "BPACK1 ";
inline constexpr std::size_t kPACK_TRAILER_LENGTH = kPACK_TRAILER_TAG.size() + 32;

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
// failure at any point leaves whatever was at `path` untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error);

} // namespace engine
