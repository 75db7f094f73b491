/*
 * Loads the challenge tables, works out a challenge season's thresholds, grades and rewards, and
 * answers the queries on dungeon and challenge rows. The queries read the stores shared with
 * TableManager and return pointers into them, so results last only until the tables are cleared.
 * Lookups by row key go through Find, while lookups by another column scan the table and stop at
 * the first match or collect all matches. The season rows number their grades from 1, with 0
 * standing for no grade reached.
 */
#include "client/data/tables/DungeonTables.h"

#include "client/foundation/core/Constants.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/core/Log.h"

namespace {
using kMAIN_GROUP = DungeonMainGroupData::kMAIN_GROUP;
using kSUB_GROUP = DungeonSubGroupData::kSUB_GROUP;
using KDUNGEON_GROUP = DungeonGroupData::KDUNGEON_GROUP;

// Returns a pointer into the given list, so the list must outlive the result. Null means the list
// is empty or holds nothing but gold.
const ChallengeBossData::RewardItemData* FirstNotGold(const std::vector<ChallengeBossData::RewardItemData>& rewards) {
    for (const ChallengeBossData::RewardItemData& reward : rewards)
        if (reward.ItemID != Constants::GoldItemCode) return &reward;
    return nullptr;
}

} // namespace

// ---- Rows -------------------------------------------------------------------

std::string DungeonStageGroupData::GetStageNumberText() const {
    return TextManager::Instance()->GetBundleTextFormating(316025, {StageStep});
}

// Grade numbers are one higher than the vector position: with three thresholds, index 3 reads
// HpGroup[2] and index 4 gives 0. Index 0 is the untouched boss at 100 percent. The lower bound is
// tested before the cast, as a negative index would turn into a huge size_t.
int ChallengeBossData::GetHpGroup(int index) const {
    if (index == 0) return 100;
    if (index < 1 || static_cast<size_t>(index) > HpGroup.size()) return 0;
    return HpGroup[static_cast<size_t>(index - 1)].Group;
}

// Uses the same numbering from 1 as GetHpGroup, but has no entry for 0: that and anything above 4
// give null, which callers must check before dereferencing.
const std::vector<ChallengeBossData::RewardItemData>* ChallengeBossData::GetReward(int index) const {
    switch (index) {
    case 1: return &RewardItemGroup1;
    case 2: return &RewardItemGroup2;
    case 3: return &RewardItemGroup3;
    case 4: return &RewardItemGroup4;
    default: return nullptr;
    }
}

// The pointers refer to this row's own members and are not null. Positions count from 0 here, so
// element 0 is what GetReward(1) returns.
std::vector<const std::vector<ChallengeBossData::RewardItemData>*> ChallengeBossData::GetRewards() const {
    return {&RewardItemGroup1, &RewardItemGroup2, &RewardItemGroup3, &RewardItemGroup4};
}

// Looks at the first group alone, whereas RewardItemQty adds up several groups. The two describe
// one item and its count only when the groups pay out the same item.
int ChallengeBossData::RewardItemID() const {
    const RewardItemData* reward = FirstNotGold(RewardItemGroup1);
    return reward ? reward->ItemID : 0;
}

// Adds the first non-gold reward of each grade whose threshold is at or above the HP left. With
// thresholds 75, 50, 25 and 0 and 40 percent left, grades 1 and 2 count, so quantities of 10 and
// 20 give 30; at exactly 50 percent grade 2 still counts.
int ChallengeBossData::RewardItemQty(double leftHpPercent) const {
    int total = 0;
    // A season with fewer than four thresholds counts the grades it has.
    for (size_t i = 0; i < 4 && i < HpGroup.size(); ++i) {
        // Skips instead of stopping, so the result does not depend on the thresholds being sorted.
        if (HpGroup[i].Group < leftHpPercent) continue;
        // GetReward can be dereferenced unchecked because the loop keeps i below 4, so the number
        // passed is 1 to 4. A group with only gold adds nothing.
        if (const RewardItemData* reward = FirstNotGold(*GetReward(static_cast<int>(i) + 1))) total += reward->Qty;
    }
    return total;
}

// Index 0 gives the fixed word "None", not a text from the bundle, and an index outside the grade
// list gives an empty string.
std::string ChallengeBossData::GetGradeString(int index) const {
    if (index == 0) return "None";
    if (index < 1 || static_cast<size_t>(index) > GradeGroup.size()) return {};
    return TextManager::Instance()->GetBundleText(GradeGroup[static_cast<size_t>(index - 1)].Group);
}

// ---- Loading ----------------------------------------------------------------

void TableManager::ReleaseChallengeDatas() {
    // Any season or damage row pointer still held by a caller is invalid after this.
    m_Stores->m_DictOfChallengeBossData.clear();
    m_Stores->m_DictOfChallengeDamageData.clear();
}

void TableManager::LoadChallengeDatas() {
    LoadDataToDict(m_PathOfChallengeBoss, m_Stores->m_DictOfChallengeBossData, [](const ChallengeBossData& row) { return row.Index; });
    LoadDataToDict(m_PathOfChallengeDamage, m_Stores->m_DictOfChallengeDamageData,
                   [](const ChallengeDamageData& row) { return row.Index; });
}

// ---- Daily dungeon ----------------------------------------------------------

std::vector<const DungeonMainGroupData*> DungeonQueries::GetDungeonMainGroupDatas(KDUNGEON_GROUP dungeonGroup) const {
    std::vector<const DungeonMainGroupData*> list;
    for (const auto& [index, row] : Stores()->m_DungeonMainGroupDatas)
        if (row.DungeonGroup == dungeonGroup) list.push_back(&row);
    return list;
}

const DungeonMainGroupData* DungeonQueries::GetDungeonMainGroupData(kMAIN_GROUP mainGroup) const {
    for (const auto& [index, row] : Stores()->m_DungeonMainGroupDatas)
        if (row.MainGroup == mainGroup) return &row;
    return nullptr;
}

std::vector<const DungeonSubGroupData*> DungeonQueries::GetDungeonSubGroupDatas(kMAIN_GROUP mainGroup) const {
    std::vector<const DungeonSubGroupData*> list;
    for (const auto& [index, row] : Stores()->m_DungeonSubGroupDatas)
        if (row.MainGroup == mainGroup) list.push_back(&row);
    return list;
}

const DungeonSubGroupData* DungeonQueries::GetDungeonSubGroupData(kSUB_GROUP subGroup) const {
    for (const auto& [index, row] : Stores()->m_DungeonSubGroupDatas)
        if (row.SubGroup == subGroup) return &row;
    return nullptr;
}

std::vector<const DungeonStageGroupData*> DungeonQueries::GetDungeonStageGroupDatas(kSUB_GROUP subGroup) const {
    std::vector<const DungeonStageGroupData*> list;
    for (const auto& [index, row] : Stores()->m_DungeonStageGroupDatas)
        if (row.SubGroup == subGroup) list.push_back(&row);
    return list;
}

// Matches on the StageID column, not on the key the row is stored under, hence the scan.
const DungeonStageGroupData* DungeonQueries::GetDungeonStageGroupData(int stageID) const {
    for (const auto& [index, row] : Stores()->m_DungeonStageGroupDatas)
        if (row.StageID == stageID) return &row;
    return nullptr;
}

KDUNGEON_GROUP DungeonQueries::MainToUpperDungeonGroup(kMAIN_GROUP mainGroup) {
    switch (mainGroup) {
    case kMAIN_GROUP::Gold: return KDUNGEON_GROUP::Gold;
    case kMAIN_GROUP::EsperExp:
    case kMAIN_GROUP::EsperPromotion:
    case kMAIN_GROUP::EsperSkill: return KDUNGEON_GROUP::Esper;
    case kMAIN_GROUP::GuideExp:
    case kMAIN_GROUP::GuidePromotion: return KDUNGEON_GROUP::Guide;
    default: return KDUNGEON_GROUP::None;
    }
}

// Sub-group numbers come in blocks, one per main group. For example 14 lies in 11 to 16 and gives
// EsperPromotion, which MainToUpperDungeonGroup then turns into Esper. Numbers between the blocks,
// such as 17, give None, so a new sub-group needs its range added here.
kMAIN_GROUP DungeonQueries::SubToUpperMainGroup(kSUB_GROUP subGroup) {
    const int value = static_cast<int>(subGroup);
    if (value == 1) return kMAIN_GROUP::Gold;
    if (value == 2) return kMAIN_GROUP::EsperExp;
    if (value == 3) return kMAIN_GROUP::GuideExp;
    if (value >= 11 && value <= 16) return kMAIN_GROUP::EsperPromotion;
    if (value >= 21 && value <= 26) return kMAIN_GROUP::EsperSkill;
    if (value >= 31 && value <= 36) return kMAIN_GROUP::GuidePromotion;
    return kMAIN_GROUP::None;
}

// ---- Challenge --------------------------------------------------------------

const ChallengeBossData* DungeonQueries::GetChallengeBossDataBySeqIndex(int index) const {
    for (const auto& [id, row] : Stores()->m_DictOfChallengeBossData)
        if (row.StageSeqID == index) return &row;
    return nullptr;
}

const ChallengeBossData* DungeonQueries::GetCurrentChallengeBossData() const {
    // Read once before the loop, so that all seasons are compared with the same moment.
    const int64_t now = ServerClock::GetKST();
    for (const auto& [id, row] : Stores()->m_DictOfChallengeBossData) {
        // The dates are kept as text and parsed again on every call, for each row up to the match.
        // If seasons overlap, the first one in table order wins.
        const std::optional<int64_t> start = Utility::ReadEpochDate(row.ChallengeStartDay, "yyyyMMddHHmm");
        const std::optional<int64_t> end = Utility::ReadEpochDate(row.ChallengeEndDay, "yyyyMMddHHmm");
        // A season whose dates do not read is never current.
        if (start && end && UtilManager::IsValidTime(*start, now, *end)) return &row;
    }
    return nullptr;
}

int DungeonQueries::GetChallengeBossDataDescBySeason(int season) const {
    for (const auto& [id, row] : Stores()->m_DictOfChallengeBossData)
        if (row.Season == season) return row.BossDesc;
    return 0;
}

// A null season is refused first, with its own toast, because the lines below read from it.
bool DungeonQueries::IsAvailableChallengeDungeon(const ChallengeBossData* data, bool withToastPopup) const {
    if (!data) {
        if (withToastPopup) UIToastCanvas::Instance()->ShowToast(324062, false);
        return false;
    }
    const StageSeqData* stage = Tables().GetStageSeqData(data->StageSeqID);
    if (!stage)
        engine::Log::Error("challenge " + std::to_string(data->Index) + ": no stage row " + std::to_string(data->StageSeqID));
    // A missing stage row has been logged above and is then handled like a locked stage: same
    // toast, same false.
    if (stage && Tables().IsUnlockConditionAchieved(stage->ContentUnlock)) return true;
    if (withToastPopup) UIToastCanvas::Instance()->ShowToast(51014, false);
    return false;
}

const DungeonGroupData* DungeonQueries::GetDungeonGroupData(int index) const {
    return Find(Stores()->m_DungeonGroupDatas, index);
}
std::vector<const DungeonGroupData*> DungeonQueries::GetDungeonGroupDatas() const {
    return Values(Stores()->m_DungeonGroupDatas);
}
// The sequence index is compared with StageID, so here the two are the same number.
const DungeonStageGroupData* DungeonQueries::GetStageDungeonGroupDataBySequenceIndex(int index) const {
    return GetDungeonStageGroupData(index);
}
// Climbs two levels by chaining both mappings; an unknown sub-group becomes None in the first and
// stays None in the second.
DungeonGroupData::KDUNGEON_GROUP DungeonQueries::SubToUpperDungeonGroup(DungeonSubGroupData::kSUB_GROUP subGroup) {
    return MainToUpperDungeonGroup(SubToUpperMainGroup(subGroup));
}
const ChallengeBossData* DungeonQueries::GetChallengeBossData(int index) const {
    return Find(Stores()->m_DictOfChallengeBossData, index);
}
std::vector<const ChallengeBossData*> DungeonQueries::GetChallengeBossDatas() const {
    return Values(Stores()->m_DictOfChallengeBossData);
}
const ChallengeDamageData* DungeonQueries::GetChallengeDamageData(int index) const {
    return Find(Stores()->m_DictOfChallengeDamageData, index);
}
std::vector<const ChallengeDamageData*> DungeonQueries::GetChallengeDamageDatas() const {
    return Values(Stores()->m_DictOfChallengeDamageData);
}
