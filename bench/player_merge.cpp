// Merging a large answer into a store that already holds the player: 2,000
// espers, 2,000 guides, 5,000 chipsets and 1,000 items. The answer is parsed
// outside the timed part; a second case times parse and merge together. Peak
// resident memory of the process is reported beside the times, with the heap
// that the parsed answer and the filled store each hold. x_simdjson is a
// case's mean time over simdjson's raw parse of the same answer, the best of
// fifty in the same run (BM_SimdjsonParseAnswer); best_x_simdjson is the
// case's best run over the same.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "PlayerAnswer.h"
#include "client/data/player/DataManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/JSONNode.h"

namespace {

using platform::JSONNode;

// Peak resident set of the process, in MB.
double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Heap bytes in use.
double HeapInUseMB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

using Clock = std::chrono::steady_clock;

// The best of many raw parses of the answer by simdjson, in seconds.
double SimdjsonSeconds() {
    static const double seconds = [] {
        simdjson::dom::parser parser;
        double best = 1e9;
        for (int run = 0; run < 50; ++run) {
            const auto start = Clock::now();
            simdjson::dom::element root;
            if (parser.parse(PlayerAnswerText()).get(root) != simdjson::SUCCESS) std::abort();
            benchmark::DoNotOptimize(root);
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

double s_AnswerHeapMB = 0;
double s_StoreHeapMB = 0;

DataManager& FilledStore() {
    static bool ready = [] {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
        DataManager::Instance();
        // The text itself is not the parsed answer's.
        PlayerAnswerText();
        const double before = HeapInUseMB();
        {
            JSONNode answer = JSONNode::Parse(PlayerAnswerText());
            s_AnswerHeapMB = HeapInUseMB() - before;
            DataManager::Instance()->ParseToUserData(answer);
        }
        s_StoreHeapMB = HeapInUseMB() - before;
        return true;
    }();
    (void)ready;
    return *DataManager::Instance();
}

void ReportMemory(benchmark::State& state) {
    state.counters["answer_heap_MB"] = s_AnswerHeapMB;
    state.counters["answer_heap_x_text"] = s_AnswerHeapMB * (1 << 20) / static_cast<double>(PlayerAnswerText().size());
    state.counters["store_heap_MB"] = s_StoreHeapMB;
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

void BM_MergeParsedAnswer(benchmark::State& state) {
    DataManager& store = FilledStore();
    const JSONNode parsed = JSONNode::Parse(PlayerAnswerText());
    SimdjsonSeconds();
    bench::RunTimes timing;
    for (auto _ : state) {
        state.PauseTiming();
        JSONNode answer = parsed.Clone();
        state.ResumeTiming();
        timing.Time([&] { store.ParseToUserData(answer); });
        benchmark::DoNotOptimize(store.UserData()->chipsetList->size());
    }
    timing.ReportSimdjsonRatios(state, SimdjsonSeconds());
    state.counters["records"] = 10000;
    state.counters["answer_MB"] = static_cast<double>(PlayerAnswerText().size()) / (1 << 20);
    ReportMemory(state);
}
BENCHMARK(BM_MergeParsedAnswer)->Unit(benchmark::kMillisecond);

void BM_ParseAndMergeAnswer(benchmark::State& state) {
    DataManager& store = FilledStore();
    SimdjsonSeconds();
    bench::RunTimes timing;
    for (auto _ : state) {
        timing.Time([&] { store.ParseToUserData(JSONNode::Parse(PlayerAnswerText())); });
        benchmark::DoNotOptimize(store.UserData()->esperList->size());
    }
    timing.ReportSimdjsonRatios(state, SimdjsonSeconds());
    ReportMemory(state);
}
BENCHMARK(BM_ParseAndMergeAnswer)->Unit(benchmark::kMillisecond);

// Parsing alone into a node.
void BM_ParseAnswer(benchmark::State& state) {
    SimdjsonSeconds();
    bench::RunTimes timing;
    for (auto _ : state) timing.Time([&] { benchmark::DoNotOptimize(JSONNode::Parse(PlayerAnswerText()).Count()); });
    timing.ReportSimdjsonRatios(state, SimdjsonSeconds());
}
BENCHMARK(BM_ParseAnswer)->Unit(benchmark::kMillisecond);

// The baseline: simdjson's raw parse of the answer, one parser kept.
void BM_SimdjsonParseAnswer(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(PlayerAnswerText()).get(root) != simdjson::SUCCESS) std::abort();
        benchmark::DoNotOptimize(root);
    }
    state.counters["answer_MB"] = static_cast<double>(PlayerAnswerText().size()) / (1 << 20);
}
BENCHMARK(BM_SimdjsonParseAnswer)->Unit(benchmark::kMillisecond);

} // namespace
