/*
 * Compiles a pattern once and runs searches and replacements over UTF-8 text, with ICU or the
 * standard library chosen at build time. Both branches supply the same three pieces: an Impl
 * holding the compiled pattern, a constructor, and a Scan that feeds matches to a visitor in text
 * order. Match, Matches and Replace are built on Scan and don't depend on the engine. A pattern
 * that fails to compile leaves m_Impl null and a message in m_Error, so the public methods test
 * m_Impl before they dereference it.
 */
#include "platform/Regex.h"

#include "engine/core/Log.h"

#ifdef BRACKWEN_HAVE_ICU
#include <unicode/regex.h>
#include <unicode/utext.h>
#else
#include <regex>
#endif

namespace platform {

#ifdef BRACKWEN_HAVE_ICU

struct Regex::Impl {
    // The matcher created in Scan refers to this compiled pattern, so the Impl has to outlive the
    // scan.
    std::unique_ptr<icu::RegexPattern> Pattern;
};

namespace {

// Steps of the match engine before a match is abandoned; ordinary texts take a
// tiny fraction of this.
constexpr int32_t kTIME_LIMIT = 5000;

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// Runs `visit(match)` for each match from `start` on; the visitor returns false
// to stop.
template <typename F>
void Scan(const Regex::Impl& impl, const std::string& pattern, std::string_view text, size_t start, F&& visit) {
    UErrorCode status = U_ZERO_ERROR;
    // Reads the caller's bytes in place, so native indexes are byte offsets and `text` must stay
    // alive during the scan. Declared before the matcher so that it is closed after the matcher is
    // destroyed.
    std::unique_ptr<UText, UTextCloser> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    if (U_FAILURE(status)) return;
    std::unique_ptr<icu::RegexMatcher> matcher(impl.Pattern->matcher(status));
    if (U_FAILURE(status)) return;
    matcher->reset(utext.get());
    matcher->setTimeLimit(kTIME_LIMIT, status);
    if (start > text.size()) return;
    bool found = matcher->find(static_cast<int64_t>(start), status);
    while (found && U_SUCCESS(status)) {
        RegexMatch match;
        int32_t groups = matcher->groupCount();
        // groupCount() leaves out the whole match, which is group 0, hence `<=`: a pattern with
        // two capture groups yields three entries.
        for (int32_t g = 0; g <= groups; ++g) {
            RegexGroup group;
            int64_t begin = matcher->start64(g, status);
            int64_t end = matcher->end64(g, status);
            // A group that took no part in the match reports -1. It still gets an entry, so
            // indexes in Groups keep lining up with group numbers.
            if (U_SUCCESS(status) && begin >= 0) {
                group.Matched = true;
                group.Position = static_cast<size_t>(begin);
                group.Length = static_cast<size_t>(end - begin);
                group.Value = std::string(text.substr(group.Position, group.Length));
            }
            match.Groups.push_back(std::move(group));
        }
        match.Position = match.Groups[0].Position;
        match.Length = match.Groups[0].Length;
        match.Value = match.Groups[0].Value;
        // The visitor gets a mutable match and may move from it; nothing reads it afterwards.
        if (!visit(match)) return;
        found = matcher->find(status);
    }
    // Reached when the search itself fails, such as at the time limit. Matches already visited
    // stand, so callers can end up with a partial result.
    if (U_FAILURE(status))
        engine::Log::Error("Regex: matching \"" + pattern + "\" was abandoned (" + u_errorName(status) + ")");
}

} // namespace

Regex::Regex(std::string_view pattern, bool ignoreCase) : m_Pattern(pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    auto impl = std::make_shared<Impl>();
    impl->Pattern.reset(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, parseError, status));
    if (U_FAILURE(status) || !impl->Pattern) {
        m_Error = "invalid regular expression \"" + m_Pattern + "\": " + u_errorName(status) + " at offset " +
                  std::to_string(parseError.offset);
        engine::Log::Error("Regex: " + m_Error);
        return;
    }
    // Published only after a successful compile, which makes a non-null m_Impl the sign of a
    // usable pattern.
    m_Impl = std::move(impl);
}

#else

struct Regex::Impl {
    std::regex Expression;
};

namespace {

// The standard library's engine recurses per character and can exhaust the
// stack on long texts.
constexpr size_t kMAX_TEXT = 16 * 1024;

template <typename F>
void Scan(const Regex::Impl& impl, const std::string& pattern, std::string_view text, size_t start, F&& visit) {
    // The limit applies to the whole text, even if `start` would leave only a short rest to
    // search.
    if (text.size() > kMAX_TEXT) {
        engine::Log::Error("Regex: text of " + std::to_string(text.size()) + " bytes is too long to match \"" + pattern +
                           "\"");
        return;
    }
    // `start` equal to the size is allowed, since a pattern such as `x*` can match empty at the
    // end.
    if (start > text.size()) return;
    try {
        using Iterator = std::regex_iterator<std::string_view::const_iterator>;
        for (Iterator it(text.begin() + static_cast<ptrdiff_t>(start), text.end(), impl.Expression), end; it != end; ++it) {
            RegexMatch match;
            for (size_t g = 0; g < it->size(); ++g) {
                RegexGroup group;
                if ((*it)[g].matched) {
                    group.Matched = true;
                    // Measured from the beginning of the text, not from `start`, so positions can
                    // index the caller's text directly.
                    group.Position = static_cast<size_t>((*it)[g].first - text.begin());
                    group.Length = static_cast<size_t>((*it)[g].length());
                    group.Value = (*it)[g].str();
                }
                match.Groups.push_back(std::move(group));
            }
            match.Position = match.Groups[0].Position;
            match.Length = match.Groups[0].Length;
            match.Value = match.Groups[0].Value;
            if (!visit(match)) return;
        }
    } catch (const std::regex_error& ex) {
        engine::Log::Error("Regex: matching \"" + pattern + "\" was abandoned (" + ex.what() + ")");
    }
}

} // namespace

Regex::Regex(std::string_view pattern, bool ignoreCase) : m_Pattern(pattern) {
    try {
        auto flags = std::regex::ECMAScript;
        if (ignoreCase) flags |= std::regex::icase;
        // std::regex throws on a bad pattern before the assignment happens, so m_Impl stays unset.
        m_Impl = std::make_shared<Impl>(Impl{std::regex(m_Pattern, flags)});
    } catch (const std::regex_error& ex) {
        m_Error = "invalid regular expression \"" + m_Pattern + "\": " + ex.what();
        engine::Log::Error("Regex: " + m_Error);
    }
}

#endif

namespace {

// Expands `$$`, `$&`, `$n`, `$nn` and `${n}` in the replacement. A `$` that starts none of these,
// or names a group the pattern lacks, is copied literally and the characters after it are handled
// as ordinary text. A group that exists but did not match expands to its empty Value.
void AppendSubstitution(std::string& out, std::string_view replacement, const RegexMatch& match) {
    auto group = [&](size_t index) -> const RegexGroup* {
        return index < match.Groups.size() ? &match.Groups[index] : nullptr;
    };
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c != '$' || i + 1 >= replacement.size()) {
            out.push_back(c);
            continue;
        }
        char next = replacement[i + 1];
        if (next == '$') {
            out.push_back('$');
            ++i;
        } else if (next == '&') {
            out += match.Value;
            ++i;
        } else if (next == '{') {
            size_t close = replacement.find('}', i + 2);
            size_t index = 0;
            bool digits = close != std::string_view::npos && close > i + 2;
            for (size_t k = i + 2; digits && k < close; ++k) {
                // The bound on index stops long digit runs before the multiplication could
                // overflow.
                if (replacement[k] < '0' || replacement[k] > '9' || index > 1000) digits = false;
                else index = index * 10 + static_cast<size_t>(replacement[k] - '0');
            }
            if (digits && group(index)) {
                out += group(index)->Value;
                i = close;
            } else {
                out.push_back(c);
            }
        } else if (next >= '0' && next <= '9') {
            size_t one = static_cast<size_t>(next - '0');
            size_t length = 1;
            size_t index = one;
            // Two digits are taken only if that group exists. With three capture groups, `$12`
            // becomes group 1 followed by a literal "2"; with twelve or more it is group 12.
            // `${1}2` forces the first reading.
            if (i + 2 < replacement.size() && replacement[i + 2] >= '0' && replacement[i + 2] <= '9') {
                size_t two = one * 10 + static_cast<size_t>(replacement[i + 2] - '0');
                if (group(two)) {
                    index = two;
                    length = 2;
                }
            }
            if (group(index)) {
                out += group(index)->Value;
                i += length;
            } else {
                out.push_back(c);
            }
        } else {
            out.push_back(c);
        }
    }
}

} // namespace

bool Regex::IsMatch(std::string_view text) const { return Match(text).has_value(); }

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t start) const {
    std::optional<RegexMatch> result;
    if (!m_Impl) return result;
    // Returning false ends the scan after the first match.
    Scan(*m_Impl, m_Pattern, text, start, [&](RegexMatch& match) {
        result = std::move(match);
        return false;
    });
    return result;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> matches;
    if (!m_Impl) return matches;
    Scan(*m_Impl, m_Pattern, text, 0, [&](RegexMatch& match) {
        matches.push_back(std::move(match));
        return true;
    });
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [&](const RegexMatch& match) {
        std::string out;
        AppendSubstitution(out, replacement, match);
        return out;
    });
}

// Copies the text between matches and puts the evaluator's result in place of each match. For
// "a1b2", pattern `[0-9]` and result "#", it appends "a", "#", "b", "#", with `last` going from 0
// to 2 to 4. An invalid pattern returns the text unchanged.
std::string Regex::Replace(std::string_view text, const std::function<std::string(const RegexMatch&)>& evaluator) const {
    if (!m_Impl) return std::string(text);
    std::string out;
    size_t last = 0;
    Scan(*m_Impl, m_Pattern, text, 0, [&](RegexMatch& match) {
        out.append(text.substr(last, match.Position - last));
        out += evaluator(match);
        // Must follow the evaluator's use of the match and the copy above, which still needs the
        // end of the previous match.
        last = match.Position + match.Length;
        return true;
    });
    // Adds the tail after the last match. If the scan found nothing or was refused, `last` is
    // still 0 and this copies the whole text.
    out.append(text.substr(last));
    return out;
}

} // namespace platform
