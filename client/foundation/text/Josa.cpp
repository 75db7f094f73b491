#include "client/foundation/text/Josa.h"

#include <array>
#include <utility>

#include "client/foundation/text/LocalizationSettings.h"

namespace {

constexpr char32_t kHANGUL_FIRST = 0xAC00;
constexpr char32_t kHANGUL_COUNT = 11172;
constexpr int kJONG_COUNT = 28;
constexpr int kJONG_RIEUL = 8;
constexpr std::string_view kMARKER_RO = "(으)로";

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
            if (c == '(' || c == ')') pattern += '\\';
            pattern += c;
        }
    }
    return pattern;
}

bool IsHangulSyllable(char32_t c) { return c >= kHANGUL_FIRST && c - kHANGUL_FIRST < kHANGUL_COUNT; }
int JongIndex(char32_t c) { return static_cast<int>((c - kHANGUL_FIRST) % kJONG_COUNT); }

// The start of the UTF-8 character that ends just before byte `end` (> 0).
size_t PreviousCharStart(std::string_view text, size_t end) {
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    return start;
}

char32_t DecodeAt(std::string_view text, size_t start) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(start);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || start + length > text.size()) return lead;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int i = 1; i < length; ++i) {
        if ((byte(start + i) & 0xC0) != 0x80) return lead;
        c = (c << 6) | (byte(start + i) & 0x3F);
    }
    return c;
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
        const JosaPair& pair = josaPatternPaird.at(match.Value);

        // `end` is just past the character that decides; 0 means nothing precedes the marker.
        size_t end = match.Position;
        char32_t c = 0;
        while (end > 0) {
            size_t start = PreviousCharStart(src, end);
            c = DecodeAt(src, start);
            if (c != U'>' || start == 0) break;
            // Skip the tag this '>' closes, looking back over the whole text.
            size_t open = src.rfind('<', start - 1);
            if (open == std::string_view::npos) {
                c = DecodeAt(src, 0);
                break;
            }
            end = open;
        }
        bool consonant;
        if (end == 0) {
            consonant = true; // nothing before the marker
        } else if (!IsHangulSyllable(c)) {
            consonant = false;
        } else if (match.Value == kMARKER_RO) {
            consonant = HasJongExceptRieul(c);
        } else {
            consonant = HasJong(c);
        }
        result.append(consonant ? pair.josa1() : pair.josa2());
    }
    result.append(src.substr(copied));
    return result;
}
