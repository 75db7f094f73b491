/*
 * Finds particle markers in a finished sentence and replaces each by the form that suits the text
 * before it. One table feeds both the search pattern and the lookup map, so a new marker needs
 * just a new row. The choice rests on the arithmetic layout of Hangul syllables in Unicode.
 */
#include "client/foundation/text/Josa.h"

#include <array>
#include <utility>

#include "client/foundation/text/LocalizationSettings.h"
#include "platform/TextUtil.h"

namespace {

constexpr char32_t kHANGUL_FIRST = 0xAC00;
constexpr char32_t kHANGUL_COUNT = 11172;
// Syllables come in runs of 28 that differ in the final consonant; index 0 is the one without. 가
// (U+AC00) gives 0, 각 (U+AC01) gives 1 and 갈 (U+AC08) gives 8, which is ㄹ.
constexpr int kJONG_COUNT = 28;
constexpr int kJONG_RIEUL = 8;
constexpr std::string_view kMARKER_RO = "(으)로";

// Josa1 is the form after a final consonant, whichever order the marker text uses: "(와)과" has 과
// first.
struct Marker {
    std::string_view Text, Josa1, Josa2;
};

// In the order the expression tries them.
constexpr std::array<Marker, 12> kMARKERS = {{
    {"(이)가", "이", "가"},     {"(와)과", "과", "와"},     {"(을)를", "을", "를"},
    {"(은)는", "은", "는"},     {"(아)야", "아", "야"},     {"(이)여", "이여", "여"},
    {"(으)로", "으로", "로"},   {"(이)라", "이라", "라"},   {"(이)에", "이에", "에"},
    {"(이)랑", "이랑", "랑"},   {"(이가)가", "이가", "가"}, {"(이와)와", "이와", "와"},
}};

std::string Pattern() {
    std::string pattern;
    for (const auto& marker : kMARKERS) {
        if (!pattern.empty()) pattern += '|';
        std::string_view text = marker.Text;
        for (char c : text) {
            // Parentheses are escaped to match literally; unescaped they would form a group, and
            // "(이)가" would match 이가.
            if (c == '(' || c == ')') pattern += '\\';
            pattern += c;
        }
    }
    return pattern;
}

bool IsHangulSyllable(char32_t c) { return c >= kHANGUL_FIRST && c - kHANGUL_FIRST < kHANGUL_COUNT; }
int JongIndex(char32_t c) { return static_cast<int>((c - kHANGUL_FIRST) % kJONG_COUNT); }

// Whether the marker following `before` takes its first form. Positions count UTF-16 code units,
// the usual length of a text on the client's platforms.
bool ChooseFirstForm(std::string_view before, std::string_view marker) {
    // A marker at the very start has no syllable to go by and takes the first form.
    if (before.empty()) return true;
    const std::u16string text = platform::ToUtf16(before);
    size_t e = text.size() - 1;
    // Rich-text tags between the word and the marker are skipped tag by tag. The search for a
    // tag's "<" stops at position 2; without one, the first character decides.
    while (text[e] == u'>' && e > 0) {
        // For "<b>책</b>" e starts at 7, the "<" is found at 4 and e becomes 3, which is 책.
        size_t p = e - 1;
        while (p >= 2 && text[p] != u'<') --p;
        if (p >= 2 && text[p] == u'<') {
            e = p - 1;
        } else {
            e = 0;
            break;
        }
    }
    const char16_t c = text[e];
    if (!IsHangulSyllable(c)) return false;
    // 로 also follows ㄹ, so 서울 gives 서울로 while 집 gives 집으로.
    return marker == kMARKER_RO ? Josa::HasJongExceptRieul(c) : Josa::HasJong(c);
}

} // namespace

Josa::Josa() : josaRegex(Pattern()) {
    for (const auto& marker : kMARKERS)
        josaPatternPaird.emplace(std::string(marker.Text), JosaPair(std::string(marker.Josa1), std::string(marker.Josa2)));
}

const Josa& Josa::Shared() {
    static const Josa instance;
    return instance;
}

std::string Josa::ReplaceJosa(std::string_view src) {
    if (LocalizationSettings::GetCurrentSystemLanguage() != engine::kSYSTEM_LANGUAGE::Korean) return std::string(src);
    return Shared().Replace(src);
}

bool Josa::HasJong(char32_t c) { return IsHangulSyllable(c) && JongIndex(c) != 0; }

bool Josa::HasJongExceptRieul(char32_t c) {
    return IsHangulSyllable(c) && JongIndex(c) != 0 && JongIndex(c) != kJONG_RIEUL;
}

std::string Josa::Replace(std::string_view src) const {
    std::string result;
    result.reserve(src.size());
    size_t copied = 0;
    for (const platform::RegexMatch& match : josaRegex.Matches(src)) {
        result.append(src.substr(copied, match.Position - copied));
        copied = match.Position + match.Length;
        // The pattern's alternatives are exactly the map's keys, so at finds an entry.
        const JosaPair& pair = josaPatternPaird.at(match.Value);
        // The text before the marker is taken from src, not from result, because match positions
        // refer to src.
        result.append(ChooseFirstForm(src.substr(0, match.Position), match.Value) ? pair.josa1() : pair.josa2());
    }
    result.append(src.substr(copied));
    return result;
}
