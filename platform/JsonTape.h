#pragma once
// A JSON text parsed by simdjson, read straight from its tape: one 64-bit word
// per value (two for numbers), the type in the top byte; containers hold the
// place after their end and, in bits 32-55, their number of children (capped);
// strings an offset into a buffer of 32-bit lengths followed by the bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonTape {
public:
    JsonTape();
    ~JsonTape();
    JsonTape(const JsonTape&) = delete;
    JsonTape& operator=(const JsonTape&) = delete;

    // False on anything simdjson refuses, which is stricter than or equal to
    // the reference parser; callers then fall back to it for the exact result.
    bool Parse(std::string_view text);

    // The root value's place.
    static constexpr uint32_t kROOT = 1;

    char TypeAt(uint32_t index) const { return static_cast<char>(m_Words[index] >> 56); }
    uint64_t PayloadAt(uint32_t index) const { return m_Words[index] & 0x00FFFFFFFFFFFFFFull; }
    uint64_t WordAt(uint32_t index) const { return m_Words[index]; }
    // The place after a value.
    uint32_t After(uint32_t index) const {
        switch (TypeAt(index)) {
        case '{':
        case '[': return static_cast<uint32_t>(m_Words[index]);
        case 'l':
        case 'u':
        case 'd': return index + 2;
        default: return index + 1;
        }
    }
    // The number of children of a container.
    uint32_t CountAt(uint32_t index) const {
        uint32_t count = static_cast<uint32_t>((m_Words[index] >> 32) & 0xFFFFFF);
        if (count < 0xFFFFFF) return count;
        count = 0;
        const bool object = TypeAt(index) == '{';
        const uint32_t end = static_cast<uint32_t>(m_Words[index]) - 1;
        for (uint32_t i = index + 1; i < end; i = After(object ? i + 1 : i)) ++count;
        return count;
    }
    std::string_view StringAt(uint32_t index) const {
        const uint8_t* at = m_Strings + PayloadAt(index);
        uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(at + sizeof length), length);
    }
    int64_t Int64At(uint32_t index) const {
        int64_t value = 0;
        std::memcpy(&value, &m_Words[index + 1], sizeof value);
        return value;
    }
    uint64_t Uint64At(uint32_t index) const { return m_Words[index + 1]; }
    double DoubleAt(uint32_t index) const {
        double value = 0;
        std::memcpy(&value, &m_Words[index + 1], sizeof value);
        return value;
    }

private:
    struct Lease;
    std::unique_ptr<Lease> m_Lease;
    const uint64_t* m_Words = nullptr;
    const uint8_t* m_Strings = nullptr;
};

} // namespace platform
