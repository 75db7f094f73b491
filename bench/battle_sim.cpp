// Whole automatic battles of the sample world, one per iteration: stage 201003
// (three waves, the boss last), espers 10101, 10102, 10105 and 10107, seed 1,
// stepped through the battle harness in frames of fixed game time back to back.
// Counters: sim_s_per_wall_s is the battle's scaled game seconds from
// InGameStart to its result per wall second (goal: 1000 or more);
// frames_per_battle; vmhwm_before_kb and vmhwm_after_kb, the peak resident
// memory before the first battle and after the last; x_idle_frame, a battle
// frame's wall time over that of a frame stepped over the same scene with its
// objects alive and time stopped (time scale 0), measured in the same run.
// presentation:1 plays every look; presentation:0 is the same battle with
// presentation off (looks end on the frame they start), checked first to give
// the same result and log as with presentation on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "client/runner/GameWiring.h"
#include "engine/core/Presentation.h"
#include "engine/core/Time.h"
#include "tests/support/BattleHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

bool Booted() {
    static const bool booted = [] {
        WireGame();
        std::string error;
        if (BattleHarness::BootSampleWorld(error)) return true;
        std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
        return false;
    }();
    return booted;
}

// The process's peak resident memory in kB, 0 when it cannot be read.
double PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

// Wall seconds per frame of the battle's scene at its start (units, HUD and
// camera in place) stepped with time stopped.
double IdleFrameSeconds(int frames) {
    std::string error;
    if (!BattleHarness::Enter({}, error)) return 0;
    BattleHarness::StepFrames(static_cast<int>(5 / BattleHarness::kFRAME));
    const float scale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    const auto start = Clock::now();
    BattleHarness::StepFrames(frames);
    const std::chrono::duration<double> took = Clock::now() - start;
    engine::Time::SetTimeScale(scale);
    BattleHarness::Leave();
    return took.count() / frames;
}

// Presentation on for whatever runs next, whatever the benchmark left.
struct PresentationOnAfterwards {
    ~PresentationOnAfterwards() { engine::Presentation::SetEnabled(true); }
};

// Empty when presentation off gives the battle presentation on gives; else how it differs.
std::string PresentationChangesNothing() {
    PresentationOnAfterwards restore;
    engine::Presentation::SetEnabled(true);
    const BattleHarness::Outcome on = BattleHarness::Run({});
    engine::Presentation::SetEnabled(false);
    const BattleHarness::Outcome off = BattleHarness::Run({});
    if (!on.Finished()) return "with presentation on: " + on.failure;
    if (!off.Finished()) return "with presentation off: " + off.failure;
    if (on.isWin != off.isWin || on.clearDataJson != off.clearDataJson) return "presentation off changes the result";
    if (on.log != off.log) return "presentation off changes the battle's log";
    return {};
}

void BM_AutoBattle(benchmark::State& state) {
    if (!Booted()) {
        state.SkipWithError("the sample content is missing");
        return;
    }
    const bool presentation = state.range(0) != 0;
    if (!presentation)
        if (const std::string differs = PresentationChangesNothing(); !differs.empty()) {
            state.SkipWithError(differs.c_str());
            return;
        }
    PresentationOnAfterwards restore;
    engine::Presentation::SetEnabled(presentation);
    const double peakBefore = PeakResidentKb();
    double simulated = 0, wall = 0;
    long frames = 0, battles = 0;
    for (auto _ : state) {
        std::string error;
        if (!BattleHarness::Enter({}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double begin = engine::Time::TimeSinceStart();
        const auto start = Clock::now();
        const int stepped = BattleHarness::StepUntilResult(BattleHarness::kFRAME_CAP);
        const std::chrono::duration<double> took = Clock::now() - start;
        if (!BattleHarness::Decided()) {
            state.SkipWithError(("no result within the frame cap: the battle is in " + EnumToString(BattleHarness::State())).c_str());
            return;
        }
        simulated += engine::Time::TimeSinceStart() - begin;
        wall += took.count();
        frames += stepped;
        ++battles;
        BattleHarness::Leave();
    }
    if (battles == 0 || frames == 0) return;
    const int framesPerBattle = static_cast<int>(frames / battles);
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["frames_per_battle"] = framesPerBattle;
    state.counters["vmhwm_before_kb"] = peakBefore;
    state.counters["vmhwm_after_kb"] = PeakResidentKb();
    const double idle = IdleFrameSeconds(framesPerBattle);
    if (idle > 0) state.counters["x_idle_frame"] = (wall / static_cast<double>(frames)) / idle;
}

BENCHMARK(BM_AutoBattle)->ArgName("presentation")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
