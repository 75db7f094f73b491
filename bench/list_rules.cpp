// The list rules over the sample world: 5,000 chipsets (three options, mixed
// levels) in the chipset order with two option choices, and 2,000 espers by
// favourite, grade, level, element and a stat. Each figure is reported beside
// a std::stable_sort of the same entries on one precomputed integer key, as
// `ratio`; read the figures as ratios within one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "client/app/SampleBoot.h"
#include "client/runner/GameWiring.h"
#include "client/ui/common/SortingData.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

using kSORTING_TYPE = SortingHelper::kSORTING_TYPE;

// Both list builders call this, and the static makes only the first call boot. A second boot would
// reset the engine under whatever was already built.
void BootOnce() {
    static const bool booted = [] {
        WireGame();
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
        BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR);
        return true;
    }();
    (void)booted;
}

// Built once and shared by later runs, so code that sorts must work on a copy.
const UserList<UserElementData>& Chipsets() {
    static const UserList<UserElementData> list = [] {
        BootOnce();
        // The sample's option rows per chipset type, one per slot.
        const int options[3][3] = {{10101, 10103, 10104}, {20101, 20102, 20103}, {30101, 30103, 30104}};
        const int values[3] = {300, 150, 450};
        UserList<UserElementData> chipsets;
        for (int i = 0; i < 5000; ++i) {
            auto chipset = std::make_shared<UserChipsetData>();
            const int type = i % 3;
            chipset->chipsetId = "chip-" + std::to_string(i);
            chipset->tid = 40101 + 100 * type;
            // 7 and 15 share no factor, so 15 consecutive chipsets take all levels from 1 to 15 in
            // mixed order: 1, 8, 15, 7 and so on.
            chipset->level = 1 + (i * 7) % 15;
            // The slot shifts the row, so a chipset's three options come from three different
            // rows. Chipset 4 (type 1, i / 3 = 1) gets 30101 with 150, 10103 with 450 and 20103
            // with 300.
            for (int slot = 0; slot < 3; ++slot)
                chipset->subSlotData.push_back(ChipsetOptionData{options[(type + slot + i / 3) % 3][slot], values[(i + slot) % 3], false});
            chipsets.push_back(chipset);
        }
        return chipsets;
    }();
    return list;
}

const UserList<UserElementData>& Espers() {
    static const UserList<UserElementData> list = [] {
        BootOnce();
        UserList<UserElementData> espers;
        for (int i = 0; i < 2000; ++i) {
            auto esper = std::make_shared<UserEsperData>();
            esper->esperId = "esper-" + std::to_string(i);
            esper->tid = 10101 + i % 7;
            // The levels cycle through 1 to 50, so 40 espers share each level and a sort by level
            // meets many ties.
            esper->level = 1 + (i * 13) % 50;
            esper->isFavorite = i % 5 == 0;
            espers.push_back(esper);
        }
        return espers;
    }();
    return list;
}

// Seconds per sort of the same entries by std::stable_sort on one integer key
// read from each entry beforehand; the best of several runs.
double BaselineSeconds(const UserList<UserElementData>& entries) {
    std::vector<int> keys;
    keys.reserve(entries.size());
    // Negated levels put the highest first under the ascending comparison: levels 3 and 9 become
    // -3 and -9, and 9 leads. The reference cast throws std::bad_cast for an entry that is not a
    // UserEntityData.
    for (const auto& entry : entries) keys.push_back(-dynamic_cast<const UserEntityData&>(*entry).LEVEL());
    double best = 1e9;
    for (int run = 0; run < 50; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // Allocating the order and copying the entries into a new list count as part of the time,
        // since the result has to be a sorted list and not just positions.
        std::vector<uint32_t> order(entries.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
        UserList<UserElementData> sorted;
        sorted.reserve(entries.size());
        for (uint32_t position : order) sorted.push_back(entries[position]);
        benchmark::DoNotOptimize(sorted.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Sets the mean time of the given sort against the best baseline run over the same entries, so
// noise in the loop raises the ratio.
template <typename Sort>
void Measure(benchmark::State& state, const UserList<UserElementData>& entries, Sort sort) {
    const double baseline = BaselineSeconds(entries);
    double total = 0;
    for (auto _ : state) {
        // Every iteration needs a fresh copy, or all but the first would sort a list already in
        // order. The copy is made before the clock is read, so it is left out of the ratio, though
        // the benchmark's own reported time includes it.
        UserList<UserElementData> list = entries;
        const auto start = std::chrono::steady_clock::now();
        sort(list);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["ratio"] = total / static_cast<double>(state.iterations()) / baseline;
}

void BM_SortChipsetTwoChoices(benchmark::State& state) {
    const FilteringData atk{"", FilteringHelper::kFILTER_TYPE::OPTION_ATK_RAGE};
    const FilteringData cri{"", FilteringHelper::kFILTER_TYPE::OPTION_CRI_RAGE};
    // Holds pointers to the two locals above, which is enough because Measure finishes before they
    // go out of scope.
    const FilteringData* selection[] = {&atk, &cri};
    Measure(state, Chipsets(), [&selection](UserList<UserElementData>& list) { SortingHelper::SortChipset(list, selection); });
}
BENCHMARK(BM_SortChipsetTwoChoices)->Unit(benchmark::kMillisecond);

void BM_SortEspersByKey(benchmark::State& state) {
    // The benchmark argument carries the enum value, so each registered case sorts by one key
    // alone.
    const std::vector<kSORTING_TYPE> keys{static_cast<kSORTING_TYPE>(state.range(0))};
    Measure(state, Espers(), [&keys](UserList<UserElementData>& list) { SortingHelper::Sort(list, std::span<const kSORTING_TYPE>(keys)); });
}
// The case names show the key as its integer value; renumbering the enum changes those names.
BENCHMARK(BM_SortEspersByKey)
    ->ArgName("key")
    ->Arg(static_cast<int>(kSORTING_TYPE::EsperFavorite))
    ->Arg(static_cast<int>(kSORTING_TYPE::EsperGrade))
    ->Arg(static_cast<int>(kSORTING_TYPE::EsperLevel))
    ->Arg(static_cast<int>(kSORTING_TYPE::EsperElemental))
    ->Arg(static_cast<int>(kSORTING_TYPE::EsperStatATK_WithOutGuide))
    ->Unit(benchmark::kMillisecond);

} // namespace
