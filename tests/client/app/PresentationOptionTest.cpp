/*
 * Runs the client's argument parser over small argument lists and checks whether they parse and
 * which presentation setting comes out.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/runner/ClientRunner.h"

namespace {

TEST(PresentationOptionTest, ThePresentationIsOnUnlessTheRunTurnsItOff) {
    std::string error;
    struct Case {
        std::vector<std::string> args;
        bool parses;
        bool presentation;
    };
    for (const Case& c : {Case{{}, true, true}, Case{{"--presentation", "off"}, true, false},
                          Case{{"--presentation", "on"}, true, true}, Case{{"--presentation", "no"}, false, true},
                          Case{{"--presentation"}, false, true}}) {
        const auto options = ParseClientArguments(c.args, &error);
        ASSERT_EQ(options.has_value(), c.parses) << c.args.size() << " " << error;
        // For the two rejected lists there are no options to compare, so their third value in the
        // table is never read.
        if (options) {
            EXPECT_EQ(options->Presentation, c.presentation);
        }
    }
    // Parsed again because the loop's last case, the option without a value, also failed and could
    // have left its own message in error.
    ParseClientArguments({"--presentation", "no"}, &error);
    EXPECT_NE(error.find("--presentation takes on or off"), std::string::npos) << error;
}

} // namespace
