/*
 * Checks how explore destinations are listed, unlocked and matched to an esper. The sequence from
 * GetExploreDataAll tests the unlocks while it is walked, so its content depends on the player
 * held by DataManager at that moment. Each test loads its own rows, and the first also installs a
 * player, which TearDown clears again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/TableFixture.h"

namespace {

constexpr const char* kEXPLORE = "Scripts/Table/Explore";
constexpr const char* kCONTENTS = "Scripts/Table/ContentsList";

class ExploreTablesTest : public TablesTest {
protected:
    // DataManager is a singleton that outlives the test. Without the reset, the esper owned in one
    // test would still be owned in the next and open destinations there.
    void TearDown() override {
        if (DataManager::HasInstance()) DataManager::Instance()->ResetUserData();
        TablesTest::TearDown();
    }

    template <typename Sequence>
    static std::vector<int> Ids(const Sequence& rows) {
        // Each call walks the sequence again from the start, so two calls on one sequence can give
        // different ids.
        std::vector<int> ids;
        for (const ExploreData* row : rows) ids.push_back(row->Index);
        return ids;
    }
};

TEST_F(ExploreTablesTest, LockedDestinationsAreLeftOutUntilTheWalkThatFollowsTheirUnlock) {
    // Destination 2 opens once esper 10101 is owned; 1 and 3 name no unlock row.
    LoadBundles({{kEXPLORE, R"([{"Index": 3, "ContentUnlock": 0}, {"Index": 2, "ContentUnlock": 5001},
                                {"Index": 1, "ContentUnlock": 7777}])"},
                 {kCONTENTS, R"([{"Index": 5001, "ContentsType": 1, "UnlockCondition": 31, "Value": [{"Value": 10101}]}])"}});
    // The flag true keeps locked destinations. The order is that of the table, not of Index.
    EXPECT_EQ(Ids(Tables().GetExploreDataAll(true)), (std::vector<int>{3, 2, 1}));
    const TableManager::ExploreSequence open = Tables().GetExploreDataAll(false);
    EXPECT_EQ(Ids(open), (std::vector<int>{3, 1}));

    auto user = std::make_shared<UserData>();
    user->esperList = std::make_shared<UserMap<int, UserEsperData>>();
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = 10101;
    user->esperList->emplace(10101, esper);
    // Only the player changes here; the sequence is not fetched again. Destination 2 appearing in
    // its old place shows that the filter runs during the walk.
    DataManager::Instance()->SetUserData(user);
    EXPECT_EQ(Ids(open), (std::vector<int>{3, 2, 1}));
    ASSERT_NE(Tables().GetExploreData(2), nullptr);
    EXPECT_TRUE(Tables().GetExploreData(2)->IsUnlock());
}

TEST_F(ExploreTablesTest, FavouredElementsAndAffiliations) {
    LoadBundles({{kEXPLORE, R"([{"Index": 1, "ElementalCondition": [{"value": 1}, {"value": 3}], "TeamCondition": [{"value": 2}],
                                 "BasicReward": [{"ItemID": 1001001, "RewardType": 3, "Qty": 500}]},
                                {"Index": 2}])"}});
    const ExploreData* favoured = Tables().GetExploreData(1);
    const ExploreData* plain = Tables().GetExploreData(2);
    ASSERT_NE(favoured, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(favoured->BasicReward.size(), 1u);
    EXPECT_EQ(favoured->BasicReward[0].RewardType, kREWARD_TYPE::Item);
    EXPECT_EQ(favoured->ElementalCondition[1].Elemental(), kELEMENTAL::Nature);
    EXPECT_EQ(favoured->TeamCondition[0].Team(), kTEAM_TYPE::Taeul);

    // One match in the list is enough, as Nature is the second of two entries. The checks are
    // independent: this esper first fits by element only, then by team only.
    ActorData esper;
    esper.Elemental = kELEMENTAL::Nature;
    esper.TeamType = kTEAM_TYPE::CommandoRegiment;
    EXPECT_TRUE(favoured->CheckElementalCondition(esper));
    EXPECT_FALSE(favoured->CheckTeamCondition(esper));
    esper.Elemental = kELEMENTAL::Mutation;
    esper.TeamType = kTEAM_TYPE::Taeul;
    EXPECT_FALSE(favoured->CheckElementalCondition(esper));
    EXPECT_TRUE(favoured->CheckTeamCondition(esper));
    // An empty condition list favours nobody, even though the esper's team is one that row 1
    // accepts.
    EXPECT_FALSE(plain->CheckElementalCondition(esper));
    EXPECT_FALSE(plain->CheckTeamCondition(esper));
}

} // namespace
