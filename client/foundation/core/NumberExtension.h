#pragma once
#include <cstdint>
#include <string>

class NumberExtension {
public:
    // Equal within the smallest positive float, so in practice only when equal.
    static bool IsEquals(float a, float b);
    // 1234 -> "1K", -2500000 -> "-2M", 999 -> "999"; truncated, not rounded.
    static std::string ToFormattedString(int64_t value);
};
