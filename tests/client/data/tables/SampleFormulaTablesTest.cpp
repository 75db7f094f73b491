/*
 * Loads the sample content together with its battle tables and checks that level, chipset, wave,
 * guide and exploration rows join up and that stats grow with level. SetUp counts what the log
 * reports during loading and keeps the messages, and the first test turns them into a failure.
 * That test then follows ids from table to table, and the second compares computed stats at a low
 * and a high level.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/app/SampleBoot.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/LevelFormulaHelper.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/TableFixture.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

// The sample world's chipset, level, guide, wave and exploration tables as
// the client ships them.
class SampleFormulaTablesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // Created before the boot so that it catches messages from the whole load. It ends with
        // SetUp, so the count and the texts are copied into members for the tests.
        engine::LogCapture log;
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        // The battle tables belong to the stage group's load; read them here as it does.
        Tables().ReleaseStageBattleDatas();
        Tables().LoadStageBattleDatas();
        Tables().LoadStageWaveDatas();
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts,
                                                                 kBUNDLE_TEXT, ".json"));
        // Warnings count as well as errors, so a row that loads with a mere complaint still fails
        // the first test.
        m_Problems = log.Count(engine::kLOG_LEVEL::Error) + log.Count(engine::kLOG_LEVEL::Warning);
        // Keeps the texts so that a failing count can show what was logged, not just how often.
        for (const auto& entry : log.Entries())
            if (entry.Level != engine::kLOG_LEVEL::Info) m_Messages += entry.Message + "\n";
    }
    // The resource root is put back before the base class tears down, because the boot switched to
    // the sample directories.
    void TearDown() override {
        UseResources(Root());
        TablesTest::TearDown();
    }

    // An id without a text reads as an empty string. There is no exception for 0, so each row
    // checked with this must have a text.
    static bool HasText(int id) { return !TextManager::Instance()->GetBundleText(id).empty(); }

    int m_Problems = 0;
    std::string m_Messages;
};

TEST_F(SampleFormulaTablesTest, TablesLoadWithoutErrorAndReferToEachOther) {
    EXPECT_EQ(m_Problems, 0) << m_Messages;
    // These three are fatal because a loop over an empty table would pass without checking
    // anything.
    ASSERT_FALSE(Tables().GetChipsetDatas().empty());
    ASSERT_FALSE(Tables().GetAccountLevelDatas().empty());
    ASSERT_FALSE(Tables().GetGuideLevelGroup().empty());

    const int chipsetMaxLevel = Tables().GetConfigDataValue<int>("Item_Chipset_MaxLevel", 1);
    // A maximum of 0 would leave the level loop below with nothing to check.
    ASSERT_GT(chipsetMaxLevel, 0);
    for (const ChipsetData* chipset : Tables().GetChipsetDatas()) {
        for (int slot = 1; slot <= 3; ++slot) {
            // Each of the three slots names a sub group, and at least one option row must belong
            // to it, or the slot would have nothing to offer.
            bool found = false;
            for (const ChipsetOptionGroupData* option : Tables().GetChipsetOptionGroupDatas())
                found = found || option->SubGroup == chipset->GetSubGroup(slot);
            EXPECT_TRUE(found) << "chipset " << chipset->Index << " slot " << slot;
        }
        // Runs through the maximum itself, so a gap anywhere from level 1 up is reported with its
        // level.
        for (int level = 1; level <= chipsetMaxLevel; ++level)
            EXPECT_NE(Tables().GetChipsetLevelData(chipset->ChipsetTypeGroup, level), nullptr)
                << "chipset " << chipset->Index << " level " << level;
    }

    // Every esper and guide can be levelled up to its highest cap.
    for (const ActorData* actor : Tables().GetActorDatas()) {
        // The actor table also holds actors that are not espers, and those are not held to the
        // level limits.
        if (actor->Type != ActorData::kTYPE::Esper) continue;
        const LevelLimit* limit = Tables().GetActorLevelLimit(actor->ActorLevelLimitID);
        ASSERT_NE(limit, nullptr) << actor->Index;
        // The last entry of LimitLevel gives the highest cap. With five entries, for example,
        // index 4 is asked for.
        const int cap = limit->GetAscendCount(static_cast<int>(limit->LimitLevel.size()) - 1);
        for (int level = 1; level <= cap; ++level)
            EXPECT_NE(Tables().GetLevelData(*actor, level), nullptr) << actor->Index << " level " << level;
    }
    for (const GuideData* guide : Tables().GetGuideDatas()) {
        const LevelLimit* limit = Tables().GetGuideLevelLimit(guide->GuideLevelLimit);
        ASSERT_NE(limit, nullptr) << guide->Index;
        const int cap = limit->GetAscendCount(static_cast<int>(limit->LimitLevel.size()) - 1);
        for (int level = 1; level <= cap; ++level)
            EXPECT_NE(Tables().GetLevelData(*guide, level), nullptr) << guide->Index << " level " << level;
        // A guide needs at least one paired esper, and the list must not contain null for an esper
        // that failed to resolve.
        const std::vector<const ActorData*> pairs = Tables().GetPairEsperData(guide->Index);
        EXPECT_FALSE(pairs.empty()) << guide->Index;
        for (const ActorData* esper : pairs) EXPECT_NE(esper, nullptr) << guide->Index;
    }
    for (int group : Tables().GetAllChatGroupIds()) EXPECT_GT(Tables().GetChatMaxLevel(group), 1) << group;

    // These stages have battles, so each needs waves whose spawners resolve. The stages in the
    // later loop must have none.
    for (int stage : {101002, 101003, 101005}) {
        ASSERT_FALSE(Tables().GetBattleWaveDatas(stage).empty()) << stage;
        for (const auto& [wave, row] : Tables().GetBattleWaveDatas(stage))
            for (const auto& position : row.SpawnerID) {
                // Position 0 marks an unused spawner slot, not a missing monster.
                if (position.Position == 0) continue;
                // The lookup takes two steps, from the wave's spawner id to the monster row and
                // from there to the actor. The first is fatal because the second dereferences it.
                const SpawnerMonData* monster = Tables().GetSpawnerMonData(position.Position);
                ASSERT_NE(monster, nullptr) << position.Position;
                EXPECT_NE(Tables().GetActorData(monster->ActorID), nullptr) << monster->ActorID;
            }
        EXPECT_TRUE(Tables().GetStageRandomEnemy(stage).has_value()) << stage;
    }
    for (int stage : {101001, 101004}) EXPECT_TRUE(Tables().GetBattleWaveDatas(stage).empty()) << stage;
    for (int npc : {501, 502}) {
        const SpawnerNPCData* row = Tables().GetSpawnerNPCData(npc);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(Tables().GetActorData(row->ActorID), nullptr);
        // A guide id of 0 means that the NPC fights without a guide, so only other values are
        // looked up.
        if (row->NpcGuideID != 0) {
            EXPECT_NE(Tables().GetGuideData(row->NpcGuideID), nullptr);
        }
        // The stat is computed from the whole row, so this also shows that the NPC's level data
        // gives a usable attack.
        EXPECT_GT(StateHelper::NpcStat(*row, kSTAT::ATK), 0);
    }
    for (int purpose : {1, 2, 3}) {
        ASSERT_NE(Tables().GetBattlePurposeData(purpose), nullptr);
        EXPECT_TRUE(HasText(Tables().GetBattlePurposeData(purpose)->Index_DESC)) << purpose;
    }
    int destinations = 0;
    for (const ExploreData* destination : Tables().GetExploreDataAll(false)) {
        EXPECT_TRUE(HasText(destination->Index_DESC)) << destination->Index;
        ++destinations;
    }
    // The count is exact, so adding or removing a sample destination means changing this number.
    EXPECT_EQ(destinations, 3);
}

TEST_F(SampleFormulaTablesTest, SampleCharactersGrowWithTheirLevels) {
    for (const ActorData* actor : Tables().GetActorDatas()) {
        if (actor->Type != ActorData::kTYPE::Esper) continue;
        // The stats come back as a vector in a fixed order, with the five growing ones at indexes
        // 0 to 4. The loops below rely on that order.
        const std::vector<int> first = LevelFormulaHelper::LevelState(*actor, 1);
        const std::vector<int> last = LevelFormulaHelper::LevelState(*actor, 50);
        // ATK, DEF, HP, SPD and BP grow; the percent stats stay.
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_GT(first[i], 0) << actor->Index << " stat " << i;
            EXPECT_GT(last[i], first[i]) << actor->Index << " stat " << i;
        }
        // Covers whatever follows the first five, so a growing stat added at the end of the vector
        // would fail here.
        for (size_t i = 5; i < first.size(); ++i) EXPECT_EQ(last[i], first[i]) << actor->Index << " stat " << i;
    }
    // Both calls differ only in the level, 50 against 1, so the higher HP can come only from
    // levelling.
    for (const GuideData* guide : Tables().GetGuideDatas())
        EXPECT_GT(StateHelper::StateGuideDouble(guide, 0, 50, kSTAT::HP), StateHelper::StateGuideDouble(guide, 0, 1, kSTAT::HP))
            << guide->Index;
}

} // namespace
