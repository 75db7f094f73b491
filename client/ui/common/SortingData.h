#pragma once
#include <string>
#include <vector>

#include "client/ui/common/FilteringHelper.h"
#include "client/ui/common/SortingHelper.h"

// One sort option: a title and its keys, the first the primary key.
struct SortingData {
    // In the player's language, resolved when the option was built.
    std::string title;
    std::vector<SortingHelper::kSORTING_TYPE> types;
};

// One filter choice.
struct FilteringData {
    std::string title;
    FilteringHelper::kFILTER_TYPE type = FilteringHelper::kFILTER_TYPE::GRADE_SSR;
};

// A confirmed filter selection: choices of one rule, in the order the popup listed them.
using FilteringSelection = std::vector<const FilteringData*>;
