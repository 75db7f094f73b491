/*
 * Combines and tests flags of an enumeration by widening both operands to 64 bits, working there
 * and narrowing the result to the underlying type.
 */
#pragma once
#include <cstdint>
#include <type_traits>

// Bit operations on two values of one flag enumeration, worked on 64 bits.
class FlagExtension {
public:
    template <typename T>
        requires std::is_enum_v<T>
    static T Add(T value, T flag) { return From<T>(Bits(value) | Bits(flag)); }
    template <typename T>
        requires std::is_enum_v<T>
    static T Remove(T value, T flag) { return From<T>(Bits(value) & ~Bits(flag)); }
    // Toggles the flag's bits: value 6 with flag 3 gives 5.
    template <typename T>
        requires std::is_enum_v<T>
    static T Inversion(T value, T flag) { return From<T>(Bits(value) ^ Bits(flag)); }
    // Every bit of `flag` is set in `value`.
    template <typename T>
        requires std::is_enum_v<T>
    static bool Has(T value, T flag) { return (Bits(value) & Bits(flag)) == Bits(flag); }
    // True as soon as one bit of the flag is absent: value 1 lacks flag 3, though they share a
    // bit.
    template <typename T>
        requires std::is_enum_v<T>
    static bool Missing(T value, T flag) { return !Has(value, flag); }

private:
    template <typename T>
    static int64_t Bits(T value) { return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)); }
    template <typename T>
    static T From(int64_t bits) { return static_cast<T>(static_cast<std::underlying_type_t<T>>(bits)); }
};
