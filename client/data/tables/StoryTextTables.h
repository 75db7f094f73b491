#pragma once
#include <string>

#include "platform/RecordMapping.h"

// The caption shown over a story background (a place name), in two languages.
struct FloatingTextData {
    enum class kEFFECT { None = 0 };

    std::string Korean;
    // Shown in every language but Korean.
    std::string English;
    BRACKWEN_FIELDS(Korean, English)

    // The caption in the current language; the story player hides an empty one.
    const std::string& Script() const;
};

// The choice group of a story step.
struct StorySelectData {
    int Group_Index = 0;
    BRACKWEN_FIELDS(Group_Index)
};
