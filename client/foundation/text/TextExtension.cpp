/*
 * Cuts and completes paths, groups digits and classifies characters, without keeping any state.
 * The two path cutters share AfterLast, the text overload of ParseToCashFormat goes through the
 * numeric one, and IsUnicodeCategory asks IsLetterDigitOrMark about one UTF-16 unit after another
 * until one fails. What counts as a letter depends on whether ICU is built in.
 */
#include "client/foundation/text/TextExtension.h"

#include "platform/Format.h"
#include "platform/TextUtil.h"

#ifdef BRACKWEN_HAVE_ICU
#include <unicode/uchar.h>
#endif

namespace {

// In "a/b.png" the '/' is at 1, so the result starts at 2: "b.png". For "a/" the start equals the
// length, which substr accepts and answers with an empty text.
std::string AfterLast(std::string_view text, char separator) {
    size_t at = text.rfind(separator);
    return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

bool IsLetterDigitOrMark(char16_t c) {
#ifdef BRACKWEN_HAVE_ICU
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK: return true;
    default: return false;
    }
#else
    // Without ICU only ASCII and Hangul are told apart.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E);
#endif
}

} // namespace

std::string TextExtension::LastOfSlashString(std::string_view text) { return AfterLast(text, '/'); }

std::string TextExtension::LastOfBackSlashString(std::string_view text) { return AfterLast(text, '\\'); }

std::string TextExtension::AppendLastSlash(std::string_view text) {
    if (text.empty()) return {};
    std::string result(text);
    if (result.back() != '/') result += '/';
    return result;
}

// The final 0 in the pattern keeps a digit for zero, so 0 gives "0".
std::string TextExtension::ParseToCashFormat(int32_t value) { return platform::Format("{0:#,##0}", {value}); }

std::string TextExtension::ParseToCashFormat(std::string_view text) {
    int32_t value = 0;
    return platform::TryParseInt(text, value) ? ParseToCashFormat(value) : std::string(text);
}

bool TextExtension::IsEnglishAndNumber(std::string_view text) {
    if (text.empty()) return false;
    // Plain range checks do not depend on the locale, and the bytes of a non-ASCII UTF-8 character
    // fall outside all three ranges.
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool TextExtension::IsUnicodeCategory(std::string_view text) {
    // Character by character in UTF-16, so a character beyond the basic plane
    // (two surrogates) counts as neither letter nor digit.
    for (char16_t c : platform::ToUtf16(text))
        if (!IsLetterDigitOrMark(c)) return false;
    return true;
}
