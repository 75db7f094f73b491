// Table loading: parse a ~20 MB JSON array of flat records, map every element
// onto a record and key the rows by index, beside nlohmann's raw parse of the
// same bytes. Read the figures as ratios within one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tsl/ordered_map.h>

#include "platform/JSONNode.h"
#include "platform/RecordMapping.h"

namespace {

enum class kKIND { None = 0, Attack = 1, Defence = 2, Support = 3 };

struct TableRow {
    int Index = 0;
    std::string Name;
    int NameText = 0;
    kKIND Kind = kKIND::None;
    int Grade = 0;
    int Level = 0;
    int MaxLevel = 0;
    int Attack = 0;
    int Defence = 0;
    int Health = 0;
    int Speed = 0;
    float CriticalRate = 0;
    double GrowthRate = 0;
    bool IsOpen = false;
    int64_t StartDate = 0;
    int64_t EndDate = 0;
    std::string IconPath;
    std::string PrefabPath;
    BRACKWEN_FIELDS(Index, Name, NameText, Kind, Grade, Level, MaxLevel, Attack, Defence, Health, Speed, CriticalRate,
                    GrowthRate, IsOpen, StartDate, EndDate, IconPath, PrefabPath)
};

const std::string& TableText() {
    static const std::string text = [] {
        std::string out = "[";
        out.reserve(21 << 20);
        for (int i = 0; out.size() < (20u << 20); ++i) {
            TableRow row;
            row.Index = 100000 + i;
            row.Name = "Row name " + std::to_string(i);
            row.NameText = 500000 + i;
            row.Kind = static_cast<kKIND>(i % 4);
            row.Grade = i % 6;
            row.Level = i % 90;
            row.MaxLevel = 90;
            row.Attack = 1000 + i % 977;
            row.Defence = 800 + i % 613;
            row.Health = 12000 + i % 4999;
            row.Speed = 100 + i % 37;
            row.CriticalRate = 0.05f + static_cast<float>(i % 20) * 0.01f;
            row.GrowthRate = 1.0 + (i % 100) / 64.0;
            row.IsOpen = i % 3 != 0;
            row.StartDate = 1700000000000LL + i * 1000LL;
            row.EndDate = row.StartDate + 86400000LL * 30;
            row.IconPath = "Atlas/Icons/icon_" + std::to_string(i % 500);
            row.PrefabPath = "Prefabs/Characters/Character_" + std::to_string(i % 300);
            if (i > 0) out.push_back(',');
            out += platform::ToJSONText(row);
        }
        out.push_back(']');
        return out;
    }();
    return text;
}

void BM_NlohmannRawParse(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_NlohmannOrderedParse(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        auto parsed = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JSONNodeParse(benchmark::State& state) {
    const std::string& text = TableText();
    for (auto _ : state) {
        auto node = platform::JSONNode::Parse(text);
        benchmark::DoNotOptimize(node);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseMapAndIndex(benchmark::State& state) {
    const std::string& text = TableText();
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<TableRow> records;
        auto result = platform::ParseRecordList(text, records);
        tsl::ordered_map<int, TableRow> store;
        store.reserve(records.size());
        for (auto& record : records) store.try_emplace(record.Index, std::move(record));
        rows = store.size();
        if (!result.Ok || result.Skipped) state.SkipWithError("the table did not map");
        benchmark::DoNotOptimize(store);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

BENCHMARK(BM_NlohmannRawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannOrderedParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JSONNodeParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMapAndIndex)->Unit(benchmark::kMillisecond);
