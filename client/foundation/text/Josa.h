#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Regex.h"

// Korean particles whose form depends on the syllable before them. Texts write
// both forms as a marker ("(이)가"); Replace picks the form that fits once the
// sentence is complete, looking through rich-text tags to the word's last syllable.
class Josa {
public:
    class JosaPair {
    public:
        JosaPair() = default;
        JosaPair(std::string josa1, std::string josa2) : m_Josa1(std::move(josa1)), m_Josa2(std::move(josa2)) {}
        // After a final consonant.
        const std::string& josa1() const { return m_Josa1; }
        void Setjosa1(std::string value) { m_Josa1 = std::move(value); }
        // After a vowel or anything that is not a Hangul syllable.
        const std::string& josa2() const { return m_Josa2; }
        void Setjosa2(std::string value) { m_Josa2 = std::move(value); }

    private:
        std::string m_Josa1;
        std::string m_Josa2;
    };

    Josa();

    // Replace on the shared instance when the current language is Korean; the text unchanged otherwise.
    static std::string ReplaceJosa(std::string_view src);
    std::string Replace(std::string_view src) const;

    static bool HasJong(char32_t c);
    static bool HasJongExceptRieul(char32_t c);

private:
    static const Josa& Shared();

    platform::Regex josaRegex;
    std::unordered_map<std::string, JosaPair> josaPatternPaird;
};
