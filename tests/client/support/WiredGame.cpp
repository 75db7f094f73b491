#include <gtest/gtest.h>

#include "client/runner/GameWiring.h"
#include "client/ui/common/AppEventRecording.h"

// Every client test program runs with the game's layers wired as the runner
// wires them, before its first test.
namespace {

class WiredGame : public ::testing::Environment {
public:
    void SetUp() override {
        WireGame();
        // The app events a test's taps build are kept for it to check.
        SetAppEventRecording(true);
    }
};

const auto* const kWiredGame = ::testing::AddGlobalTestEnvironment(new WiredGame);

} // namespace
