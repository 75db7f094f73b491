/*
 * Computes an esper's or guide's stats at a level, and the bonuses that promotion, limit break and
 * chipsets add. ATK, DEF, HP and BP go through LevelByState, while speed and guide stats have
 * formulas of their own. Bonuses must match both stat and value type, so flat amounts and rates
 * are asked for separately. Chipset sums for an esper start from the player's data in DataManager
 * and then read the tables. The one state kept between calls is the set of missing-row messages
 * already logged.
 */
#include "client/data/tables/LevelFormulaHelper.h"

#include <algorithm>
#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/TableManager.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {

TableManager& Tables() { return *TableManager::Instance(); }

// The set lives as long as the program, and insert reports true just for a new text, so a formula
// run again and again logs the same gap once.
void ReportMissing(const std::string& what) {
    static std::set<std::string> reported;
    if (reported.insert(what).second) engine::Log::Error("[LevelFormulaHelper] missing configuration " + what);
}

// The row of that key, reported once when it is missing.
const ConfigData* KeyRow(const std::string& configKey) {
    // A null row is still returned; callers read it through Value or test it, so a missing key
    // becomes 0.
    const ConfigData* row = Tables().GetConfigKeyData(configKey);
    if (!row) ReportMissing("key " + configKey);
    return row;
}

// Value `position` (from 0) as the table holds it, a float; 0 when the row lacks it.
double Value(const ConfigData* row, size_t position) {
    return row && position < row->ConfigValue.size() ? static_cast<double>(row->ConfigValue[position].Value) : 0.0;
}
float FloatValue(const ConfigData* row, size_t position) {
    return row && position < row->ConfigValue.size() ? row->ConfigValue[position].Value : 0.0f;
}

// A table value of 500 counts as 500 for Add and as 0.05 for other value types.
double Scale(kVALUE_TYPE valueType) { return valueType == kVALUE_TYPE::Add ? 1.0 : 0.0001; }

// Bonus slots 1 to 3 of steps 1 to `steps` of a level-limit or max-up row.
template <typename Row>
double StepBonus(const Row* row, int steps, kSTAT statType, kVALUE_TYPE valueType) {
    if (!row) return 0;
    double sum = 0;
    // Steps accumulate: Add values of 10, 20 and 30 on steps 1 to 3 give 60 at step 3, so a row
    // must hold increases, not running totals. Zero or fewer steps give 0.
    for (int step = 1; step <= steps; ++step)
        for (int slot = 1; slot <= 3; ++slot)
            if (row->GetStatType(step, slot) == statType && row->GetValueType(step, slot) == valueType)
                sum += row->GetStatValue(step, slot) * Scale(valueType);
    return sum;
}

// The caller fills {0} with the guide type. An empty result makes GuideLevelStat skip the lookup,
// so nothing is logged for that stat.
std::string GuideGradeKey(kSTAT stat) {
    switch (stat) {
    case kSTAT::ATK: return "GuideType_ATK_{0}";
    case kSTAT::DEF: return "GuideType_DEF_{0}";
    case kSTAT::HP: return "GuideType_HP_{0}";
    case kSTAT::SPD: return "GuideType_SPD_{0}";
    case kSTAT::BP: return "GuideType_MNT_{0}";
    case kSTAT::CRI: return "GuideType_CRI_{0}";
    case kSTAT::CRI_DMG: return "GuideType_CRI_DMG_{0}";
    case kSTAT::EFT_HIT: return "GuideType_EFT_HIT_{0}";
    case kSTAT::EFT_RES: return "GuideType_EFT_RES_{0}";
    case kSTAT::HIT: return "GuideType_HIT_{0}";
    case kSTAT::AVD: return "GuideType_AVD_{0}";
    default: return {};
    }
}

std::shared_ptr<UserEsperData> OwnedEsper(int index) {
    return DataManager::HasInstance() ? DataManager::Instance()->GetEsperData(index) : nullptr;
}

// Null for an empty or unknown id and while no user data is loaded; the chipset sums then skip
// that id.
std::shared_ptr<UserChipsetData> OwnedChipset(const std::string& uniqueId) {
    if (uniqueId.empty() || !DataManager::HasInstance()) return nullptr;
    const auto& user = DataManager::Instance()->UserData();
    if (!user || !user->chipsetList) return nullptr;
    auto it = user->chipsetList->find(uniqueId);
    return it == user->chipsetList->end() ? nullptr : it->second;
}

} // namespace

// Values 0, 1 and 2 of a growth row are its threshold, its kind of condition and its amount per
// level. Take lv 30, divisor 100 and two rows of kind 2: threshold 20 with amount 100, and
// threshold 60 with amount 50. The first covers 20 levels and adds 20, the second covers 10 and
// adds 5. A base of 200 and a factor of 1.2 then give (25 + 200) x 1.2 = 270.
double LevelFormulaHelper::LevelByState(const ActorData& actorData, int lv, int baseState,
                                        const std::string& configStatPreLevel, const std::string& configStateConstant,
                                        const std::string& configGrowType) {
    std::vector<const ConfigData*> rows = Tables().GetConfigDataList(configStatPreLevel);
    if (rows.empty()) ReportMissing("rows " + configStatPreLevel);
    // prev steps from one threshold to the next, so the rows must ascend; rows with equal
    // thresholds keep their table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ConfigData* a, const ConfigData* b) { return FloatValue(a, 0) < FloatValue(b, 0); });
    // A missing divisor drops the growth but keeps the base. A missing growth-type row gives a
    // factor of 0, which takes the base away too.
    const double divisor = Value(KeyRow(configStateConstant), 0);
    const double factor = Value(KeyRow(platform::Format(configGrowType, {actorData.GrowType})), 2);

    int prev = 0;
    double sum = 0;
    for (const ConfigData* row : rows) {
        const int thr = static_cast<int>(FloatValue(row, 0));
        const int kind = static_cast<int>(FloatValue(row, 1));
        // Kinds 1 and 2 test where the last counted row ended, held at lv; kinds 3 and 4 test lv
        // itself. A row of another kind is skipped and leaves prev unchanged.
        const int m = std::min(prev, lv);
        bool counts = false;
        switch (kind) {
        case 1: counts = m >= thr; break;
        case 2: counts = m <= thr; break;
        case 3: counts = thr < lv; break;
        case 4: counts = thr > lv; break;
        default: break;
        }
        if (!counts) continue;
        // The levels above prev or the threshold itself, whichever is fewer:
        // a later segment can count levels an earlier one already counted.
        const int n = std::min(lv - prev, thr);
        // prev takes the threshold itself, not prev + n. At lv 100, counting thresholds 20, 60 and
        // 100 give n of 20, 60 and 40, which is 120 levels in total.
        prev = thr;
        // n is zero or negative once prev has reached lv, and the row then adds nothing. The
        // product is taken in float before the division in double; changing that could move a
        // result across a whole number that LevelStat truncates.
        if (n >= 1 && divisor != 0) sum += static_cast<double>(FloatValue(row, 2) * static_cast<float>(n)) / divisor;
    }
    return (sum + baseState) * factor;
}

double LevelFormulaHelper::LevelAtkState(const ActorData& actorData, int lv) {
    return LevelByState(actorData, lv, actorData.StatValueGroup.AtkValue, "ATK_PER_LEVEL", "ATK_Value_1", "GrowType{0}_ATK");
}

double LevelFormulaHelper::LevelDefState(const ActorData& actorData, int lv) {
    return LevelByState(actorData, lv, actorData.StatValueGroup.DefValue, "DEF_PER_LEVEL", "DEF_Value_1", "GrowType{0}_DEF");
}

double LevelFormulaHelper::LevelHpState(const ActorData& actorData, int lv) {
    return LevelByState(actorData, lv, actorData.StatValueGroup.HpValue, "HP_PER_LEVEL", "Hp_Value_1", "GrowType{0}_HP");
}

double LevelFormulaHelper::LevelBpState(const ActorData& actorData, int lv) {
    return LevelByState(actorData, lv, actorData.StatValueGroup.MntValue, "MNT_PER_LEVEL", "MNT_Value_1", "GrowType{0}_MNT");
}

// One rate applies to all levels, and the growth factor leaves the base unscaled, unlike in
// LevelByState. With rows for 20 and 60, level 30 uses the row for 60; a rate of 0.5 and a factor
// of 1 add 15 to the base.
double LevelFormulaHelper::LevelSpdState(const ActorData& actorData, int lv) {
    const ConfigData* step = nullptr;
    // The first match in table order wins, so the rows need ascending levels. Without a match the
    // rate reads as 0 and the base speed remains.
    for (const ConfigData* row : Tables().GetConfigDataList("SPD_PER_LEVEL"))
        if (Value(row, 0) >= lv) {
            step = row;
            break;
        }
    if (!step) ReportMissing("SPD_PER_LEVEL row for level " + std::to_string(lv));
    const double factor = Value(KeyRow(platform::Format("GrowType{0}_SPD", {actorData.GrowType})), 2);
    return Value(step, 2) * lv * factor + actorData.StatValueGroup.SpdValue;
}

double LevelFormulaHelper::LevelCriState(const ActorData& actorData, int) { return actorData.StatValueGroup.CriValue; }
double LevelFormulaHelper::LevelCriDmgState(const ActorData& actorData, int) { return actorData.StatValueGroup.CriDmgValue; }
double LevelFormulaHelper::LevelEftHitState(const ActorData& actorData, int) { return actorData.StatValueGroup.EftHitValue; }
double LevelFormulaHelper::LevelEftResState(const ActorData& actorData, int) { return actorData.StatValueGroup.EftResValue; }
double LevelFormulaHelper::LevelHitState(const ActorData& actorData, int) { return actorData.StatValueGroup.HitValue; }
double LevelFormulaHelper::LevelAvdState(const ActorData& actorData, int) { return actorData.StatValueGroup.AvdValue; }

int LevelFormulaHelper::LevelStat(const ActorData& actorData, int level, kSTAT stat) {
    switch (stat) {
    case kSTAT::ATK: return static_cast<int>(LevelAtkState(actorData, level));
    case kSTAT::DEF: return static_cast<int>(LevelDefState(actorData, level));
    case kSTAT::HP: return static_cast<int>(LevelHpState(actorData, level));
    case kSTAT::SPD: return static_cast<int>(LevelSpdState(actorData, level));
    case kSTAT::BP: return static_cast<int>(LevelBpState(actorData, level));
    case kSTAT::CRI: return static_cast<int>(LevelCriState(actorData, level));
    case kSTAT::CRI_DMG: return static_cast<int>(LevelCriDmgState(actorData, level));
    case kSTAT::EFT_HIT: return static_cast<int>(LevelEftHitState(actorData, level));
    case kSTAT::EFT_RES: return static_cast<int>(LevelEftResState(actorData, level));
    case kSTAT::HIT: return static_cast<int>(LevelHitState(actorData, level));
    case kSTAT::AVD: return static_cast<int>(LevelAvdState(actorData, level));
    default: return 0;
    }
}

// Position alone tells the stats apart in the result, so inserting one in the middle would shift
// those after it.
std::vector<int> LevelFormulaHelper::LevelState(const ActorData& actorData, int level) {
    std::vector<int> list;
    for (kSTAT stat : {kSTAT::ATK, kSTAT::DEF, kSTAT::HP, kSTAT::SPD, kSTAT::BP, kSTAT::CRI, kSTAT::CRI_DMG,
                       kSTAT::EFT_HIT, kSTAT::EFT_RES, kSTAT::HIT, kSTAT::AVD})
        list.push_back(LevelStat(actorData, level, stat));
    return list;
}

double LevelFormulaHelper::ActorPromotionStat(const ActorData& actorData, int promotion, kSTAT statType,
                                              kVALUE_TYPE valueType) {
    return StepBonus(Tables().GetActorLevelLimit(actorData.ActorLevelLimitID), promotion, statType, valueType);
}

double LevelFormulaHelper::ActorLimitBreakStat(const ActorData& actorData, int limitBreak, kSTAT statType,
                                               kVALUE_TYPE valueType) {
    return StepBonus(Tables().GetActorMaxup(actorData.MaxUpStat), limitBreak, statType, valueType);
}

// Interpolates between the rows around lv, scales by g and adds the guide's own stat unscaled.
// With 100 at level 10, 200 at level 20 and g 1.2, level 15 gives 1.2 x (100 + 100 / 10 x 5) = 180
// plus the own stat.
double LevelFormulaHelper::GuideLevelStat(const GuideData& guideData, int lv, kSTAT statType) {
    const double own = guideData.GetStat(statType);

    double g = 1;
    if (guideData.Grade == kGRADE::SR || guideData.Grade == kGRADE::SSR) {
        const std::string key = GuideGradeKey(statType);
        const ConfigData* row =
            key.empty() ? nullptr : KeyRow(platform::Format(key, {static_cast<int>(guideData.GuideType) - 100}));
        // Both grades share one row: SR reads its third number, SSR its text. Without a row g is 0
        // and just the own stat is left.
        g = guideData.Grade == kGRADE::SR ? Value(row, 2) : (row ? platform::ParseDouble(row->StringValue) : 0.0);
    }

    const GuideLevelGroup* low = nullptr;
    const GuideLevelGroup* high = nullptr;
    const std::vector<const GuideLevelGroup*> rows = Tables().GetGuideLevelGroup();
    // low ends as the last row at or below lv and high as the first above it, which brackets lv
    // when the rows ascend by level.
    for (const GuideLevelGroup* row : rows) {
        if (row->Level <= lv) low = row;
        else if (!high) high = row;
    }
    // Past the last level both ends are the same row, so the stat stops growing there.
    if (!high && !rows.empty()) high = rows.back();

    // Below the first row the line starts at level 0 with value 0.
    const int l0 = low ? low->Level : 0;
    const int l1 = high ? high->Level : 0;
    const double c = low ? low->StatValueGroup.GetStatValue(statType) : 0;
    const double h = high ? high->StatValueGroup.GetStatValue(statType) : 0;
    // The max avoids dividing by zero when both ends are the same row or there are no rows.
    return g * (c + (h - c) / std::max(1, l1 - l0) * (lv - l0)) + own;
}

double LevelFormulaHelper::GuideLevelStat(const UserGuideData* userGuide, kSTAT statType) {
    if (!userGuide) return 0;
    const GuideData* row = Tables().GetGuideData(userGuide->tid);
    return row ? GuideLevelStat(*row, userGuide->level, statType) : 0;
}

double LevelFormulaHelper::GuidePromotionStat(const GuideData& guideData, int promotion, kSTAT statType,
                                              kVALUE_TYPE valueType) {
    return StepBonus(Tables().GetGuideLevelLimit(guideData.GuideLevelLimit), promotion, statType, valueType);
}

// Zero also when the guide's tid has no table row.
double LevelFormulaHelper::GuidePromotionStat(const UserGuideData* userGuide, kSTAT statType, kVALUE_TYPE valueType) {
    if (!userGuide) return 0;
    const GuideData* row = Tables().GetGuideData(userGuide->tid);
    return row ? GuidePromotionStat(*row, userGuide->promotion, statType, valueType) : 0;
}

// Chipsets that are not owned or have no table row are skipped, and the others still count.
double LevelFormulaHelper::ChipsetLevelStat(const ActorData& actorData, kSTAT statType, kVALUE_TYPE valueType) {
    const auto esper = OwnedEsper(actorData.Index);
    if (!esper) return 0;
    double sum = 0;
    for (const std::string& uniqueId : esper->equipChipsetList) {
        const auto chipset = OwnedChipset(uniqueId);
        if (!chipset) continue;
        if (const ChipsetData* row = Tables().GetChipsetData(chipset->tid))
            sum += ChipsetLevelStat(*row, chipset->level, statType, valueType);
    }
    return sum;
}

// A level row holds a single main stat, so the result is its whole value or 0: a MainValue of 1200
// that is not Add gives 0.12.
double LevelFormulaHelper::ChipsetLevelStat(const ChipsetData& chipsetData, int lv, kSTAT statType,
                                            kVALUE_TYPE valueType) {
    const ChipsetLevelData* row = Tables().GetChipsetLevelData(chipsetData.ChipsetTypeGroup, lv);
    if (!row || row->MainStatType != statType || row->MainValueType != valueType) return 0;
    return row->MainValue * Scale(valueType);
}

// Asks for slots 1 to 6 by number, where the main-stat sum walks equipChipsetList.
double LevelFormulaHelper::ChipsetOptionStat(const ActorData& actorData, kSTAT statType, kVALUE_TYPE valueType) {
    const auto esper = OwnedEsper(actorData.Index);
    if (!esper) return 0;
    double sum = 0;
    for (int slot = 1; slot <= 6; ++slot)
        if (const auto chipset = OwnedChipset(esper->GetEquipChipsetUniqueId(slot)))
            sum += ChipsetOptionStat(*chipset, statType, valueType);
    return sum;
}

// The option row decides the stat and value type; the amount comes from the owned chipset itself.
double LevelFormulaHelper::ChipsetOptionStat(const UserChipsetData& userChipset, kSTAT statType, kVALUE_TYPE valueType) {
    double sum = 0;
    for (int option = 1; option <= 3; ++option) {
        const int optionTid = userChipset.GetOptionTid(option);
        if (optionTid == 0) continue;
        const ChipsetOptionGroupData* row = Tables().GetChipsetOptionGroupData(optionTid);
        if (row && row->SubStatType == statType && row->SubValueType == valueType)
            sum += userChipset.GetOptionValue(option) * Scale(valueType);
    }
    return sum;
}
