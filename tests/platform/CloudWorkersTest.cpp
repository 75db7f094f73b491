#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cloud/CloudBackend.h"

using platform::CloudBackend;

namespace {

// The process ends with a call's worker still joinable, as a program that never
// joins them does: the stand-in joins it itself and the process ends normally.
// A worker still waiting out its delay drops the call; one without a delay
// finishes it first.
TEST(CloudWorkersTest, TheProcessEndsNormallyWithWorkersNotJoined) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* Name;
        int DelayMilliseconds;
        bool Answers;
    } cases[] = {{"no delay", 0, true}, {"a delay longer than any test", 120000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto endWithACallInFlight = [&c] {
            CloudBackend::Settings settings;
            settings.DependencyDelayMilliseconds = c.DelayMilliseconds;
            CloudBackend::SetSettings(settings);
            CloudBackend::CheckAndFixDependencies([](const std::string& status) {
                std::fprintf(stderr, "dependencies %s\n", status.c_str());
                std::fflush(stderr);
            });
            std::exit(0);
        };
        const ::testing::Matcher<const std::string&> answered = ::testing::HasSubstr("dependencies Available");
        EXPECT_EXIT(endWithACallInFlight(), ::testing::ExitedWithCode(0), c.Answers ? answered : ::testing::Not(answered));
    }
}

} // namespace
