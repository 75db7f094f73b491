/*
 * Loads a fixed set of tables and texts and offers builders for player records, so that the list
 * rules can be tested on known data. SetUp loads the tables first; a test then makes records with
 * Esper, Guide, Chipset or ItemStack, joins them with List, lets a rule sort or filter that list,
 * and reads the result back through Ids. Espers and guides are also stored in the player's data,
 * where other code can look them up, while chipsets and items exist only in the pointers handed
 * back.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/ui/common/SortingData.h"
#include "engine/core/Log.h"

// A small world for the list rules: three espers, four guides, chipsets of
// two type groups with five option kinds, and a handful of items.
class ListRulesTest : public GameDataTest {
protected:
    using kSORTING_TYPE = SortingHelper::kSORTING_TYPE;
    using kFILTER_TYPE = FilteringHelper::kFILTER_TYPE;

    // Option rows.
    static constexpr int kATK_ADD = 1, kATK_RAGE = 2, kCRI_RAGE = 3, kDEF_ADD = 4, kHP_RAGE = 5;

    // The base set-up has to run before the tables are loaded. A DataManager left over from
    // earlier is disposed first, so its state does not reach this test.
    void SetUp() override {
        GameDataTest::SetUp();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        // The rows depend on each other. Guide 20101 names esper 10102 in CoupleActorID, which
        // makes the two a pair for the equip tab. The rows of ChipsetOptionGroup match the option
        // constants above by Index: row 3, with stat 600 and value type 2, is kCRI_RAGE. The
        // guides cover grades 3, 4, 5 and 5, so tests can compare different grades as well as two
        // equal ones. Changing a value here can change the expected order in several tests.
        LoadBundles({
            {kCHARACTER, R"([{"Index": 10101, "Type": 1, "Name_DESC": 901}, {"Index": 10102, "Type": 1, "Name_DESC": 902},
                             {"Index": 10103, "Type": 1, "Name_DESC": 903},
                             {"Index": 2101, "Type": 2, "Name_DESC": 911}, {"Index": 2102, "Type": 2, "Name_DESC": 912}])"},
            {kACTOR, R"([{"Index": 10101, "Type": 1, "Grade": 5, "Elemental": 1, "TeamType": 2},
                         {"Index": 10102, "Type": 1, "Grade": 4, "Elemental": 3, "TeamType": 1},
                         {"Index": 10103, "Type": 1, "Grade": 3, "Elemental": 2, "TeamType": 2}])"},
            {kGUIDE, R"([{"Index": 20101, "Index_DESC": 2101, "Grade": 5, "TeamType": 2, "CoupleActorID": [{"ID": 10102}],
                          "StatType1": 100, "StatValue1": 50},
                         {"Index": 20102, "Index_DESC": 2102, "Grade": 4, "TeamType": 1, "StatType1": 100, "StatValue1": 80},
                         {"Index": 20103, "Index_DESC": 2101, "Grade": 3, "TeamType": 3, "StatType1": 100, "StatValue1": 10},
                         {"Index": 20104, "Index_DESC": 2102, "Grade": 5, "TeamType": 1, "StatType1": 100, "StatValue1": 20}])"},
            {kITEM, R"([{"Index": 1001001, "ItemType": 1001, "Grade": 1},
                        {"Index": 120103, "ItemType": 1201, "Grade": 1}, {"Index": 120104, "ItemType": 1211, "Grade": 2},
                        {"Index": 120105, "ItemType": 1221, "Grade": 3}, {"Index": 120106, "ItemType": 1202, "Grade": 3},
                        {"Index": 120107, "ItemType": 1221, "Grade": 1}, {"Index": 120108, "ItemType": 1211, "Grade": 4},
                        {"Index": 140101, "ItemType": 1401, "Grade": 2}])"},
            // Item_Exp_Chipset_4 is never read: 120107 is no experience item for the lists.
            {kCONFIG, R"([{"ConfigKey": "Item_Exp_Guide_1", "ConfigValue": [{"Value": 120104}, {"Value": 100}]},
                          {"ConfigKey": "Item_Exp_Actor_1", "ConfigValue": [{"Value": 120103}, {"Value": 100}]},
                          {"ConfigKey": "Item_Exp_Chipset_1", "ConfigValue": [{"Value": 120105}, {"Value": 100}]},
                          {"ConfigKey": "Item_Exp_Guide_4", "ConfigValue": [{"Value": 120108}, {"Value": 500}]},
                          {"ConfigKey": "Item_Exp_Chipset_4", "ConfigValue": [{"Value": 120107}, {"Value": 500}]},
                          {"ConfigKey": "Item_Chipset_SubOpenLv_1", "ConfigValue": [{"Value": 3}]},
                          {"ConfigKey": "Item_Chipset_SubOpenLv_2", "ConfigValue": [{"Value": 6}]},
                          {"ConfigKey": "Item_Chipset_SubOpenLv_3", "ConfigValue": [{"Value": 9}]}])"},
            {"Scripts/Table/Chipset", R"([{"Index": 40101, "ChipsetTypeGroup": 1}, {"Index": 40201, "ChipsetTypeGroup": 2}])"},
            {"Scripts/Table/ChipsetLevel", R"([{"Index": 1, "ChipsetTypeGroup": 1, "Level": 1, "MainStatType": 100, "MainValue": 900},
                                               {"Index": 2, "ChipsetTypeGroup": 2, "Level": 1, "MainStatType": 200, "MainValue": 10}])"},
            {"Scripts/Table/ChipsetOptionGroup", R"([
                {"Index": 1, "SubGroup": 101, "SubStatType": 100, "SubValueType": 1, "SubValue_1": 10, "SubValue_2": 20},
                {"Index": 2, "SubGroup": 101, "SubStatType": 100, "SubValueType": 2, "SubValue_1": 15, "SubValue_2": 25},
                {"Index": 3, "SubGroup": 101, "SubStatType": 600, "SubValueType": 2, "SubValue_1": 25, "SubValue_2": 30},
                {"Index": 4, "SubGroup": 201, "SubStatType": 200, "SubValueType": 1, "SubValue_1": 8},
                {"Index": 5, "SubGroup": 301, "SubStatType": 300, "SubValueType": 2, "SubValue_1": 40}])"},
            {"Scripts/Table/ChipsetPickupOption", PickupRows()},
            {kSTAT_TABLE, R"([{"Index": 100, "Index_DESC": 47001}, {"Index": 200, "Index_DESC": 47002},
                              {"Index": 300, "Index_DESC": 47003}, {"Index": 400, "Index_DESC": 47004},
                              {"Index": 500, "Index_DESC": 47005}, {"Index": 600, "Index_DESC": 47006},
                              {"Index": 700, "Index_DESC": 47007}, {"Index": 800, "Index_DESC": 47008},
                              {"Index": 900, "Index_DESC": 47009}, {"Index": 1000, "Index_DESC": 47010},
                              {"Index": 1100, "Index_DESC": 47011}])"},
        });
        // The same stat has two spellings on purpose of the checks: 50010 gives "ATK" and the stat
        // table's 47001 gives "Attack", likewise "AVD" and "Evasion", so a title shows which
        // source it was read from. Texts 47002 to 47010 are not loaded, so the stat rows that name
        // them have no text.
        LoadTexts({{901, "Seorin"}, {902, "ara"}, {903, "Doyun"}, {911, "Noeul"}, {912, "Eungyeol"},
                   {51201, "Default"}, {51202, "Grade"}, {51203, "Level"}, {51204, "Name"},
                   {50010, "ATK"}, {50110, "AVD"}, {47001, "Attack"}, {47011, "Evasion"},
                   {51301, "Grade"}, {51302, "SSR"}, {51303, "SR"}, {51304, "R"}, {320008, "Limit Break"},
                   {51306, "Team"}, {161, "Commando"}, {162, "Taeul"}, {315049, "Sub Options"}, {51307, "ATK"}});
    }

    // Undoes SetUp in reverse: the player's data goes first, then the base class clears up what it
    // set.
    void TearDown() override {
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        GameDataTest::TearDown();
    }

    // Pick-up options 1 to 14 in choice order.
    static std::string PickupRows() {
        // Each pair is a stat type and a value type. The first five stats have both value types,
        // the last four only type 2. The position fixes the option's place in the filter: pair 10,
        // {600, 2}, becomes the row with Index and Sort 11, and the tests find it as options[10].
        const int pairs[14][2] = {{100, 1}, {100, 2}, {200, 1}, {200, 2}, {300, 1}, {300, 2}, {400, 1},
                                  {400, 2}, {500, 1}, {500, 2}, {600, 2}, {700, 2}, {800, 2}, {900, 2}};
        std::string rows = "[";
        // The comma goes in front of every row but the first, since JSON allows none after the
        // last.
        for (int i = 0; i < 14; ++i)
            rows += (i ? "," : "") + std::string("{\"Index\": ") + std::to_string(i + 1) + ", \"Sort\": " + std::to_string(i + 1) +
                    ", \"SubStatType\": " + std::to_string(pairs[i][0]) + ", \"SubValueType\": " + std::to_string(pairs[i][1]) + "}";
        return rows + "]";
    }

    // Owned records, stored in the player's data.
    static std::shared_ptr<UserEsperData> Esper(int tid, const std::string& id, int level = 1, bool favorite = false) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = id;
        esper->level = level;
        esper->isFavorite = favorite;
        UserData& user = User();
        // The map is created by the first esper of a test. It is keyed by tid, so a second esper
        // with the same tid replaces the first, whatever its id.
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*user.esperList)[tid] = esper;
        return esper;
    }
    // Lets a test name just the fields it cares about, as in {.tid = 20103, .level = 5}.
    // Designated initializers must follow the order of declaration here, so moving a field can
    // break callers.
    struct GuideFields {
        int tid = 20101;
        int level = 1;
        int limitBreak = 0;
        int exp = 0;
        std::string equipEsperId;
        bool isLock = false;
        int promotion = 0;
    };
    // Stored under its id, so several guides may share a tid but need different ids. The returned
    // pointer and the stored one are the same object: a later change to it shows in both.
    static std::shared_ptr<UserGuideData> Guide(const std::string& id, GuideFields fields) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = fields.tid;
        guide->level = fields.level;
        guide->limitBreak = fields.limitBreak;
        guide->exp = fields.exp;
        guide->equipEsperId = fields.equipEsperId;
        guide->isLock = fields.isLock;
        guide->promotion = fields.promotion;
        UserData& user = User();
        if (!user.guideList) user.guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        (*user.guideList)[id] = guide;
        return guide;
    }
    // Slots as (option row, value); {0, 0} for an empty slot.
    static std::shared_ptr<UserChipsetData> Chipset(const std::string& id, int tid, int level,
                                                    std::vector<std::pair<int, int>> slots, std::string equipEsperId = {}) {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->chipsetId = id;
        chipset->tid = tid;
        chipset->level = level;
        chipset->equipEsperId = std::move(equipEsperId);
        // A chipset gets exactly three slots: shorter input is filled up with {0, 0} and anything
        // past the third is dropped. {{kATK_RAGE, 25}} becomes (2, 25), (0, 0), (0, 0).
        slots.resize(3);
        for (const auto& [option, value] : slots) chipset->subSlotData.push_back(ChipsetOptionData{option, value, false});
        return chipset;
    }
    static std::shared_ptr<UserItemData> ItemStack(int tid) { return std::make_shared<UserItemData>(tid); }

    // Takes records of different types in one call, so guides and items can share a list, and
    // keeps them in the order given.
    template <typename... Ts>
    static UserList<UserElementData> List(const std::shared_ptr<Ts>&... entries) {
        return UserList<UserElementData>{entries...};
    }
    // The unique ids (or item indices) of the entries, in order.
    static std::vector<std::string> Ids(const UserList<UserElementData>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) {
            // Guides and chipsets are told by their unique id; an entry that is no UserEntityData,
            // such as an item, falls back to its index, so ItemStack(120104) reads as "120104".
            if (const auto* entity = dynamic_cast<const UserEntityData*>(entry.get()))
                ids.push_back(entity->UNIQUE_ID());
            else
                ids.push_back(std::to_string(entry->INDEX()));
        }
        return ids;
    }
    // Gives the value a single sorting key has for an entry, without a rule or a list.
    static SortValue Key(kSORTING_TYPE type, const UserElementData& entry) { return SortingHelper::GetSortFunc(type)(entry); }
};
