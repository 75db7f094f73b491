#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Names of enumeration values, for enumerations whose names are used as text
// (preference keys, tags, asset names). Declare the table once, after the
// enumeration, in the same namespace (nested enumerations: after their class):
//
//   enum class kTEAM { None = 0, Red = 1, Blue = 5 };
//   BRACKWEN_ENUM_NAMES(kTEAM, None, Red, Blue)
//
// The table is found by argument-dependent lookup, so a template can ask for
// the names of any enumeration that has one.

#define BRACKWEN_ENUM_PARENS ()
#define BRACKWEN_ENUM_EXPAND(...) BRACKWEN_ENUM_EXPAND4(BRACKWEN_ENUM_EXPAND4(BRACKWEN_ENUM_EXPAND4(BRACKWEN_ENUM_EXPAND4(__VA_ARGS__))))
#define BRACKWEN_ENUM_EXPAND4(...) BRACKWEN_ENUM_EXPAND3(BRACKWEN_ENUM_EXPAND3(BRACKWEN_ENUM_EXPAND3(BRACKWEN_ENUM_EXPAND3(__VA_ARGS__))))
#define BRACKWEN_ENUM_EXPAND3(...) BRACKWEN_ENUM_EXPAND2(BRACKWEN_ENUM_EXPAND2(BRACKWEN_ENUM_EXPAND2(BRACKWEN_ENUM_EXPAND2(__VA_ARGS__))))
#define BRACKWEN_ENUM_EXPAND2(...) BRACKWEN_ENUM_EXPAND1(BRACKWEN_ENUM_EXPAND1(BRACKWEN_ENUM_EXPAND1(BRACKWEN_ENUM_EXPAND1(__VA_ARGS__))))
#define BRACKWEN_ENUM_EXPAND1(...) __VA_ARGS__
#define BRACKWEN_ENUM_FOR_EACH(E, ...) __VA_OPT__(BRACKWEN_ENUM_EXPAND(BRACKWEN_ENUM_FOR_EACH_STEP(E, __VA_ARGS__)))
#define BRACKWEN_ENUM_FOR_EACH_STEP(E, m, ...) \
    std::pair<E, std::string_view>{E::m, #m}, __VA_OPT__(BRACKWEN_ENUM_FOR_EACH_AGAIN BRACKWEN_ENUM_PARENS(E, __VA_ARGS__))
#define BRACKWEN_ENUM_FOR_EACH_AGAIN() BRACKWEN_ENUM_FOR_EACH_STEP

#define BRACKWEN_ENUM_NAMES(E, ...)                                                               \
    [[maybe_unused]] constexpr auto BrackwenEnumNames(E) {                                        \
        return std::to_array<std::pair<E, std::string_view>>({BRACKWEN_ENUM_FOR_EACH(E, __VA_ARGS__)}); \
    }

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { BrackwenEnumNames(value); };

// The name of the value, or nullopt when no member has that number. With
// several names for one number, the first declared.
template <NamedEnum T>
constexpr std::optional<std::string_view> EnumName(T value) {
    for (const auto& [member, name] : BrackwenEnumNames(value))
        if (member == value) return name;
    return std::nullopt;
}

// The name of the value, or its decimal number when it has none.
template <NamedEnum T>
std::string EnumToString(T value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
}

// The member with exactly that name (case matters), or nullopt.
template <NamedEnum T>
constexpr std::optional<T> EnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : BrackwenEnumNames(T{}))
        if (memberName == name) return member;
    return std::nullopt;
}

template <NamedEnum T>
constexpr bool EnumHasMember(T value) {
    return EnumName(value).has_value();
}
