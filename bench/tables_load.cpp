// The table store's full load over the sample world scaled up to about 20 MB
// of tables: every sample table repeated with its keys moved out of the way,
// packed into a "scripts" pack. Beside it, a raw parse of the same bytes.
// Peak memory is the most bytes live at once above the start, from a count of
// every allocation, taken in one more run after the timed ones: the count's
// own atomics would otherwise be timed with every allocation. Read the figures
// as ratios within one run: x_simdjson is a case's mean time over simdjson's
// raw parse of the same bytes, the best of ten in the same run
// (BM_SimdjsonParse); best_x_simdjson is the case's best run over the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "BenchSupport.h"
#include "client/data/tables/ShopTables.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/runner/GameWiring.h"
#include "engine/Engine.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

std::atomic<long long> g_Live{0};
std::atomic<long long> g_Peak{0};
std::atomic<long long> g_Allocations{0};
// Whether allocations are counted; off while a case is timed.
std::atomic<bool> g_Counting{false};

void Track(long long bytes) {
    const long long live = g_Live.fetch_add(bytes) + bytes;
    long long peak = g_Peak.load();
    while (live > peak && !g_Peak.compare_exchange_weak(peak, live)) {
    }
}

// Counted blocks come from a region of address space of their own, their size
// ahead of each; they are never handed back. The other blocks, those of the
// timed runs among them, are the C library's own, with nothing added, as in
// the client.
constexpr std::size_t kREGION_BYTES = std::size_t{4} << 30;
constexpr std::size_t kHEADER = 16;
char* g_Region = nullptr;
std::atomic<std::size_t> g_RegionUsed{0};

// Mapped before the first count, while the program runs one thread.
void MapRegion() {
    if (!g_Region) {
        void* base = mmap(nullptr, kREGION_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED) {
            std::fputs("bench_tables_load: no address space for the counted blocks\n", stderr);
            std::abort();
        }
        g_Region = static_cast<char*>(base);
    }
}

bool InRegion(const void* p) {
    const char* at = static_cast<const char*>(p);
    return g_Region && at >= g_Region && at < g_Region + kREGION_BYTES;
}

void* CountedNew(std::size_t size) {
    const std::size_t bytes = (size + kHEADER + 15) & ~std::size_t{15};
    const std::size_t at = g_RegionUsed.fetch_add(bytes);
    if (at + bytes > kREGION_BYTES) {
        std::fputs("bench_tables_load: the counted blocks outgrew their region\n", stderr);
        std::abort();
    }
    std::memcpy(g_Region + at, &size, sizeof size);
    Track(static_cast<long long>(size));
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return g_Region + at + kHEADER;
}

} // namespace

void* operator new(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) return CountedNew(size);
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept {
    if (!InRegion(p)) {
        std::free(p);
        return;
    }
    std::size_t size = 0;
    std::memcpy(&size, static_cast<char*>(p) - kHEADER, sizeof size);
    g_Live.fetch_sub(static_cast<long long>(size));
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr std::size_t kTARGET_BYTES = 20u << 20;
constexpr int kKEY_STEP = 1000000;

struct ScaledTables {
    std::vector<std::pair<std::string, std::string>> Texts; // pack path, JSON text
    std::size_t Bytes = 0;
};

// Copy `copy` of a row: integer keys moved by a step per copy, text keys suffixed.
void MoveKeys(nlohmann::ordered_json& row, int copy) {
    if (copy == 0) return;
    for (const char* key : {"Index", "AIGroupID", "CharacterGroup", "TipGroup", "Group"})
        if (row.contains(key) && row[key].is_number_integer()) row[key] = row[key].get<int>() + copy * kKEY_STEP;
    if (row.contains("ConfigKey")) row["ConfigKey"] = row["ConfigKey"].get<std::string>() + "_" + std::to_string(copy);
}

const ScaledTables& Scaled() {
    static const ScaledTables scaled = [] {
        const std::filesystem::path folder =
            std::filesystem::path(BRACKWEN_SAMPLE_RESOURCES_DIR).parent_path() / "packs" / "scripts" / "Scripts" / "Table";
        std::vector<std::pair<std::string, nlohmann::ordered_json>> tables;
        std::size_t sampleBytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::ordered_json rows = nlohmann::ordered_json::parse(text.str());
            sampleBytes += rows.dump().size();
            tables.emplace_back("Scripts/Table/" + entry.path().stem().string(), std::move(rows));
        }
        const int copies = sampleBytes == 0 ? 1 : static_cast<int>(kTARGET_BYTES / sampleBytes) + 1;
        ScaledTables out;
        for (const auto& [path, rows] : tables) {
            nlohmann::ordered_json big = nlohmann::ordered_json::array();
            for (int copy = 0; copy < copies; ++copy)
                for (nlohmann::ordered_json row : rows) {
                    MoveKeys(row, copy);
                    big.push_back(std::move(row));
                }
            out.Texts.emplace_back(path, big.dump());
            out.Bytes += out.Texts.back().second.size();
        }
        return out;
    }();
    return scaled;
}

std::shared_ptr<engine::AssetPack> MakePack(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::vector<engine::PackSourceAsset> assets;
    for (const auto& [path, text] : texts) {
        engine::PackSourceAsset asset;
        asset.Path = ResourceManager::Instance()->BundleResourceRoot() + path + ".json";
        asset.Kind = engine::kASSET_KIND::Json;
        asset.Data = std::vector<std::uint8_t>(text.begin(), text.end());
        assets.push_back(std::move(asset));
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::PackBuilder::WritePack("scripts", assets, nullptr, bytes, error)) std::abort();
    auto pack = engine::AssetPack::OpenMemory(std::move(bytes), "scripts", &error);
    if (!pack) std::abort();
    return pack;
}

using Clock = std::chrono::steady_clock;

// simdjson's raw parse of every table, one parser kept across them; the
// elements counted so nothing is skipped.
std::size_t SimdjsonParseAll(simdjson::dom::parser& parser) {
    std::size_t elements = 0;
    for (const auto& [path, text] : Scaled().Texts) {
        simdjson::dom::array rows;
        if (parser.parse(text).get_array().get(rows) != simdjson::SUCCESS) std::abort();
        elements += rows.size();
    }
    return elements;
}

// The best of a few runs of it, in seconds.
double BestSimdjsonSeconds() {
    simdjson::dom::parser parser;
    SimdjsonParseAll(parser);
    double best = 1e9;
    for (int run = 0; run < 10; ++run) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(SimdjsonParseAll(parser));
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}
double SimdjsonSeconds() {
    static const double seconds = BestSimdjsonSeconds();
    return seconds;
}
// The same with simdjson held to its AVX2 kernel, a second baseline for
// machines whose AVX-512 one makes the first a fifth shorter; 0 where the
// processor has no AVX2.
double SimdjsonAvx2Seconds() {
    static const double seconds = [] {
        const simdjson::implementation* avx2 = simdjson::get_available_implementations()["haswell"];
        if (!avx2 || !avx2->supported_by_runtime_system()) return 0.0;
        const simdjson::implementation* active = simdjson::get_active_implementation();
        simdjson::get_active_implementation() = avx2;
        const double best = BestSimdjsonSeconds();
        simdjson::get_active_implementation() = active;
        return best;
    }();
    return seconds;
}

// What one run allocates, counted.
struct Counted {
    // The most bytes live at once above the start.
    long long PeakAbove = 0;
    // Bytes still live at the end above the start.
    long long LiveAbove = 0;
    long long Allocations = 0;
};

template <typename F>
Counted CountRun(F&& run) {
    MapRegion();
    g_Counting = true;
    const long long start = g_Live.load();
    const long long allocations = g_Allocations.load();
    g_Peak = start;
    run();
    const Counted counted{g_Peak.load() - start, g_Live.load() - start, g_Allocations.load() - allocations};
    g_Counting = false;
    return counted;
}

void Report(benchmark::State& state, const Counted& counted, const bench::RunTimes& timing) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Scaled().Bytes));
    state.counters["table_MB"] = static_cast<double>(Scaled().Bytes) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(counted.PeakAbove) / (1 << 20);
    state.counters["peak_x_json"] = static_cast<double>(counted.PeakAbove) / static_cast<double>(Scaled().Bytes);
    state.counters["allocs"] = static_cast<double>(counted.Allocations);
    timing.ReportSimdjsonRatios(state, SimdjsonSeconds());
    // The mean run over the AVX2 baseline, from its ratio to the first.
    if (const double avx2 = SimdjsonAvx2Seconds(); avx2 > 0)
        state.counters["x_simdjson_avx2"] = state.counters["x_simdjson"] * SimdjsonSeconds() / avx2;
}

// Times `run` on every iteration, after `prepare` untimed, then counts one
// more prepared run, and reports both; the count is handed back.
template <typename P, typename F>
Counted TimeAndCount(benchmark::State& state, P&& prepare, F&& run) {
    bench::RunTimes timing;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        timing.Time(run);
    }
    prepare();
    const Counted counted = CountRun(run);
    Report(state, counted, timing);
    return counted;
}
void Nothing() {}

// The full load, its tables read ahead on as many threads as the client
// uses; with `threads` 0 on the loading thread alone.
void LoadDefaultBundles(benchmark::State& state, unsigned threads) {
    WireGame();
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    static const std::shared_ptr<engine::AssetPack> big = MakePack(Scaled().Texts);
    static const std::shared_ptr<engine::AssetPack> empty = MakePack({});
    AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
    TableManager* tables = TableManager::Instance();
    SimdjsonSeconds();
    SimdjsonAvx2Seconds();
    struct Threads {
        explicit Threads(unsigned threads) : Before(TableManager::ReadAheadThreads()) { TableManager::SetReadAheadThreads(threads); }
        ~Threads() { TableManager::SetReadAheadThreads(Before); }
        unsigned Before;
    } held(threads);
    // Each load starts from empty stores, so the last one's rows do not count.
    auto emptyStores = [&] {
        BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Scripts), empty);
        tables->LoadDefaultBundles();
        BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Scripts), big);
    };
    const Counted counted = TimeAndCount(state, emptyStores, [&] { tables->LoadDefaultBundles(); });
    benchmark::DoNotOptimize(tables->GetActorDatas().size());
    // What the loaded rows themselves hold; the rest of the peak is the parse.
    state.counters["rows_MB"] = static_cast<double>(counted.LiveAbove) / (1 << 20);
}
void BM_LoadDefaultBundles(benchmark::State& state) { LoadDefaultBundles(state, TableManager::ReadAheadThreads()); }
void BM_LoadDefaultBundlesOneThread(benchmark::State& state) { LoadDefaultBundles(state, 0); }

void BM_RawParse(benchmark::State& state) {
    const ScaledTables& scaled = Scaled();
    SimdjsonSeconds();
    SimdjsonAvx2Seconds();
    auto parseAll = [&] {
        std::size_t elements = 0;
        for (const auto& [path, text] : scaled.Texts) {
            nlohmann::json parsed = nlohmann::json::parse(text);
            elements += parsed.size();
        }
        benchmark::DoNotOptimize(elements);
    };
    TimeAndCount(state, Nothing, parseAll);
}

// The baseline itself, with a fresh parser each time so its buffers count.
void BM_SimdjsonParse(benchmark::State& state) {
    SimdjsonSeconds();
    SimdjsonAvx2Seconds();
    auto parseAll = [] {
        simdjson::dom::parser parser;
        benchmark::DoNotOptimize(SimdjsonParseAll(parser));
    };
    TimeAndCount(state, Nothing, parseAll);
}

} // namespace

BENCHMARK(BM_LoadDefaultBundles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDefaultBundlesOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);
