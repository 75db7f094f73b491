#pragma once
#include <cstdint>
#include <string>

// The four texts an event page writes its remaining time with.
struct EventRemainTexts {
    int Days;           // {days}, from ten days on
    int DaysHours;      // {days, hours}
    int HoursMinutes;   // {hours, minutes}
    int MinutesSeconds; // {minutes, seconds}
};

// The remaining time as an event page shows it, every number with two digits.
std::string FormatEventRemain(int64_t milliseconds, const EventRemainTexts& texts);
