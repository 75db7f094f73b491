/*
 * Checks the ids CharacterManager gives to the units it creates, against a few table rows held as
 * strings. SetUp loads the rows, registers the battle templates and runs frames until the manager
 * reports that it is ready. The tests then call CreateUnit directly, read the ids back from the
 * unit's fields and, for two sides that reach the same id, look for the error in the captured log.
 */
#include <gtest/gtest.h>

#include "client/battle/BattleTemplates.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/TableFixture.h"
#include "engine/core/Log.h"

namespace {

// Unit ids from small tables: espers by actor, monsters by slot and actor.
class UnitIdsTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        CameraManager::InGameTest = false;
        LoadBundles({{kACTOR, R"([{"Index": 3, "Type": 1}, {"Index": 1000, "Type": 1},
                                  {"Index": 40, "Type": 2}, {"Index": 1200, "Type": 2}])"},
                     {"Scripts/Table/StageSpawnerMon", R"([{"Index": 7, "ActorID": 40}, {"Index": 8, "ActorID": 1200}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "UltimateGaugeValue", "ConfigValue": [{"Value": 100}]}])"}});
        RegisterBattleTemplates();
        // Init answers through a callback, so up to 20 frames of 0.05 s are run, one second of
        // game time, before the set-up fails.
        bool done = false;
        CharacterManager::Instance()->Init([&done](bool ok) { done = ok; });
        for (int i = 0; i < 20 && !done; ++i) Frame(0.05f);
        ASSERT_TRUE(done);
    }
};

TEST_F(UnitIdsTest, EspersAndMonstersTakeTheirIdsFromTheRowsNotTheArgument) {
    CharacterManager* characters = CharacterManager::Instance();
    // 99 belongs to no row, so an id built from the first argument would show at once.
    UnitBase* esper = characters->CreateUnit(99, 3, true, 0, 0);
    UnitBase* monster = characters->CreateUnit(99, 40, false, 7, 2);
    ASSERT_TRUE(esper && monster);
    EXPECT_EQ(esper->m_Suid, 10007u);
    EXPECT_EQ(esper->m_Cuid, 3);
    // Actor 40 with a last argument of 2 gives 402, which fits 40 * 10 + 2.
    EXPECT_EQ(monster->m_Suid, 402u);
    EXPECT_EQ(monster->m_Cuid, 40);
    EXPECT_EQ(monster->UltimateGaugeValueMax, 100);
}

TEST_F(UnitIdsTest, IdsThatCollideAcrossSidesAreKeptAndReported) {
    CharacterManager* characters = CharacterManager::Instance();
    engine::LogCapture log;
    UnitBase* esper = characters->CreateUnit(0, 1000, true, 0, 0);
    auto collisions = [&log] {
        int count = 0;
        for (const auto& entry : log.Entries())
            if (entry.Level == engine::kLOG_LEVEL::Error && entry.Message.find("unit id 12001") != std::string::npos) ++count;
        return count;
    };
    // The esper alone raises no error, so the one counted later comes from adding the monster.
    EXPECT_EQ(collisions(), 0);
    UnitBase* monster = characters->CreateUnit(0, 1200, false, 8, 1);
    ASSERT_TRUE(esper && monster);
    EXPECT_EQ(esper->m_Suid, 12001u);
    // The monster's 1200 * 10 + 1 meets the id the esper has from actor 1000.
    EXPECT_EQ(monster->m_Suid, 12001u);
    EXPECT_EQ(collisions(), 1);
    EXPECT_EQ(characters->GetUnitAll().size(), 2u);
}

} // namespace
