#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ServerFixture.h"
#include "server/DevelopmentClock.h"

namespace {

using server::DevelopmentClock;

constexpr int64_t kWALL = 1'800'000'000'000;
constexpr int64_t kSTART = 1'797'364'740'000; // 2026-12-16 04:59 Korean time

// A wall and a steady clock the test moves by hand.
struct HandClocks {
    std::shared_ptr<int64_t> Wall = std::make_shared<int64_t>(kWALL);
    std::shared_ptr<int64_t> Steady = std::make_shared<int64_t>(5'000);
    DevelopmentClock::Sources Sources() const {
        return {[wall = Wall] { return *wall; }, [steady = Steady] { return *steady; }};
    }
    void Pass(int64_t ms) const {
        *Wall += ms;
        *Steady += ms;
    }
};

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

// The rules' clock of a server run by hand: the wall's or a chosen start's,
// running on with the wall's seconds, moved by what the offset file holds at
// each reading.
TEST(DevelopmentClockTest, AStartRunsOnAndTheOffsetFileIsReadAtEveryCall) {
    servertest::TempFolder folder;
    const std::filesystem::path offsets = folder.Path() / "offset";
    HandClocks hands;
    const DevelopmentClock wall(std::nullopt, offsets.string(), hands.Sources());
    const DevelopmentClock started(kSTART, offsets.string(), hands.Sources());
    EXPECT_EQ(wall.Now(), kWALL) << "no file: nothing added";
    EXPECT_EQ(started.Now(), kSTART);
    hands.Pass(1'500);
    EXPECT_EQ(wall.Now(), kWALL + 1'500);
    EXPECT_EQ(started.Now(), kSTART + 1'500) << "the start runs on with the wall's seconds";

    struct Case {
        const char* Written;
        int64_t Offset;
    };
    // A day forward, back again, a blank file, then texts that are no whole number: the last offset read stays.
    for (const Case& c : {Case{"86400000\n", 86'400'000}, Case{"  -60000  ", -60'000}, Case{"", 0}, Case{"120000", 120'000},
                          Case{"two minutes", 120'000}, Case{"1.5", 120'000}, Case{"99999999999999999999", 120'000}}) {
        SCOPED_TRACE(c.Written);
        Write(offsets, c.Written);
        EXPECT_EQ(started.Now(), kSTART + 1'500 + c.Offset);
        EXPECT_EQ(wall.Now(), kWALL + 1'500 + c.Offset);
    }
    std::filesystem::remove(offsets);
    EXPECT_EQ(started.Now(), kSTART + 1'500) << "a removed file adds nothing again";
    const DevelopmentClock noFile(kSTART, "", hands.Sources());
    EXPECT_EQ(noFile.Now(), kSTART);
}

} // namespace
