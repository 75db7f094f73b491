/*
 * Sets up a small, fully known exploration world on top of whichever test base is given: tables, a
 * player, a fixed clock and a pool of reward items. SetUp runs the base first and then replaces
 * its tables, so the same areas serve plain data tests and popup tests. The helpers then write
 * espers and area records straight into the player's data, with dates relative to the fixed now.
 * They tell no popup about it, so an open one must be made to read again.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/ui/common/PopupFixture.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"

// Three areas over a small table set: area 1 favours element 1 and team 2 and
// pays 60 of item 1002001, area 2 pays 5 of it, area 3 is locked by contents
// row 9001 (level 50); exploration itself opens at level 3. Bonuses: 500 for one matching member, 1500 for two;
// durations 4, 8, 12 and "24" hours multiply by 1, 2, 3 and "4"; a team has 4.
// Over the sample world's packs (PopupTest) only the tables are replaced.
template <typename Base>
class ExplorationFixture : public Base {
protected:
    using GameDataTest::kACTOR;
    using GameDataTest::kCONFIG;
    using GameDataTest::kCONTENTS;
    using GameDataTest::kITEM;
    using GameDataTest::Tables;
    using GameDataTest::User;
    // Times are in milliseconds. A fixed now lets tests write dates out in answers: 1800010800000
    // is now plus three hours.
    static constexpr int64_t kNOW = 1'800'000'000'000;
    static constexpr int64_t kHOUR = 3'600'000;

    void SetUp() override {
        Base::SetUp();
        // The rows are chosen so that rules can be told apart. 10101 to 10103 differ in what they
        // match at equal grade, 10104 alone has grade 5, and 10103 and 10106 differ only by index.
        // Area 3 has no conditions and points to the level 50 row.
        GameDataTest::LoadBundles({{kCONFIG, R"([
            {"Index": 7, "ConfigKey": "ExploreTime", "ConfigValue": [{"Value": 4}, {"Value": 8}, {"Value": 12}], "StringValue": "24"},
            {"Index": 8, "ConfigKey": "ExploreTimeBuff", "ConfigValue": [{"Value": 1}, {"Value": 2}, {"Value": 3}], "StringValue": "4"},
            {"Index": 9, "ConfigKey": "ExploreExtraBuff", "ConfigValue": [{"Value": 500}, {"Value": 1500}], "StringValue": "2000"},
            {"Index": 10, "ConfigKey": "ExploreMin", "ConfigValue": [{"Value": 4}], "StringValue": ""}])"},
                     {kACTOR, R"([{"Index": 10101, "Elemental": 1, "TeamType": 2, "Grade": 3},
                                  {"Index": 10102, "Elemental": 3, "TeamType": 2, "Grade": 3},
                                  {"Index": 10103, "Elemental": 4, "TeamType": 5, "Grade": 3},
                                  {"Index": 10104, "Elemental": 4, "TeamType": 5, "Grade": 5},
                                  {"Index": 10105, "Elemental": 1, "TeamType": 5, "Grade": 3},
                                  {"Index": 10106, "Elemental": 4, "TeamType": 5, "Grade": 3}])"},
                     {kITEM, R"([{"Index": 1002001, "Grade": 4}])"},
                     {GameDataTest::kCONTENTS_GROUP_LIST, R"([{"Index": 17, "ContentsGroup": 17, "ContentsType": 2, "UnlockCondition": 1, "Value": [{"Value": 3}]}])"},
                     {kCONTENTS, R"([{"Index": 9001, "ContentsGroup": 17, "ContentsType": 1, "UnlockCondition": 1, "Value": [{"Value": 50}]}])"},
                     {kEXPLORE, R"([{"Index": 1, "Index_DESC": 57101, "ElementalCondition": [{"value": 1}], "TeamCondition": [{"value": 2}],
                                     "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 60}], "SlotResource": "Explore_Slot_01"},
                                    {"Index": 2, "Index_DESC": 57102, "ElementalCondition": [{"value": 1}], "TeamCondition": [{"value": 2}],
                                     "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 5}], "SlotResource": "Explore_Slot_02"},
                                    {"Index": 3, "Index_DESC": 57103, "ElementalCondition": [], "TeamCondition": [],
                                     "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 1}], "ContentUnlock": 9001,
                                     "SlotResource": "Explore_Slot_03"}])"}});
        // Bases built on PopupTest keep the texts they already have; the others get just these two
        // formats.
        if constexpr (!std::is_base_of_v<PopupTest, Base>) GameDataTest::LoadTexts({{335014, "{0} hours"}, {335028, "{0}:{1:D2}:{2:D2}"}});
        User();  // a new player store clears the clock
        // Must stay after User(), or the clock would be cleared again and the records' dates would
        // lose their common now.
        ServerClock::SetServerDT(kNOW);
        RewardItem::RegisterTemplate();
        // The pool loads its prefab by path, so the template is registered first.
        Pooling::Instance()->Create<RewardItem>(engine::Resources::Load(PrefabPaths::GetPath<RewardItem>()), 1);
    }
    void TearDown() override {
        ServerClock::Reset();
        // Asks first, so that teardown does not call for a manager that is not there.
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        Base::TearDown();
    }

    static constexpr const char* kEXPLORE = "Scripts/Table/Explore";

    // Index 0 stands for an empty slot and gives null.
    static const ActorData* Esper(int index) { return index == 0 ? nullptr : Tables().GetActorData(index); }
    // Empty slots stay in the list as null entries, so the members keep their positions.
    static std::vector<const ActorData*> Team(std::initializer_list<int> indexes) {
        std::vector<const ActorData*> team;
        for (int index : indexes) team.push_back(Esper(index));
        return team;
    }
    // Owned espers by table id, each at its level.
    static void SetEspers(std::initializer_list<std::pair<int, int>> espers) {
        UserData& user = User();
        user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        for (const auto& [tid, level] : espers) {
            auto esper = std::make_shared<UserEsperData>();
            esper->tid = tid;
            esper->level = level;
            (*user.esperList)[tid] = esper;
        }
    }
    // Dereferences the row directly, so the index must be one of the table's areas, 1 to 3.
    static const ExploreData& Area(int index) { return *Tables().GetExploreData(index); }
    // An area record: endDate and restartDate relative to now (0 stays 0).
    static void SetRecord(int step, int timeStep, std::vector<int> form, int64_t endIn, int64_t restartIn = 0) {
        UserData& user = User();
        if (!user.explorationList) user.explorationList = std::make_shared<UserMap<int, UserExplorationData>>();
        auto record = std::make_shared<UserExplorationData>();
        record->step = step;
        record->timeStep = timeStep;
        record->form = std::move(form);
        record->endDate = endIn == 0 ? 0 : kNOW + endIn;
        record->restartDate = restartIn == 0 ? 0 : kNOW + restartIn;
        (*user.explorationList)[step] = record;
        // The set of espers that are out is rebuilt from all records, since a replaced record may
        // have freed some. An ended, unpaid area still has an endDate, so its team counts as out.
        // With area 2 exploring with 10104 and area 1 idle, the set holds 10104 alone, whatever
        // team area 1 remembers.
        user.ExploringEspers.clear();
        for (const auto& [s, slot] : *user.explorationList)
            if (slot->endDate != 0) user.ExploringEspers.insert(slot->form.begin(), slot->form.end());
    }
};

using ExplorationTest = ExplorationFixture<GameDataTest>;
