/*
 * Copies a unit's fields and stats into a flat snapshot and answers stat queries from it. A plan
 * built on first use maps each stat code to the stored entry it reads, so SetUnitBaseData fetches
 * each distinct entry once and spreads it over the codes. GetFinalStat uses the same order of
 * kAllStats, so both must index the array alike.
 */
#include "client/battle/UnitBaseData.h"

#include <algorithm>

#include "client/battle/UnitBase.h"

static_assert(UnitBaseData::kSTAT_COUNT == kAllStats.size(), "a snapshot holds every stat code");

namespace {

// The distinct entries the stat codes read (UnitBase::StoredStatKey), and which of them each code reads.
struct SnapshotPlan {
    // If codes A and B both read entry A, keys holds A once and both slots are 0.
    std::array<kSTAT, UnitBaseData::kSTAT_COUNT> keys{};
    size_t keyCount = 0;
    std::array<size_t, UnitBaseData::kSTAT_COUNT> slot{};
};

const SnapshotPlan& Plan() {
    static const SnapshotPlan plan = [] {
        SnapshotPlan made;
        for (size_t i = 0; i < kAllStats.size(); ++i) {
            const kSTAT key = UnitBase::StoredStatKey(kAllStats[i]);
            const auto end = made.keys.begin() + static_cast<std::ptrdiff_t>(made.keyCount);
            const auto found = std::find(made.keys.begin(), end, key);
            // On a miss, found already points at the place the new key is written to, so the slot
            // index below is right in both cases.
            if (found == end) made.keys[made.keyCount++] = key;
            made.slot[i] = static_cast<size_t>(found - made.keys.begin());
        }
        return made;
    }();
    return plan;
}

} // namespace

UnitBaseData& UnitBaseData::SetUnitBaseData(const UnitBase& unit) {
    m_Cuid = unit.m_Cuid;
    m_Suid = unit.m_Suid;
    isPlayer = unit.isPlayer;
    isActionTurn = unit.isActionTurn;
    // Always starts as false, since the turn being built has not been played yet.
    isActionTurnEnd = false;
    IsAlive = unit.IsAlive();
    name = unit.m_CharacterName;
    m_ActorDataInfo = unit.actorDataInfo;
    m_ActorResourceType = unit.m_ActorResourceType;
    spwActorID = unit.m_spwActorID;
    resourceID = unit.m_resourceID;
    _MaxHp = unit._MaxHp;
    _CurrentHp = unit._CurrentHp;
    _MaxBp = unit._MaxBp;
    _CurrentBp = unit._CurrentBp;
    auto spdEntry = unit.statValues.find(kSTAT::SPD);
    spd = spdEntry == unit.statValues.end() ? 0 : spdEntry->second;
    m_Lv = unit.m_Lv;
    // Many codes read the same stored entry (their base group's): each entry is read once.
    const SnapshotPlan& plan = Plan();
    std::array<float, kSTAT_COUNT> read{};
    for (size_t k = 0; k < plan.keyCount; ++k) read[k] = static_cast<float>(unit.GetStoredStat(plan.keys[k]));
    for (size_t i = 0; i < kAllStats.size(); ++i) statValues[i] = kAllStats[i] == kSTAT::None ? 0.0f : read[plan.slot[i]];
    return *this;
}

// Searches linearly through the code list; the position found is the index into statValues.
double UnitBaseData::GetFinalStat(kSTAT stat) const {
    const auto it = std::find(kAllStats.begin(), kAllStats.end(), stat);
    return it == kAllStats.end() ? 0 : statValues[static_cast<size_t>(it - kAllStats.begin())];
}

std::string UnitBaseData::EnemyUnitName_HARD_CODING(int actorId) {
    switch (actorId) {
    case 3000: return "Pewter";
    case 3001: return "Ghoul";
    case 3002: return "Chimera";
    case 3004: return "Vespa";
    case 3005: return "Mantodea";
    default: return "";
    }
}
