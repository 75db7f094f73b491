/*
 * Fills patterns such as "{0,8:N2}" with arguments and parses numbers out of text. Format wraps
 * TryFormat, which scans the pattern and sends each item's value through TryFormatValue, numbers
 * going on to FormatNumber. There a number becomes a DecimalNumber and is written by a standard
 * specifier or by FormatCustom. Rounding has to come before writing, because the writers only copy
 * and pad digits, and the sign may vanish when they do. The parsers share SplitTrimmedSign and
 * accept a text only when all of it is used up.
 */
#include "platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "platform/TextUtil.h"

namespace platform {
namespace {

constexpr int kDOUBLE_PRECISION = 15;
constexpr int kFLOAT_PRECISION = 7;
constexpr int kMAX_PRECISION = 99;
// Texts come from packs: a few wide items must not grow one text beyond what a screen can show.
constexpr int kMAX_ALIGNMENT = 1000;
// Checked before each item is appended, counting the full alignment width on top of the item's
// text.
constexpr size_t kMAX_FORMATTED_BYTES = size_t(1) << 20;

// A decimal number: value = 0.Digits x 10^Scale. Digits has no leading or
// trailing zeros; an empty Digits is zero.
struct DecimalNumber {
    // 1234.5 is Digits "12345" with Scale 4, 1200 is "12" with Scale 4, and 0.05 is "5" with Scale
    // -1.
    bool Negative = false;
    std::string Digits;
    int Scale = 0;
    bool IsInteger = false;
    // The significant digits that 'G' keeps when the format gives no precision.
    int DefaultPrecision = kDOUBLE_PRECISION;
};

// Scale counts from the front of Digits, so dropping zeros at the back leaves the value as it was.
// Zero also loses its sign, which keeps "-0" from being printed.
void StripTrailingZeros(DecimalNumber& number) {
    while (!number.Digits.empty() && number.Digits.back() == '0') number.Digits.pop_back();
    if (number.Digits.empty()) {
        number.Scale = 0;
        number.Negative = false;
    }
}

DecimalNumber FromUnsigned(uint64_t magnitude, bool negative) {
    DecimalNumber number;
    number.IsInteger = true;
    number.Negative = negative;
    if (magnitude != 0) {
        number.Digits = std::to_string(magnitude);
        number.Scale = static_cast<int>(number.Digits.size());
    }
    // Counted before the zeros are stripped: 1200 gets precision 4 and prints as "1200", whereas
    // the 2 digits left afterwards would push AppendGeneral into "1.2E+03".
    number.DefaultPrecision = static_cast<int>(std::max<size_t>(number.Digits.size(), 1));
    StripTrailingZeros(number);
    return number;
}

// Lets snprintf do the rounding to `precision` significant digits, which also drops binary noise:
// at 15 digits 0.1 + 0.2 becomes "3" with Scale 0. The value must be finite, since "inf" and "nan"
// have no exponent to find.
DecimalNumber FromDouble(double value, int precision) {
    DecimalNumber number;
    number.DefaultPrecision = precision;
    // True for negative zero as well, so that comes out unsigned.
    if (value == 0) return number;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    // "d.ddddde+XX"
    std::string_view text(buffer);
    size_t e = text.find('e');
    number.Digits.push_back(text[0]);
    if (e > 2) number.Digits.append(text.substr(2, e - 2));
    // The printed exponent belongs to d.ddd while Scale belongs to 0.ddd, hence the extra one:
    // 1234.5 prints as 1.2345e+03 with zeros after it and gets Scale 4.
    number.Scale = std::atoi(buffer + e + 1) + 1;
    number.Negative = value < 0;
    StripTrailingZeros(number);
    return number;
}

// Keeps `position` digits, rounding half away from zero on the digits held.
void RoundNumber(DecimalNumber& number, int position) {
    auto& digits = number.Digits;
    int count = static_cast<int>(digits.size());
    int i = std::clamp(position, 0, count);
    // A negative position fails the first test, as the value is then below half a unit of the last
    // place: 0.0004 at two decimals has position -1 and becomes zero. 0.005 has position 0 and
    // rounds up to 0.01.
    if (i == position && i < count && digits[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && digits[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++digits[static_cast<size_t>(i - 1)];
        } else {
            // The carry ran through every kept digit: 9.996 at two decimals keeps "999", which
            // turns into "1" with Scale raised from 1 to 2, that is 10.
            ++number.Scale;
            digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && digits[static_cast<size_t>(i - 1)] == '0') --i;
    }
    digits.resize(static_cast<size_t>(i));
    // Nothing is left, so the number becomes a plain zero and -0.001 at two decimals prints
    // without a minus sign.
    if (i == 0) {
        number.Scale = 0;
        number.Negative = false;
    }
}

void AppendGrouped(std::string& out, std::string_view integerDigits) {
    size_t count = integerDigits.size();
    for (size_t i = 0; i < count; ++i) {
        out.push_back(integerDigits[i]);
        // A comma follows a digit when a multiple of three digits is still to come: in 1234567
        // that is after the 1 and after the 4.
        size_t remaining = count - i - 1;
        if (remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
}

// Writes the magnitude only; the caller adds the sign. The number must already be rounded to Scale
// + decimals digits, because further digits are simply cut off here.
void AppendFixed(std::string& out, const DecimalNumber& number, int decimals, bool grouping) {
    size_t dig = 0;
    // Gives '0' once the digits run out, which restores stripped zeros: "12" with Scale 4 is
    // written as 1200.
    auto next = [&]() { return dig < number.Digits.size() ? number.Digits[dig++] : '0'; };
    int digPos = number.Scale;
    if (digPos > 0) {
        std::string integer;
        for (int i = 0; i < digPos; ++i) integer.push_back(next());
        if (grouping) AppendGrouped(out, integer);
        else out += integer;
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        // Zeros between the point and the first digit use up decimals too: 0.05 with three
        // decimals writes one zero here, then "50" from the loop below.
        if (digPos < 0) {
            int zeroes = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeroes), '0');
            decimals -= zeroes;
        }
        for (; decimals > 0; --decimals) out.push_back(next());
    }
}

void AppendGeneral(std::string& out, const DecimalNumber& number, int precision) {
    int digPos = number.Scale;
    bool scientific = false;
    // Plain notation reaches down to 0.0001, whose Scale is -3; 0.00001 has Scale -4 and becomes
    // "1E-05". At the top, 1234567 rounded to three digits has Scale 7 and becomes "1.23E+06".
    if (digPos > precision || digPos < -3) {
        // Puts the point after the first digit; the real magnitude goes into the exponent, taken
        // from Scale further down.
        digPos = 1;
        scientific = true;
    }
    size_t dig = 0;
    const auto& digits = number.Digits;
    if (digPos > 0) {
        do {
            out.push_back(dig < digits.size() ? digits[dig++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    if (dig < digits.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        while (dig < digits.size()) out.push_back(digits[dig++]);
    }
    if (scientific) {
        int exponent = digits.empty() ? 0 : number.Scale - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        std::string text = std::to_string(std::abs(exponent));
        if (text.size() < 2) out.push_back('0');
        out += text;
    }
}

// Finds the start of a ';' section; 0 (the first section) when it is absent or empty.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        if (ch == '\'' || ch == '"') {
            // Steps over the quoted text and its closing quote, so a ';' inside quotes does not
            // split sections.
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Works in two passes over one section. The first counts placeholders and finds the point,
// grouping and scaling; the number is then rounded to fit, and the second pass writes it. `out` is
// only touched on success.
bool FormatCustom(DecimalNumber number, std::string_view format, std::string& out, std::string* error) {
    size_t section = FindSection(format, number.Digits.empty() ? 2 : number.Negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount, scaleAdjust;
    bool thousandSeps;
    // Runs a second time only when rounding leaves zero and the zero section is a different one.
    // The digits are empty by then, so the second round ends the loop.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int>::max();
        lastDigit = 0;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < format.size() && format[src] != ';') {
            char ch = format[src++];
            switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                // Holds the index of the first '0' for now, and lastDigit the index just past the
                // last one; both are turned into distances from the point after the loop.
                if (firstDigit == std::numeric_limits<int>::max()) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma means grouping when more placeholders follow before the point, and
                // division by 1000 when it stands right at the point or the end. Which one applies
                // is known only after the scan, so its position and run length are kept.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        // Placeholders have followed the earlier comma, so that one was for
                        // grouping; this comma starts a new run. "#,##0," therefore both groups
                        // and divides by 1000.
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            // Multiplies by 100 by moving Scale, before rounding: 0.256 with "0.0%" gives 25.6%.
            case '%': scaleAdjust += 2; break;
            case '\'':
            case '"': {
                size_t close = format.find(ch, src);
                if (close == std::string_view::npos) {
                    if (error) *error = "unterminated quote in number format \"" + std::string(format) + "\"";
                    return false;
                }
                src = close + 1;
                break;
            }
            case '\\':
                if (src < format.size()) ++src;
                break;
            case 'E':
            case 'e':
                // An 'E' that no zero or signed zero follows is an ordinary literal.
                if (src < format.size() &&
                    (format[src] == '0' || ((format[src] == '+' || format[src] == '-') && src + 1 < format.size() &&
                                            format[src + 1] == '0'))) {
                    if (error) *error = "exponent number formats are not supported: \"" + std::string(format) + "\"";
                    return false;
                }
                break;
            default: break;
            }
        }
        // Without a '.', the point is taken to lie after the last placeholder.
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // "0,," has two commas at the point, so Scale drops by 6 and 1234567 is written as 1.
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (!number.Digits.empty()) {
            number.Scale += scaleAdjust;
            // Keeps the integer digits plus one for each placeholder after the point: 1234.567
            // with "0.00" has Scale 4 and two decimals, so six digits stay and give 1234.57.
            RoundNumber(number, number.Scale + digitCount - decimalPos);
            if (number.Digits.empty()) {
                // A value that rounds to nothing is shown as zero: -0.001 with "0.00;(0.00)" has
                // no zero section, returns to the first one and prints "0.00", not "(0.00)".
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.Negative = false;
            number.Scale = 0;
        }
        break;
    }

    // From here on firstDigit is how many places before the point must be filled, and lastDigit is
    // minus the number of required decimals. "#,##0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // digPos counts the places left before the point, is 0 at the point and goes negative after
    // it. adjust is the number of integer digits beyond the placeholders, or, when negative, of
    // placeholders that come before the first digit.
    int digPos = std::max(number.Scale, decimalPos);
    int adjust = number.Scale - decimalPos;

    std::vector<int> separatorPositions;
    if (thousandSeps) {
        // This works out to number.Scale, so optional places that stay blank get no separators: 42
        // with "#,##0" prints as "42".
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = std::max(firstDigit, totalDigits);
        // Positions are counted from the point and used from the largest down; 1234567 yields 3
        // and 6.
        for (int group = 3; numDigits > group; group += 3) separatorPositions.push_back(group);
    }
    int separatorIndex = static_cast<int>(separatorPositions.size()) - 1;

    std::string result;
    // A section meant for negative numbers supplies its own marks, so -5 with "0;(0)" prints
    // "(5)", while with "0" alone it prints "-5".
    if (number.Negative && section == 0) result.push_back('-');
    size_t dig = 0;
    const auto& digits = number.Digits;
    auto separatorAfter = [&]() {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            separatorPositions[static_cast<size_t>(separatorIndex)] == digPos - 1) {
            result.push_back(',');
            --separatorIndex;
        }
    };
    bool decimalWritten = false;
    size_t src = section;
    while (src < format.size() && format[src] != ';') {
        char ch = format[src++];
        // Surplus integer digits all go out before the first placeholder or point: 1234 with "0"
        // has adjust 3, writes "123" here and leaves the 4 to the '0' itself. Literals ahead of
        // that placeholder are already written.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                result.push_back(dig < digits.size() ? digits[dig++] : '0');
                separatorAfter();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char outChar;
            // The place lies ahead of the first digit: 5 in "000" fills two zeros this way, while
            // in "##0" the same two places stay blank, marked by '\0'.
            if (adjust < 0) {
                ++adjust;
                outChar = digPos <= firstDigit ? '0' : '\0';
            } else {
                // After the last digit, zeros continue only through the required decimals, so 2
                // with "0.0#" gives "2.0".
                outChar = dig < digits.size() ? digits[dig++] : digPos > lastDigit ? '0' : '\0';
            }
            if (outChar != '\0') {
                result.push_back(outChar);
                separatorAfter();
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point is left out when no decimal would follow it: 5 with "0.##" prints as "5".
            if (lastDigit < 0 || (decimalPos < digitCount && dig < digits.size())) {
                result.push_back('.');
                decimalWritten = true;
            }
            break;
        case '%': result.push_back('%'); break;
        case ',': break;
        case '\'':
        case '"': {
            // The first pass has already turned down a quote that is not closed.
            size_t close = std::min(format.find(ch, src), format.size());
            result.append(format.substr(src, close - src));
            src = close + 1;
            break;
        }
        case '\\':
            if (src < format.size()) result.push_back(format[src++]);
            break;
        default: result.push_back(ch); break;
        }
    }
    out += result;
    return true;
}

// A standard specifier: one letter and up to two digits of precision.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty()) return false;
    char c = format[0];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    precision = -1;
    size_t i = 1;
    if (i < format.size()) {
        int value = 0;
        for (; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            value = value * 10 + (format[i] - '0');
            // Stops the sum before it can overflow. Values from 100 to 1000 still pass here and
            // are turned down by FormatNumber with a message of their own.
            if (value > 1000) return false;
        }
        precision = value;
    }
    // Clears the bit that separates ASCII lower case from upper case, so "n2" works like "N2".
    letter = static_cast<char>(c & ~0x20);
    return true;
}

bool FormatNumber(const FormatArg& arg, std::string_view format, std::string& out, std::string* error) {
    bool isFloat = arg.Kind() == FormatArg::kKIND::Double || arg.Kind() == FormatArg::kKIND::Float;
    // Handled first, whatever the format says, because FromDouble can only take finite values.
    if (isFloat && !std::isfinite(arg.Double())) {
        out += std::isnan(arg.Double()) ? "NaN" : arg.Double() > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    DecimalNumber number;
    if (arg.Kind() == FormatArg::kKIND::Integer) {
        int64_t v = arg.Int();
        // Negating as unsigned is well defined even for INT64_MIN, whose magnitude does not fit in
        // int64_t.
        uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        number = FromUnsigned(magnitude, v < 0);
    } else if (arg.Kind() == FormatArg::kKIND::Unsigned) {
        number = FromUnsigned(arg.Unsigned(), false);
    } else {
        number = FromDouble(arg.Double(),
                            arg.Kind() == FormatArg::kKIND::Float ? kFLOAT_PRECISION : kDOUBLE_PRECISION);
    }

    char letter = 0;
    int precision = -1;
    if (format.empty()) {
        letter = 'G';
    } else if (!ParseStandard(format, letter, precision)) {
        return FormatCustom(std::move(number), format, out, error);
    }
    if (precision > kMAX_PRECISION) {
        if (error) *error = "format precision above 99: \"" + std::string(format) + "\"";
        return false;
    }
    switch (letter) {
    case 'D': {
        if (!number.IsInteger) {
            if (error) *error = "format \"" + std::string(format) + "\" takes only integers";
            return false;
        }
        std::string digits = number.Digits;
        // Puts back the zeros that were stripped: 1200 is held as "12" with Scale 4. Precision
        // then pads on the left, outside of which the sign goes, so -5 with "D3" gives "-005".
        digits.resize(static_cast<size_t>(std::max(number.Scale, 0)), '0');
        if (digits.empty()) digits = "0";
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        if (number.Negative) out.push_back('-');
        out += digits;
        return true;
    }
    case 'F':
    case 'N': {
        int decimals = precision < 0 ? 2 : precision;
        // Must come before the sign test, since rounding to zero clears Negative. 1234.5 with "N0"
        // keeps four digits and rounds up to "1,235".
        RoundNumber(number, number.Scale + decimals);
        if (number.Negative) out.push_back('-');
        AppendFixed(out, number, decimals, letter == 'N');
        return true;
    }
    case 'G': {
        // A precision of 0 counts as none given. An integer then keeps its own digit count and
        // stays in plain notation.
        int digits = precision < 1 ? number.DefaultPrecision : precision;
        RoundNumber(number, digits);
        if (number.Negative) out.push_back('-');
        AppendGeneral(out, number, digits);
        return true;
    }
    default:
        if (error) *error = "unsupported format specifier \"" + std::string(format) + "\"";
        return false;
    }
}

// A positive alignment pads on the left and a negative one on the right. The width is measured
// with Utf16Length, not in bytes, and a text that is too long is kept whole.
void AppendAligned(std::string& out, const std::string& text, int alignment) {
    size_t width = static_cast<size_t>(std::abs(alignment));
    size_t length = Utf16Length(text);
    size_t padding = width > length ? width - length : 0;
    if (alignment > 0) out.append(padding, ' ');
    out += text;
    if (alignment < 0) out.append(padding, ' ');
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Shrinks the caller's view to what follows one optional sign. Spaces after the sign stay in
// place, so "- 5" is later turned down by the parsers.
bool SplitTrimmedSign(std::string_view& text, bool& negative) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

template <typename T>
bool ParseFloating(std::string_view text, T& out) {
    out = 0;
    bool negative = false;
    if (!SplitTrimmedSign(text, negative)) return false;
    char first = text.front();
    // from_chars would also take "inf", "nan" and a second minus sign; requiring a digit or a
    // point keeps them out.
    if (!((first >= '0' && first <= '9') || first == '.')) return false;
    T value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // A partly read text such as "1,234" fails, as does a value out of range for T; `out` is then
    // still 0.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

} // namespace

bool TryFormatValue(const FormatArg& value, std::string_view format, std::string& out, std::string* error) {
    switch (value.Kind()) {
    case FormatArg::kKIND::String: out += value.Text(); return true;
    case FormatArg::kKIND::Bool: out += value.Int() ? "True" : "False"; return true;
    default: return FormatNumber(value, format, out, error);
    }
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string out;
    if (!TryFormatValue(value, format, out)) {
        out.clear();
        // The empty format means plain 'G' for numbers, which cannot fail, so this fallback gives
        // a text for any value.
        TryFormatValue(value, {}, out);
    }
    return out;
}

bool TryFormat(std::string_view pattern, std::span<const FormatArg> args, std::string& out, std::string* error) {
    // Built apart from `out`, which therefore keeps its old content when the pattern fails
    // partway.
    std::string result;
    result.reserve(pattern.size() + 16);
    size_t pos = 0;
    const size_t n = pattern.size();
    auto where = [&](size_t at) { return " at position " + std::to_string(at) + " of \"" + std::string(pattern) + "\""; };
    while (pos < n) {
        char ch = pattern[pos];
        if (ch == '}') {
            if (pos + 1 < n && pattern[pos + 1] == '}') {
                result.push_back('}');
                pos += 2;
                continue;
            }
            return Fail(error, "unmatched '}'" + where(pos));
        }
        if (ch != '{') {
            result.push_back(ch);
            ++pos;
            continue;
        }
        if (pos + 1 < n && pattern[pos + 1] == '{') {
            result.push_back('{');
            pos += 2;
            continue;
        }
        size_t start = pos++;
        // Index.
        if (pos >= n || pattern[pos] < '0' || pattern[pos] > '9') return Fail(error, "format item without an index" + where(start));
        size_t index = 0;
        while (pos < n && pattern[pos] >= '0' && pattern[pos] <= '9') {
            index = index * 10 + static_cast<size_t>(pattern[pos++] - '0');
            // Bounds the index digit by digit, before the multiplication could overflow.
            if (index >= 1000000) return Fail(error, "format index too large" + where(start));
        }
        while (pos < n && pattern[pos] == ' ') ++pos;
        // Alignment.
        int alignment = 0;
        if (pos < n && pattern[pos] == ',') {
            ++pos;
            while (pos < n && pattern[pos] == ' ') ++pos;
            bool negative = false;
            if (pos < n && pattern[pos] == '-') {
                negative = true;
                ++pos;
            }
            if (pos >= n || pattern[pos] < '0' || pattern[pos] > '9') return Fail(error, "bad alignment" + where(start));
            while (pos < n && pattern[pos] >= '0' && pattern[pos] <= '9') {
                alignment = alignment * 10 + (pattern[pos++] - '0');
                if (alignment > kMAX_ALIGNMENT)
                    return Fail(error, "alignment above " + std::to_string(kMAX_ALIGNMENT) + where(start));
            }
            if (negative) alignment = -alignment;
            while (pos < n && pattern[pos] == ' ') ++pos;
        }
        // Format string.
        std::string_view format;
        if (pos < n && pattern[pos] == ':') {
            size_t formatStart = ++pos;
            // The first '}' ends the item, so there is no escape inside a specifier: "{0:N0}}}" is
            // the number followed by a literal '}'.
            while (pos < n && pattern[pos] != '}') {
                if (pattern[pos] == '{') return Fail(error, "'{' inside a format specifier" + where(start));
                ++pos;
            }
            format = pattern.substr(formatStart, pos - formatStart);
        }
        if (pos >= n || pattern[pos] != '}') return Fail(error, "unterminated format item" + where(start));
        ++pos;
        if (index >= args.size())
            return Fail(error, "format item {" + std::to_string(index) + "} has no argument (" +
                                   std::to_string(args.size()) + " given) in \"" + std::string(pattern) + "\"");
        std::string text;
        std::string valueError;
        if (!TryFormatValue(args[index], format, text, &valueError)) return Fail(error, valueError);
        if (result.size() + text.size() + static_cast<size_t>(std::abs(alignment)) > kMAX_FORMATTED_BYTES)
            return Fail(error, "the formatted text would exceed " + std::to_string(kMAX_FORMATTED_BYTES) +
                                   " bytes" + where(start));
        AppendAligned(result, text, alignment);
    }
    out = std::move(result);
    return true;
}

// A pattern that fails is returned unfilled, so the caller gets some text in either case.
std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    std::string error;
    if (TryFormat(pattern, args, out, &error)) return out;
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    bool first;
    {
        std::lock_guard lock(mutex);
        // The size test comes first and stops the set at 1000 patterns; later failures with new
        // patterns are not logged.
        first = reported.size() < 1000 && reported.insert(std::string(pattern)).second;
    }
    // Logged after the lock is released, so other threads need not wait for the log.
    if (first) engine::Log::Warning("Format: " + error);
    return std::string(pattern);
}

bool TryParseInt(std::string_view text, int32_t& out) {
    int64_t value = 0;
    out = 0;
    // The 64-bit parse checks the syntax; only the narrower range remains to be tested here.
    if (!TryParseLong(text, value) || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool TryParseLong(std::string_view text, int64_t& out) {
    out = 0;
    bool negative = false;
    if (!SplitTrimmedSign(text, negative)) return false;
    uint64_t magnitude = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (negative) {
        // The negative side reaches one further: a magnitude of 9223372036854775808 is accepted
        // with a minus sign and refused without one.
        if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return false;
        out = static_cast<int64_t>(0 - magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(INT64_MAX)) return false;
        out = static_cast<int64_t>(magnitude);
    }
    return true;
}

bool TryParseFloat(std::string_view text, float& out) { return ParseFloating(text, out); }
bool TryParseDouble(std::string_view text, double& out) { return ParseFloating(text, out); }

// Failure gives 0, the same as parsing "0"; only `ok`, which may be null, tells them apart. The
// three functions below work alike.
int32_t ParseInt(std::string_view text, bool* ok) {
    int32_t value = 0;
    bool parsed = TryParseInt(text, value);
    if (ok) *ok = parsed;
    return value;
}

int64_t ParseLong(std::string_view text, bool* ok) {
    int64_t value = 0;
    bool parsed = TryParseLong(text, value);
    if (ok) *ok = parsed;
    return value;
}

float ParseFloat(std::string_view text, bool* ok) {
    float value = 0;
    bool parsed = TryParseFloat(text, value);
    if (ok) *ok = parsed;
    return value;
}

double ParseDouble(std::string_view text, bool* ok) {
    double value = 0;
    bool parsed = TryParseDouble(text, value);
    if (ok) *ok = parsed;
    return value;
}

} // namespace platform
