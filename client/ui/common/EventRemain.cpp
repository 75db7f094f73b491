/*
 * Turns a time in milliseconds into a localized text of its two largest units, or of the days
 * alone from ten on.
 */
#include "client/ui/common/EventRemain.h"

#include "client/foundation/core/Utility.h"
#include "client/foundation/text/TextManager.h"
#include "platform/Format.h"

std::string FormatEventRemain(int64_t milliseconds, const EventRemainTexts& ids) {
    int day = 0, hour = 0, min = 0, sec = 0;
    Utility::SplitEpochDate(milliseconds, day, hour, min, sec);
    auto two = [](int n) { return platform::FormatValue(n, "D2"); };
    TextManager* texts = TextManager::Instance();
    // The tests run from the largest unit down and smaller units are cut off: 1 day, 5 hours and
    // 59 minutes gives 01 and 05.
    if (day >= 10) return texts->GetBundleTextFormating(ids.Days, {two(day)});
    if (day >= 1) return texts->GetBundleTextFormating(ids.DaysHours, {two(day), two(hour)});
    if (hour >= 1) return texts->GetBundleTextFormating(ids.HoursMinutes, {two(hour), two(min)});
    return texts->GetBundleTextFormating(ids.MinutesSeconds, {two(min), two(sec)});
}
