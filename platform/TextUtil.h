#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Texts are UTF-8 throughout. Malformed bytes are tolerated everywhere: they
// pass through unchanged and count as one character each.

// Culture-invariant case mapping, character by character (simple case mapping
// over all of Unicode when ICU is present, ASCII otherwise).
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

// Ordinal comparison in UTF-16 code-unit order, the order ordinal sorts of
// UTF-16 texts produce. Negative, zero or positive.
int CompareOrdinal(std::string_view a, std::string_view b);
// Culture-aware comparison for name sorting, by the collation of `locale`
// ("ko", "en-US"; empty for the root collation). Falls back to CompareOrdinal
// when the build has no ICU or the locale cannot be opened.
int CompareCulture(std::string_view a, std::string_view b, std::string_view locale = {});

// Bytes the text takes in UTF-8.
inline size_t Utf8ByteLength(std::string_view text) { return text.size(); }
// Length in UTF-16 code units, the usual length of a text on the client's
// platforms.
size_t Utf16Length(std::string_view text);
// The longest prefix of at most `maxBytes` bytes that does not split a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);
bool IsValidUtf8(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

// Standard Base64 with padding. Decoding skips white space and fails on any
// other character outside the alphabet or on a bad length or padding.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text, std::string* error = nullptr);

class Guid {
public:
    // The empty GUID (all zeros).
    Guid() = default;
    explicit Guid(const std::array<uint8_t, 16>& bytes) : m_Bytes(bytes) {}

    // A random version-4 GUID from the system's cryptographic generator.
    static Guid NewGuid();
    // Reads 32 hexadecimal digits, bare or as "8-4-4-4-12" groups, optionally in
    // braces or parentheses.
    static std::optional<Guid> Parse(std::string_view text);

    // Lower-case "8-4-4-4-12" groups; the first three groups read their bytes
    // little-endian, the common GUID layout.
    std::string ToString() const;
    const std::array<uint8_t, 16>& ToByteArray() const { return m_Bytes; }
    bool IsEmpty() const;

    bool operator==(const Guid&) const = default;
    auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> m_Bytes{};
};

} // namespace platform
