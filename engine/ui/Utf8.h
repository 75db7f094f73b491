#pragma once
#include <string>
#include <string_view>

namespace engine {

// Reads one code point at i and moves i past it; a malformed sequence reads
// as U+FFFD and moves one byte.
char32_t DecodeUtf8(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t c);
std::u32string Utf8ToUtf32(std::string_view s);
std::string Utf32ToUtf8(std::u32string_view s);

} // namespace engine
