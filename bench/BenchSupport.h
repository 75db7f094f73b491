#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

// Ratios to a baseline measured in the same program, because machines are noisy and only ratios compare.
namespace bench {

// The fastest per-call time of the work over several batches, in seconds.
template <typename F>
double BaselineSeconds(F&& work, int batches = 30, int callsPerBatch = 200) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < callsPerBatch; ++i) work(); // warm the caches
    double best = std::numeric_limits<double>::max();
    for (int b = 0; b < batches; ++b) {
        auto start = Clock::now();
        for (int i = 0; i < callsPerBatch; ++i) work();
        std::chrono::duration<double> took = Clock::now() - start;
        best = std::min(best, took.count() / callsPerBatch);
    }
    return best;
}

// Times the benchmark's loop; Ratio gives its time per iteration divided by a baseline.
class LoopTimer {
public:
    LoopTimer() : m_Start(std::chrono::steady_clock::now()) {}
    double Ratio(const benchmark::State& state, double baselineSeconds) const {
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_Start;
        double perIteration = took.count() / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        return perIteration / baselineSeconds;
    }

private:
    std::chrono::steady_clock::time_point m_Start;
};

} // namespace bench
