// Merging a large answer into a store that already holds the player: 2,000
// espers, 2,000 guides, 5,000 chipsets and 1,000 items. The answer is parsed
// outside the timed part; a second case times parse and merge together. Peak
// resident memory of the process is reported beside the times, with the heap
// that the parsed answer and the filled store each hold.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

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

double s_AnswerHeapMB = 0;
double s_StoreHeapMB = 0;

DataManager& FilledStore() {
    static bool ready = [] {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
        DataManager::Instance();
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
    state.counters["store_heap_MB"] = s_StoreHeapMB;
    state.counters["peak_rss_MB"] = PeakResidentMB();
}

void BM_MergeParsedAnswer(benchmark::State& state) {
    DataManager& store = FilledStore();
    const JSONNode parsed = JSONNode::Parse(PlayerAnswerText());
    for (auto _ : state) {
        state.PauseTiming();
        JSONNode answer = parsed.Clone();
        state.ResumeTiming();
        store.ParseToUserData(answer);
        benchmark::DoNotOptimize(store.UserData()->chipsetList->size());
    }
    state.counters["records"] = 10000;
    state.counters["answer_MB"] = static_cast<double>(PlayerAnswerText().size()) / (1 << 20);
    ReportMemory(state);
}
BENCHMARK(BM_MergeParsedAnswer)->Unit(benchmark::kMillisecond);

void BM_ParseAndMergeAnswer(benchmark::State& state) {
    DataManager& store = FilledStore();
    for (auto _ : state) {
        store.ParseToUserData(JSONNode::Parse(PlayerAnswerText()));
        benchmark::DoNotOptimize(store.UserData()->esperList->size());
    }
    ReportMemory(state);
}
BENCHMARK(BM_ParseAndMergeAnswer)->Unit(benchmark::kMillisecond);

} // namespace
