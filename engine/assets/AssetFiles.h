#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/Files.h"

namespace engine {

// A pack file ends with the archive comment kPACK_TRAILER_TAG + 32 hexadecimal digits, the MD5 of
// every byte before the digits.
inline constexpr std::string_view kPACK_TRAILER_TAG = "BPACK1 ";
inline constexpr std::size_t kPACK_TRAILER_LENGTH = kPACK_TRAILER_TAG.size() + 32;

} // namespace engine
