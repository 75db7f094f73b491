#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegexGroup {
    bool Matched = false;
    // Byte offset and length in the UTF-8 text.
    size_t Position = 0;
    size_t Length = 0;
    std::string Value;
};

struct RegexMatch {
    size_t Position = 0;
    size_t Length = 0;
    std::string Value;
    // Groups[0] is the whole match.
    std::vector<RegexGroup> Groups;
};

// A compiled regular expression in the usual Perl-like syntax (classes, lazy
// quantifiers, look-ahead, alternation), over UTF-8 texts. With ICU the engine is
// Unicode-aware ("\d", "\s", case folding); without it, the standard library's
// ECMAScript engine is used on bytes and long texts are refused.
//
// A pattern that does not compile gives an invalid expression: it logs the
// reason once, matches nothing and replaces nothing. A match that runs away
// (too many steps) is abandoned with an error in the log.
class Regex {
public:
    Regex() = default;
    explicit Regex(std::string_view pattern, bool ignoreCase = false);

    bool IsValid() const { return m_Impl != nullptr; }
    const std::string& Error() const { return m_Error; }
    const std::string& Pattern() const { return m_Pattern; }

    bool IsMatch(std::string_view text) const;
    // The first match at or after the byte offset `start`.
    std::optional<RegexMatch> Match(std::string_view text, size_t start = 0) const;
    // Every match, left to right, not overlapping.
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // Replaces every match. In the replacement, $0 or $& is the match, $1 to $99
    // or ${n} a group (empty when it did not take part), $$ a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const RegexMatch&)>& evaluator) const;

    struct Impl;

private:
    std::shared_ptr<const Impl> m_Impl;
    std::string m_Pattern;
    std::string m_Error;
};

} // namespace platform
