#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit content hash (MD5 of a pack file). Its text form is 32 hexadecimal digits.
class Hash128 {
public:
    static constexpr std::size_t kBYTE_COUNT = 16;
    static constexpr std::size_t kTEXT_LENGTH = 32;

    Hash128() = default;
    explicit Hash128(const std::array<std::uint8_t, kBYTE_COUNT>& bytes) : m_Bytes(bytes) {}

    // Exactly 32 hexadecimal digits, either case; anything else gives nullopt.
    static std::optional<Hash128> Parse(std::string_view text);
    static Hash128 Compute(std::span<const std::uint8_t> data);
    static Hash128 Compute(std::string_view data);
    // nullopt (and the reason) when the file cannot be read.
    static std::optional<Hash128> ComputeFile(const std::filesystem::path& path, std::string* error = nullptr);

    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
    // The all-zero hash stands for "no hash".
    bool IsValid() const;
    const std::array<std::uint8_t, kBYTE_COUNT>& Bytes() const { return m_Bytes; }

    auto operator<=>(const Hash128&) const = default;

private:
    std::array<std::uint8_t, kBYTE_COUNT> m_Bytes{};
};

} // namespace engine

template <>
struct std::hash<engine::Hash128> {
    std::size_t operator()(const engine::Hash128& h) const noexcept {
        std::size_t v = 0;
        for (std::size_t i = 0; i < sizeof(std::size_t) && i < engine::Hash128::kBYTE_COUNT; ++i)
            v = (v << 8) | h.Bytes()[i];
        return v;
    }
};
