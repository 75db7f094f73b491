#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "client/foundation/core/EnumNames.h"
#include "platform/Format.h"

// Affiliation of espers and guides, defined with the character tables (a scoped
// enumeration over int, at namespace scope, so this declaration matches it).
enum class kTEAM_TYPE;

// Conversions between enumerations by name. A failed conversion is nullopt:
// callers pass only names both enumerations share.
class EnumExtension {
public:
    // The member of T with the same name as `e` (or, when `e` has no name, the
    // same number).
    template <NamedEnum T, NamedEnum E>
        requires(!std::is_same_v<T, E>)
    static std::optional<T> Parse(E e) {
        return Parse<T>(std::string_view(EnumToString(e)));
    }

    // The value of T with that number, named or not.
    template <typename T>
        requires std::is_enum_v<T>
    static T Parse(int value) {
        return static_cast<T>(value);
    }

    // The member named exactly `value`, or the number it spells.
    template <NamedEnum T>
    static std::optional<T> Parse(std::string_view value) {
        if (auto member = EnumFromName<T>(value)) return member;
        int64_t number = 0;
        if (platform::TryParseLong(value, number)) return static_cast<T>(number);
        return std::nullopt;
    }
    template <NamedEnum T>
    static std::optional<T> Parse(const char* value) {
        return Parse<T>(std::string_view(value ? value : ""));
    }
    template <NamedEnum T>
    static std::optional<T> Parse(const std::string& value) {
        return Parse<T>(std::string_view(value));
    }

    template <NamedEnum T>
    static bool IsDefined(int value) {
        return EnumHasMember(static_cast<T>(value));
    }
    template <NamedEnum T>
    static bool IsDefined(T e) {
        return EnumHasMember(e);
    }

    // The word used in asset names: "710thRegiment" for CommandoRegiment, the
    // member's name otherwise.
    static std::string ToAssetString(kTEAM_TYPE teamType);
};
