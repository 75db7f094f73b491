// The runner's scenario files: any text parses or is refused with its line;
// a scenario that parses is played on a bare engine within a frame budget, so
// that no line's seconds or paths can hang or crash the player.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "client/runner/GameWiring.h"
#include "client/runner/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "fuzz/FuzzClient.h"

namespace {
constexpr int kFRAME_BUDGET = 600;
constexpr double kFRAME_SECONDS = 1.0 / 60;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool wired = [] {
        fuzz::SetUpClient();
        WireGame();
        return true;
    }();
    (void)wired;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto scenario = Scenario::Parse(text, &error);
    if (!scenario) {
        fuzz::Check(error.rfind("line ", 0) == 0, "a refusal that names no line", error);
        return 0;
    }
    for (const Scenario::Line& line : scenario->Lines())
        fuzz::Check(line.Seconds >= 0 && line.Seconds <= Scenario::kMAX_SECONDS, "seconds past the bound were read", line.Text);

    engine::Engine::Reset();
    int frames = 0;
    std::ostringstream out;
    ScenarioRunner runner(
        [&frames] {
            engine::Engine::Step(static_cast<float>(kFRAME_SECONDS));
            if (++frames >= kFRAME_BUDGET) engine::Application::Quit(3);
        },
        kFRAME_SECONDS, out);
    runner.Run(*scenario);
    fuzz::Check(frames <= kFRAME_BUDGET, "the player stepped past its frame budget");
    engine::Engine::Reset();
    return 0;
}
