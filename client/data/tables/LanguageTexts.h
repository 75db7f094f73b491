#pragma once
#include <string>

#include "platform/RecordMapping.h"

// One text per game language, as the tables write them (titles, banner
// pictures, voice clip names).
struct LanguageTexts {
    std::string Korean;
    std::string English;
    std::string Japanese;
    std::string ChineseSimplified;
    std::string ChineseTraditional;
    BRACKWEN_FIELDS(Korean, English, Japanese, ChineseSimplified, ChineseTraditional)
};
