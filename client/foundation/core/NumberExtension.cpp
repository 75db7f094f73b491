/*
 * Compares floats and shortens whole numbers for display.
 */
#include "client/foundation/core/NumberExtension.h"

#include <cmath>
#include <limits>

bool NumberExtension::IsEquals(float a, float b) {
    return std::fabs(a - b) <= std::numeric_limits<float>::denorm_min();
}

std::string NumberExtension::ToFormattedString(int64_t value) {
    if (value == 0) return "0";
    // Magnitude without negating INT64_MIN.
    uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // The magnitude picks the unit but the signed value is divided, so the sign survives and
    // truncation goes toward zero: -1999999 becomes "-1M".
    if (magnitude >= 1'000'000) return std::to_string(value / 1'000'000) + "M";
    if (magnitude >= 1'000) return std::to_string(value / 1'000) + "K";
    return std::to_string(value);
}
