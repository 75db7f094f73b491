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

// For a test that plays `minutes` of game time in one game day: `start`, or
// when the day would turn (05:00 Korean time, the sample's "ResetTime")
// within them, noon of the next game day. A turn in the middle would have the
// daily reconnect restart the client; a test that crosses the turn does so on
// purpose, from a start of its own.
inline int64_t WithinOneGameDay(int64_t start, int minutes) {
    constexpr int64_t kDAY_MS = 86'400'000, kTURN_MS = 5 * 3'600'000, kNOON_MS = 12 * 3'600'000;
    const int64_t korean = platform::UtcToKoreanTime(start);
    const int64_t sinceTurn = ((korean - kTURN_MS) % kDAY_MS + kDAY_MS) % kDAY_MS;
    const int64_t nextTurn = korean - sinceTurn + kDAY_MS;
    if (nextTurn - korean >= int64_t(minutes) * 60'000) return start;
    return platform::KoreanToUtcTime(nextTurn - kTURN_MS + kNOON_MS);
}

// Places the game clock at the test's start, whatever an earlier test of the
// process left on it; the runs of the test go on from there.
inline void StartTestClock(int64_t at = TestClockStart()) {
    engine::GameClock::Stop();
    engine::GameClock::Start(at);
}

} // namespace testsupport
