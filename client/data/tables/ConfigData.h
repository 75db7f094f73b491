#pragma once
#include <string>
#include <vector>

#include "platform/RecordMapping.h"

struct ConfigValue {
    float Value = 0;
    BRACKWEN_FIELDS(Value)
};

// One row of the configuration table: a key with a list of numbers and a text.
struct ConfigData {
    int Index = 0;
    std::string ConfigKey;
    std::vector<::ConfigValue> ConfigValue;
    std::string StringValue;
    BRACKWEN_FIELDS(Index, ConfigKey, ConfigValue, StringValue)
};
