/*
 * Turns a mission row into the ordered texts that fill the numbered placeholders of its
 * description or title. Format drives the work: it gathers argument kinds in a set from the class
 * row's groups, SortDataList gives each kind a parameter index in enum order, and ParseOrderToList
 * makes one text per slot, with KindText doing the table lookups. Enum order therefore fixes both
 * the placeholder a value lands in and the parameter it is read from, so renumbering kSORT_ORDER
 * shifts both. The only state kept between calls is the set of warnings already logged.
 */
#include "client/ui/common/MissionFormatHelper.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/EnumNames.h"
#include "client/foundation/text/TextManager.h"
#include "engine/core/Log.h"

using kSORT_ORDER = MissionFormatHelper::kSORT_ORDER;

namespace {

// List slots redraw often; one line per distinct fault is enough.
std::unordered_set<std::string>& Reported() {
    // Created on first use and kept until the process ends; after ForgetReportedFaults empties it,
    // the same faults are logged again.
    static std::unordered_set<std::string> reported;
    return reported;
}

// The whole message is the key, and insert().second is true only for a message not yet in the set.
// Messages carry the mission index, so two missions that lack the same row get a line each.
void WarnOnce(const std::string& message) {
    if (Reported().insert(message).second) engine::Log::Warning(message);
}

int Group2(const MissionClassID& classData) { return static_cast<int>(classData.MissionGroup2); }
int Group3(const MissionClassID& classData) { return static_cast<int>(classData.MissionGroup3); }
// Accepts 10 and 32 to 34 inclusive. For 32 to 34 CheckPublicSubGroup adds team or elemental kinds
// to what the main group's rule returns; for 10 it adds nothing.
bool IsSpecificChapter(int group3) { return group3 == 10 || (group3 >= 32 && group3 <= 34); }

// Logs the fault and returns an empty string, so the argument still takes up its place and later
// ones do not slide into the wrong placeholder.
std::string MissingRow(const MissionData& missionData, const char* what, int value) {
    WarnOnce("mission " + std::to_string(missionData.Index) + ": no " + what + " " + std::to_string(value) +
             " for its text");
    return {};
}

// The meaning of v depends on the kind: a number to print, a row key, an enum value or a text
// index. Lookups that fail go through MissingRow.
std::string KindText(const MissionData& missionData, kSORT_ORDER kind, int v) {
    const TableManager* tables = TableManager::Instance();
    const TextManager* texts = TextManager::Instance();
    switch (kind) {
    case kSORT_ORDER::Season:
    case kSORT_ORDER::Chapter:
    case kSORT_ORDER::Turn:
    case kSORT_ORDER::People:
        return std::to_string(v);
    case kSORT_ORDER::Stage: {
        // A description index of 0 counts as a missing stage and is reported instead of being
        // looked up as a text.
        const int desc = tables->GetStageDescByIndex(v);
        if (desc == 0) return MissingRow(missionData, "stage", v);
        return texts->GetBundleText(desc);
    }
    case kSORT_ORDER::Grade:
        return EnumToString(static_cast<kGRADE>(v));
    case kSORT_ORDER::Dungeon:
    case kSORT_ORDER::TeamDungeon: {
        // A Dungeon value is itself a main group, while a TeamDungeon value is a sub group that
        // must first be mapped to its main group; both then share one row lookup.
        const auto mainGroup =
            kind == kSORT_ORDER::Dungeon
                ? static_cast<DungeonMainGroupData::kMAIN_GROUP>(v)
                : TableManager::SubToUpperMainGroup(static_cast<DungeonSubGroupData::kSUB_GROUP>(v));
        const DungeonMainGroupData* row = tables->GetDungeonMainGroupData(mainGroup);
        if (!row) return MissingRow(missionData, "dungeon main group for", v);
        return texts->GetBundleText(row->Index_DESC);
    }
    case kSORT_ORDER::BattleContent: {
        const StageSeqData* row = tables->GetStageSeqDataByBattleType(static_cast<StageSeqData::kTYPE>(v));
        if (!row) return MissingRow(missionData, "stage of battle type", v);
        return row->BattleTypeText();
    }
    case kSORT_ORDER::Esper:
        // The parameter is already a text index here, so no table row stands between it and the
        // text.
        return texts->GetBundleText(v);
    case kSORT_ORDER::Guide: {
        const GuideData* row = tables->GetGuideData(v);
        if (!row) return MissingRow(missionData, "guide", v);
        return texts->GetBundleText(row->NAME_INDEX());
    }
    case kSORT_ORDER::Item: {
        const Item* row = tables->GetItem(v);
        if (!row) return MissingRow(missionData, "item", v);
        return row->GetItemName();
    }
    case kSORT_ORDER::Team:
        // A team type without a text becomes an empty string and, unlike the row lookups, logs no
        // warning here.
        return texts->GetTeamTypeText(static_cast<kTEAM_TYPE>(v)).value_or(std::string());
    case kSORT_ORDER::Elemental:
        return texts->GetBundleElementalText(static_cast<kELEMENTAL>(v));
    case kSORT_ORDER::ChipsetGroup: {
        const ChipsetData* chipset = tables->GetChipsetDataByTypeGroup(static_cast<ChipsetData::kTYPE_GROUP>(v));
        // A miss at either step, type group to chipset or chipset to item, leaves item null and
        // ends in the same warning.
        const Item* item = chipset ? tables->GetItemByChipsetIndex(chipset->Index) : nullptr;
        if (!item) return MissingRow(missionData, "chipset item of type group", v);
        return texts->GetBundleText(item->Index_Name);
    }
    case kSORT_ORDER::GachaGroup: {
        const GachaData* row = tables->GetGachaDataByType(static_cast<GachaData::kTYPE>(v));
        if (!row) return MissingRow(missionData, "gacha of type", v);
        return row->GachaTypeText();
    }
    case kSORT_ORDER::ChallengeBoss: {
        const int desc = tables->GetChallengeBossDataDescBySeason(v);
        if (desc == 0) return MissingRow(missionData, "challenge boss of season", v);
        return texts->GetBundleText(desc);
    }
    // ParseOrderToList fills these two from the mission's own fields and does not pass them on.
    // Listing them in place of a default lets a compiler point out a new kind that has no case.
    case kSORT_ORDER::MissionClearCount:
    case kSORT_ORDER::MissionStep:
        break;
    }
    return {};
}

} // namespace

// Format looks groups up with find, so a group absent from this map is not an error: it
// contributes no kinds of its own, and its third group can still add some.
const std::map<kMISSION_GROUP1, MissionFormatHelper::MainGroupRule> MissionFormatHelper::m_DicOfMainGroup = {
    {kMISSION_GROUP1::User, &MissionFormatHelper::GetUserMainGroupValue},
    {kMISSION_GROUP1::Esper, &MissionFormatHelper::GetEsperMainGroupValue},
    {kMISSION_GROUP1::Guide, &MissionFormatHelper::GetGuideMainGroupValue},
    {kMISSION_GROUP1::Chipset, &MissionFormatHelper::GetChipsetMainGroupValue},
    {kMISSION_GROUP1::Sweep, &MissionFormatHelper::GetSweepMainGroupValue},
    {kMISSION_GROUP1::Battle, &MissionFormatHelper::GetBattleMainGroupValue},
    {kMISSION_GROUP1::Campaign, &MissionFormatHelper::GetCampaignMainGroupValue},
    {kMISSION_GROUP1::DailyDungeon, &MissionFormatHelper::GetDailyDungeonMainGroupValue},
    {kMISSION_GROUP1::Simulation, &MissionFormatHelper::GetSimulationMainGroupValue},
    {kMISSION_GROUP1::Item, &MissionFormatHelper::GetItemMainGroupValue},
    {kMISSION_GROUP1::Gacha, &MissionFormatHelper::GetGachaMainGroupValue},
};

bool MissionFormatHelper::GetMissionFormat(const MissionData& missionData, std::vector<platform::FormatArg>& array) {
    return Format(missionData, array, false);
}

bool MissionFormatHelper::GetTitleFormat(const MissionData& missionData, std::vector<platform::FormatArg>& array) {
    return Format(missionData, array, true);
}

// Returns false only when the description has no placeholder. Faulty data still returns true, with
// whatever arguments could be built.
bool MissionFormatHelper::Format(const MissionData& missionData, std::vector<platform::FormatArg>& array,
                                 bool isTitle) {
    // Cleared before the early return, so a vector reused by the caller never keeps the arguments
    // of an earlier mission.
    array.clear();
    std::set<kSORT_ORDER> kinds{isTitle ? kSORT_ORDER::MissionStep : kSORT_ORDER::MissionClearCount};
    const int count = TextManager::Instance()->GetBundleFormatPlaceholderCount(missionData.Mission_DESC, true);
    if (count == 0) return false;
    // A single placeholder is filled by the clear count or the step alone, so the class row is not
    // even read. The count only picks this path; the number of arguments comes from the kinds
    // gathered.
    if (count != (isTitle ? kMISSION_STEP_COUNT : kMISSION_CLEAR_COUNT)) {
        const MissionClassID* classData = TableManager::Instance()->GetMissionClassData(missionData.MissionClassID);
        if (!classData) {
            // Without a class row the set still holds its starting kind, so the caller gets one
            // argument.
            WarnOnce("mission " + std::to_string(missionData.Index) + ": no class row " +
                     std::to_string(missionData.MissionClassID));
        } else if (isTitle) {
            CheckTitleGroup(*classData, kinds);
        } else {
            // The rule and the third group add to the same set, which drops duplicates and makes
            // the order of insertion irrelevant.
            if (auto rule = m_DicOfMainGroup.find(classData->MissionGroup1); rule != m_DicOfMainGroup.end())
                for (kSORT_ORDER kind : rule->second(*classData)) kinds.insert(kind);
            CheckPublicSubGroup(classData->MissionGroup3, kinds);
        }
    }
    std::vector<SortStringData> slots;
    SortDataList(std::vector<kSORT_ORDER>(kinds.begin(), kinds.end()), slots);
    array = ParseOrderToList(missionData, slots);
    return true;
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetUserMainGroupValue(const MissionClassID&) { return {}; }

std::vector<kSORT_ORDER> MissionFormatHelper::GetEsperMainGroupValue(const MissionClassID& classData) {
    if (Group3(classData) == 23) return {kSORT_ORDER::Esper};
    return {};
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetGuideMainGroupValue(const MissionClassID& classData) {
    if (Group3(classData) == 23) return {kSORT_ORDER::Guide};
    return {};
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetChipsetMainGroupValue(const MissionClassID&) { return {}; }

// Here third group 10 selects a battle type, where the battle and campaign rules read the same
// number as a chapter.
std::vector<kSORT_ORDER> MissionFormatHelper::GetSweepMainGroupValue(const MissionClassID& classData) {
    if (Group3(classData) == 10) return {kSORT_ORDER::BattleContent};
    return {};
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetBattleMainGroupValue(const MissionClassID& classData) {
    const int group3 = Group3(classData);
    // Tested before the second group, so 10 and 32 to 34 give a chapter whatever that group is.
    if (IsSpecificChapter(group3)) return {kSORT_ORDER::Chapter};
    if (Group2(classData) == 8 && (group3 == 21 || group3 == 22 || group3 == 31)) return {kSORT_ORDER::People};
    return {};
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetCampaignMainGroupValue(const MissionClassID& classData) {
    const int group3 = Group3(classData);
    // Second group 1 never takes a People argument; in the others People is the default for third
    // groups not listed below.
    if (Group2(classData) == 1) {
        if (IsSpecificChapter(group3)) return {kSORT_ORDER::Chapter};
        if (group3 == 11) return {kSORT_ORDER::Stage};
        return {};
    }
    switch (group3) {
    case 0: case 1: case 20: case 23: case 30: return {};
    case 10: return {kSORT_ORDER::Chapter};
    case 11: return {kSORT_ORDER::Stage};
    // With 33 the shared step adds Elemental, so the order is chapter, elemental, people, clear
    // count, and the first three read parameters 0, 1 and 2.
    case 32: case 33: case 34: return {kSORT_ORDER::People, kSORT_ORDER::Chapter};
    default: return {kSORT_ORDER::People};
    }
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetDailyDungeonMainGroupValue(const MissionClassID& classData) {
    const int group3 = Group3(classData);
    if (IsSpecificChapter(group3)) return {kSORT_ORDER::Dungeon};
    // The order written here does not matter: TeamDungeon (5) sorts before Team (10), so the
    // dungeon reads parameter 0 and the team parameter 1.
    if (group3 == 11) return {kSORT_ORDER::Team, kSORT_ORDER::TeamDungeon};
    return {};
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetSimulationMainGroupValue(const MissionClassID& classData) {
    // Season has the lowest enum value, so it is the first argument and reads parameter 0 in every
    // simulation mission that reaches this rule.
    std::vector<kSORT_ORDER> kinds{kSORT_ORDER::Season};
    const int group3 = Group3(classData);
    if (Group2(classData) == 1) {
        if (group3 == 21 || group3 == 22) kinds.push_back(kSORT_ORDER::People);
        else if (group3 == 23) kinds.push_back(kSORT_ORDER::Esper);
    } else if (group3 == 10) {
        kinds.push_back(kSORT_ORDER::Turn);
    }
    return kinds;
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetItemMainGroupValue(const MissionClassID& classData) {
    if (Group3(classData) == 10) return {kSORT_ORDER::Item};
    return {};
}

std::vector<kSORT_ORDER> MissionFormatHelper::GetGachaMainGroupValue(const MissionClassID& classData) {
    if (Group3(classData) == 10) return {kSORT_ORDER::GachaGroup};
    return {};
}

// Works on the third group alone, after the main group's rule. For example, 37 adds stage, team
// and elemental, which read parameters 0, 1 and 2 if no other parameter kind is present.
void MissionFormatHelper::CheckPublicSubGroup(kMISSION_GROUP3 group, std::set<kSORT_ORDER>& kinds) {
    switch (static_cast<int>(group)) {
    case 20: kinds.insert(kSORT_ORDER::Grade); break;
    case 21: case 32: kinds.insert(kSORT_ORDER::Team); break;
    case 22: case 33: kinds.insert(kSORT_ORDER::Elemental); break;
    case 30: kinds.insert({kSORT_ORDER::Grade, kSORT_ORDER::Team}); break;
    case 31: case 34: kinds.insert({kSORT_ORDER::Team, kSORT_ORDER::Elemental}); break;
    case 35: kinds.insert({kSORT_ORDER::Stage, kSORT_ORDER::Team}); break;
    case 36: kinds.insert({kSORT_ORDER::Stage, kSORT_ORDER::Elemental}); break;
    case 37: kinds.insert({kSORT_ORDER::Stage, kSORT_ORDER::Team, kSORT_ORDER::Elemental}); break;
    default: break;
    }
}

// Titles take at most one kind besides the step, and only when the main, second and third groups
// all match. An item title gets the item from parameter 0 first and the step last, as 9 sorts
// before 17.
void MissionFormatHelper::CheckTitleGroup(const MissionClassID& classData, std::set<kSORT_ORDER>& kinds) {
    const int group2 = Group2(classData), group3 = Group3(classData);
    switch (classData.MissionGroup1) {
    case kMISSION_GROUP1::Item:
        if (group2 == 2 && group3 == 10) kinds.insert(kSORT_ORDER::Item);
        break;
    case kMISSION_GROUP1::Guide:
        if (group2 == 3 && group3 == 23) kinds.insert(kSORT_ORDER::Guide);
        break;
    case kMISSION_GROUP1::Esper:
        if (group2 == 4 && group3 == 23) kinds.insert(kSORT_ORDER::Esper);
        break;
    default: break;
    }
}

void MissionFormatHelper::SortDataList(std::vector<kSORT_ORDER> kinds, std::vector<SortStringData>& slots) {
    if (kinds.empty()) return;
    // Format passes kinds already in order from its set; sorting here makes the result independent
    // of the order any other caller uses.
    std::stable_sort(kinds.begin(), kinds.end());
    // Advances only for kinds that consume a parameter in turn. Season, Team, People and
    // MissionClearCount get 0, 1, 2 and -1.
    int position = 0;
    for (kSORT_ORDER kind : kinds) {
        switch (kind) {
        case kSORT_ORDER::ChallengeBoss: slots.emplace_back(kind, 0); break;
        case kSORT_ORDER::MissionStep: slots.emplace_back(kind, -2); break;
        case kSORT_ORDER::MissionClearCount: slots.emplace_back(kind, -1); break;
        default: slots.emplace_back(kind, position++); break;
        }
    }
}

std::vector<platform::FormatArg> MissionFormatHelper::ParseOrderToList(const MissionData& missionData,
                                                                       const std::vector<SortStringData>& slots) {
    std::vector<platform::FormatArg> array;
    array.reserve(slots.size());
    for (const SortStringData& slot : slots) {
        // The step and clear count are recognised by kind before the range check, so their
        // negative indexes are never treated as missing parameters.
        if (slot.Order == kSORT_ORDER::MissionStep) {
            array.emplace_back(std::to_string(missionData.MissionStep));
        } else if (slot.Order == kSORT_ORDER::MissionClearCount) {
            array.emplace_back(std::to_string(missionData.MissionClearCount));
        } else if (slot.ParamIndex < 0 || static_cast<size_t>(slot.ParamIndex) >= missionData.MissionParameter.size()) {
            WarnOnce("mission " + std::to_string(missionData.Index) + " has no parameter " +
                     std::to_string(slot.ParamIndex));
            // Keeps one argument per slot, so a short parameter list blanks this placeholder
            // without moving the ones after it.
            array.emplace_back(std::string());
        } else {
            array.emplace_back(KindText(missionData, slot.Order, missionData.MissionParameter[slot.ParamIndex].Value));
        }
    }
    return array;
}

void MissionFormatHelper::ForgetReportedFaults() { Reported().clear(); }
