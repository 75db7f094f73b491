#include <gtest/gtest.h>

#include "client/battle/BattleFixture.h"
#include "support/BattleHarness.h"

namespace {

class BattleRunTest : public BattleTest {};

TEST_F(BattleRunTest, Probe) {
    BattleHarness::Outcome outcome = BattleHarness::Run({});
    std::cerr << outcome.failure << " frames " << outcome.frames << " secs " << outcome.battleSeconds << " win " << outcome.isWin << "\n";
    for (const auto& line : outcome.log) std::cerr << line << "\n";
    std::cerr << outcome.clearDataJson << "\n";
}

} // namespace
