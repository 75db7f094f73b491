#include <gtest/gtest.h>

#include "client/runner/GameWiring.h"
#include "client/ui/common/AppEventRecording.h"
#include "engine/core/GameClock.h"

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

// No test inherits the game's clock where an earlier test of the process left
// it: until a test places it (StartTestClock), it is not running.
class FreshGameClock : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { engine::GameClock::Stop(); }
};

const bool kFreshGameClock = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameClock);
    return true;
}();

} // namespace
