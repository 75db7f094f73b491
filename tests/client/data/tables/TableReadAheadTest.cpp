/*
 * Loads one set of script tables under different read-ahead thread counts and requires the same
 * outcome from each load. The pack is installed once, a load with zero threads gives the
 * reference, and loads with three and one threads are compared with it. An outcome is a snapshot
 * of row counts, rows written as JSON and captured log messages, so both data and message order
 * are covered. The thread count is a static setting of the table manager, which outlives a test,
 * so the fixture saves it and puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/TableFixture.h"
#include "client/data/tables/TableStores.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

// What a full load leaves: every store's row count, the rows of a few stores
// written out whole, and the log, in order.
struct LoadOutcome {
    // Kept as a list in the order the manager reports its groups, so a changed order fails the
    // comparison as well as a changed count.
    std::vector<std::pair<std::string, size_t>> Counts;
    std::string Rows;
    std::vector<std::string> Log;
};

class TableReadAheadTest : public TablesTest {
protected:
    // Without this, tests that run later in the same process would load with the last count set
    // here, which is 1.
    void TearDown() override {
        TableManager::SetReadAheadThreads(m_Threads);
        TablesTest::TearDown();
    }

    // The sample world's tables, some of them spoilt.
    static Files SampleTables() {
        const std::filesystem::path folder =
            std::filesystem::path(BRACKWEN_SAMPLE_RESOURCES_DIR).parent_path() / "packs" / "scripts" / "Scripts" / "Table";
        Files files;
        // The directory order is unspecified, but it cannot differ between the loads compared: the
        // list is built once and installed once.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files.emplace_back("Scripts/Table/" + entry.path().stem().string(), text.str());
        }
        // Replaces the text of a table that is already listed and does nothing for any other path,
        // so the tables spoilt below must exist in the sample folder.
        auto set = [&](const std::string& path, std::string text) {
            for (auto& [name, body] : files)
                if (name == path) body = std::move(text);
        };
        // Rows skipped, a table cut short, a configuration row beyond the float range.
        set(kACTOR, R"([{"Index": 1}, 7, {"Index": "x"}, {"Index": 2, "Grade": 3}])");
        set(kCHARACTER, R"([{"Index": 1}, {"Index": 2)");
        set(kCONFIG, R"([{"ConfigKey": "A", "ConfigValue": [{"Value": 1e39}]}, {"ConfigKey": "B", "StringValue": "b"}])");
        return files;
    }

    // Dereferences each entry, so the range must hold no null pointer. The line break after each
    // row keeps the row boundaries in the compared text.
    static std::string Written(const auto& rows) {
        std::string out;
        for (const auto* row : rows) out += platform::ToJSONText(*row) + "\n";
        return out;
    }

    LoadOutcome Load(unsigned threads) {
        TableManager::SetReadAheadThreads(threads);
        // Must exist before the load starts, or the first messages would be missed; its entries
        // are copied out before it goes out of scope.
        engine::LogCapture log;
        Tables().LoadDefaultBundles();
        LoadOutcome outcome;
        for (const TableManager::GroupRowCount& count : Tables().GetGroupRowCounts()) outcome.Counts.emplace_back(count.Group, count.Rows);
        outcome.Rows = Written(Tables().GetActorDatas()) + Written(Tables().GetCharacterDatas()) + Written(Tables().GetItems()) +
                       Written(Tables().GetChipsetDatas()) + Written(Tables().GetAchievementsDatas()) +
                       Written(Tables().GetMailDatas()) + Written(Tables().GetAccountLevelDatas());
        // An absent row adds nothing, so a key found by only one of two loads still makes their
        // texts differ.
        for (const char* key : {"A", "B", "ResetTime"})
            if (const ConfigData* row = Tables().GetConfigData(key)) outcome.Rows += platform::ToJSONText(*row) + "\n";
        for (const auto& entry : log.Entries()) outcome.Log.push_back(entry.Message);
        return outcome;
    }

    unsigned m_Threads = TableManager::ReadAheadThreads();
};

TEST_F(TableReadAheadTest, ReadAheadLeavesTheStoresAndTheLogOfAReadInPlace) {
    InstallScriptsPack(SampleTables());
    const LoadOutcome inPlace = Load(0);
    // The spoilt tables are reported, the others hold their rows.
    ASSERT_EQ(Tables().GetActorDatas().size(), 2u);
    // The text ends inside the second row, and the complete first row is not kept either.
    EXPECT_TRUE(Tables().GetCharacterDatas().empty());
    // 1e39 is above the largest float, about 3.4e38, so row A is dropped while row B after it
    // still loads.
    EXPECT_EQ(Tables().GetConfigData("A"), nullptr);
    ASSERT_NE(Tables().GetConfigData("B"), nullptr);
    EXPECT_FALSE(Tables().GetItems().empty());
    ASSERT_GE(inPlace.Log.size(), 3u);

    // Two workers (as many as the sample's text gives work for) and one.
    for (unsigned threads : {3u, 1u}) {
        const LoadOutcome ahead = Load(threads);
        EXPECT_EQ(ahead.Counts, inPlace.Counts) << threads;
        EXPECT_EQ(ahead.Rows, inPlace.Rows) << threads;
        EXPECT_EQ(ahead.Log, inPlace.Log) << threads;
    }
}

} // namespace
