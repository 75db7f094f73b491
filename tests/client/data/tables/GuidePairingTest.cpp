/*
 * Checks how guides are paired with espers, first on GuideData values built by hand and then
 * through loaded tables. CoupleActorID and CoupleSkillID are read side by side, so a passive
 * belongs to the esper at the same position. The table test uses rows that are out of Index order,
 * to show that results follow the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/data/tables/TableFixture.h"

namespace {

using GuidePairingTest = TablesTest;

// The two lists are filled separately and may differ in length, which lets a case leave an esper
// without a passive position.
GuideData Guide(std::vector<int> espers, std::vector<int> passives) {
    GuideData guide;
    for (int id : espers) guide.CoupleActorID.push_back({id});
    for (int passive : passives) guide.CoupleSkillID.push_back({passive});
    return guide;
}

TEST(GuideCouplePassive, FirstPositionThatNamesTheEsperAndGrantsAPassive) {
    struct Case {
        std::vector<int> espers;
        std::vector<int> passives;
        int esper;
        int passive;
    };
    const Case cases[] = {
        {{10, 11}, {0, 900}, 10, 0},
        {{10, 11}, {0, 900}, 11, 900},
        // A matching position without a passive does not stop the walk.
        {{10, 10}, {0, 700}, 10, 700},
        {{10, 10}, {-1, 0}, 10, 0},
        // Only the positions both lists hold count.
        {{10, 11, 12}, {800, 900}, 12, 0},
        {{}, {}, 10, 0},
    };
    // Esper 11 sits at position 1 and gets that position's passive, 900. Only a value above zero
    // counts as a passive, so {-1, 0} gives 0 and not -1. With three espers and two passives,
    // esper 12 has no partner position and gets 0.
    for (const Case& c : cases)
        EXPECT_EQ(Guide(c.espers, c.passives).GetSingleCouplePassiveByMyRule(c.esper), c.passive)
            << "esper " << c.esper << " of " << c.espers.size() << " pairs";

    // Pairing looks at the esper list alone: 10 is paired although its passive is 0, and 12
    // although no passive stands at its position.
    EXPECT_TRUE(Guide({10, 11}, {0, 900}).IsPairing(10));
    EXPECT_TRUE(Guide({10, 11, 12}, {800, 900}).IsPairing(12));
    EXPECT_FALSE(Guide({}, {}).IsPairing(10));
}

TEST(GuideStat, FirstMatchingStatTypeWins) {
    GuideData guide;
    guide.StatType1 = kSTAT::ATK;
    guide.StatValue1 = 300;
    guide.StatType2 = kSTAT::ATK;
    guide.StatValue2 = 500;
    guide.StatType3 = kSTAT::HP;
    guide.StatValue3 = 900;
    // Equal stat types are not added up: ATK gives 300, not 800. A stat in none of the three slots
    // gives 0.
    EXPECT_EQ(guide.GetStat(kSTAT::ATK), 300);
    EXPECT_EQ(guide.GetStat(kSTAT::HP), 900);
    EXPECT_EQ(guide.GetStat(kSTAT::DEF), 0);
}

TEST_F(GuidePairingTest, GroupsAndPairsFollowTableOrder) {
    LoadBundles({{kACTOR, R"([{"Index": 10, "Type": 1}, {"Index": 11, "Type": 1}])"},
                 {kGUIDE, R"([{"Index": 3, "GuideGroupID": 7, "CoupleActorID": [{"ID": 11}, {"ID": 99}, {"ID": 10}]},
                              {"Index": 1, "GuideGroupID": 8, "CoupleActorID": [{"ID": 10}]},
                              {"Index": 2, "GuideGroupID": 7},
                              {"Index": 4, "GuideGroupID": 8, "CoupleActorID": [{"ID": 11}]}])"}});
    const auto ids = [](const std::vector<const GuideData*>& rows) {
        std::vector<int> list;
        for (const GuideData* row : rows) list.push_back(row->Index);
        return list;
    };
    EXPECT_EQ(ids(Tables().GetGuideDatasByGroupID(7)), (std::vector<int>{3, 2}));
    EXPECT_EQ(ids(Tables().GetGuideDatasByGroupID(8)), (std::vector<int>{1, 4}));
    EXPECT_TRUE(Tables().GetGuideDatasByGroupID(9).empty());
    // The place of the esper inside a guide's list does not matter: 10 is the last id in row 3 and
    // the first in row 1.
    EXPECT_EQ(ids(Tables().GetPairGuideData(10)), (std::vector<int>{3, 1}));
    EXPECT_TRUE(Tables().GetPairGuideData(12).empty());

    // Pair order; the id without an actor row keeps its place, empty.
    std::vector<int> espers;
    // Id 99 has no actor row and comes back as a null pointer, written here as 0. Anyone who walks
    // this list has to check each pointer.
    for (const ActorData* actor : Tables().GetPairEsperData(3)) espers.push_back(actor ? actor->Index : 0);
    EXPECT_EQ(espers, (std::vector<int>{11, 0, 10}));
    // A guide without pairs and a guide without a row both give an empty list.
    EXPECT_TRUE(Tables().GetPairEsperData(2).empty());
    EXPECT_TRUE(Tables().GetPairEsperData(42).empty());

    // A new load rebuilds the groups rather than adding to them.
    LoadBundles({{kGUIDE, R"([{"Index": 5, "GuideGroupID": 7}])"}});
    EXPECT_EQ(ids(Tables().GetGuideDatasByGroupID(7)), (std::vector<int>{5}));
    EXPECT_TRUE(Tables().GetGuideDatasByGroupID(8).empty());
}

} // namespace
