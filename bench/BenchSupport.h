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

// The time of every timed run of a case, and the best of them.
class RunTimes {
public:
    template <typename F>
    void Time(F&& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_Seconds += seconds;
        m_Best = std::min(m_Best, seconds);
    }
    // x_simdjson: the mean run over the baseline, the best of its runs;
    // best_x_simdjson: the best run over the same, the figure a loaded
    // machine disturbs least.
    void ReportSimdjsonRatios(benchmark::State& state, double baselineSeconds) const {
        const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["x_simdjson"] = m_Seconds / runs / baselineSeconds;
        state.counters["best_x_simdjson"] = m_Best / baselineSeconds;
    }

private:
    double m_Seconds = 0;
    double m_Best = std::numeric_limits<double>::max();
};

} // namespace bench
