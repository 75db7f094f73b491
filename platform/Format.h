#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// One argument of a composite format. Texts are copied, so a list of arguments
// may be kept and formatted later.
class FormatArg {
public:
    enum class kKIND { Integer, Unsigned, Double, Float, Bool, String };

    FormatArg(bool value) : m_Kind(kKIND::Bool), m_Int(value ? 1 : 0) {}
    FormatArg(char value) : m_Kind(kKIND::String), m_Text(1, value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            m_Kind = kKIND::Integer;
            m_Int = static_cast<int64_t>(value);
        } else {
            m_Kind = kKIND::Unsigned;
            m_Unsigned = static_cast<uint64_t>(value);
        }
    }
    FormatArg(double value) : m_Kind(kKIND::Double), m_Double(value) {}
    FormatArg(float value) : m_Kind(kKIND::Float), m_Double(value) {}
    FormatArg(std::string value) : m_Kind(kKIND::String), m_Text(std::move(value)) {}
    FormatArg(std::string_view value) : m_Kind(kKIND::String), m_Text(value) {}
    FormatArg(const char* value) : m_Kind(kKIND::String), m_Text(value ? value : "") {}
    // Keeps a stray pointer from turning into a boolean.
    FormatArg(const void*) = delete;

    kKIND Kind() const { return m_Kind; }
    int64_t Int() const { return m_Int; }
    uint64_t Unsigned() const { return m_Unsigned; }
    double Double() const { return m_Double; }
    const std::string& Text() const { return m_Text; }

private:
    kKIND m_Kind = kKIND::Integer;
    int64_t m_Int = 0;
    uint64_t m_Unsigned = 0;
    double m_Double = 0;
    std::string m_Text;
};

// Composite formatting of "{index[,alignment][:format]}" items, "{{" and "}}"
// standing for braces, with the invariant culture. Numbers take the standard
// specifiers D, F, N and G (either case, with an optional precision) and custom
// patterns of 0, #, '.', ',', '%', ';' sections, quoted literals and '\' escapes.
// Doubles are rounded half away from zero at 15 significant digits (floats at 7)
// before the pattern applies, so 1.005 with "F2" gives "1.01"; a value that
// rounds to zero is written without a minus sign. Texts and booleans ("True",
// "False") ignore the format.
//
// Returns false with a reason for a malformed pattern, an argument index out of
// range, a specifier the value does not take (D on a double), an alignment above
// 1000 or a result beyond 1 MiB; `out` is then left unchanged.
bool TryFormat(std::string_view pattern, std::span<const FormatArg> args, std::string& out,
               std::string* error = nullptr);
inline bool TryFormat(std::string_view pattern, std::initializer_list<FormatArg> args, std::string& out,
                      std::string* error = nullptr) {
    return TryFormat(pattern, std::span<const FormatArg>(args.begin(), args.size()), out, error);
}
// As TryFormat; a failure gives the pattern itself and a warning in the log
// (once per pattern).
std::string Format(std::string_view pattern, std::span<const FormatArg> args);
inline std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

// One value with one format specifier ("D2", "#,0", "" for the general form).
bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out, std::string* error = nullptr);
// As TryFormatValue; a bad specifier gives the value in the general form.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

// Invariant-culture number reading: white space around the number and one
// leading sign are allowed; integers take digits only; floating-point numbers
// take a decimal point and an exponent but no group separators, and must be
// finite. Out-of-range values fail. A failure leaves `out` at 0.
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseLong(std::string_view text, int64_t& out);
bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
// 0 for unreadable text; `ok` tells which.
int32_t ParseInt(std::string_view text, bool* ok = nullptr);
int64_t ParseLong(std::string_view text, bool* ok = nullptr);
float ParseFloat(std::string_view text, bool* ok = nullptr);
double ParseDouble(std::string_view text, bool* ok = nullptr);

} // namespace platform
