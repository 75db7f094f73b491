#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/GameClock.h"
#include "platform/DateTime.h"

namespace testsupport {

// Noon in Korea, well inside a game day (the day turns at 05:00 Korean time).
inline constexpr const char* kDEFAULT_TEST_CLOCK_START = "2026-12-16T12:00:00+09:00";

// Where a test's game clock starts: BRACKWEN_TEST_CLOCK_START (ISO 8601 with
// its zone) when set, so that a run of the suite can be placed before the
// day's turn, else the default. A malformed setting fails the test.
inline int64_t TestClockStart() {
    const char* set = std::getenv("BRACKWEN_TEST_CLOCK_START");
    const std::string text = set && *set ? set : kDEFAULT_TEST_CLOCK_START;
    std::string error;
    const std::optional<int64_t> start = platform::ParseIsoInstant(text, &error);
    if (start) return *start;
    ADD_FAILURE() << "BRACKWEN_TEST_CLOCK_START: " << error;
    return *platform::ParseIsoInstant(kDEFAULT_TEST_CLOCK_START);
}

// Places the game clock at the test's start, whatever an earlier test of the
// process left on it; the runs of the test go on from there.
inline void StartTestClock(int64_t at = TestClockStart()) {
    engine::GameClock::Stop();
    engine::GameClock::Start(at);
}

} // namespace testsupport
