#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/RecordMapping.h"

struct ConfigValue {
    float Value = 0;
    BRACKWEN_FIELDS(Value)

    // The number as the table wrote it, set by the table store's loader: ids
    // beyond 2^24 do not survive the float. NaN when unknown (a row mapped
    // some other way), and the float stands in.
    double m_Written = std::numeric_limits<double>::quiet_NaN();

    double Number() const { return std::isnan(m_Written) ? static_cast<double>(Value) : m_Written; }
    // Truncated toward zero, held to the 32-bit range.
    int ToInt() const;
};

// One row of the configuration table: a key with a list of numbers and a text.
struct ConfigData {
    int Index = 0;
    std::string ConfigKey;
    std::vector<::ConfigValue> ConfigValue;
    std::string StringValue;
    BRACKWEN_FIELDS(Index, ConfigKey, ConfigValue, StringValue)

    // StringValue as a text id, in the current language; "" when it is not an integer.
    std::string ToBundleString() const;
};

// Why GetConfigDataValue gave the zero value.
struct ConfigValueError {
    enum class kKIND { None = 0, InvalidFloatString, OutOfRange, Overflow, NotSupported };
    kKIND Kind = kKIND::None;
    std::string Message;
    // For an overflow, the conversion's own error.
    std::string Cause;
};
