/*
 * Answers questions about player records from their raw counters, dates and texts, and caches none
 * of the results. Time checks compare stored dates with ServerClock::GetUniversalTime, so those
 * dates must be in its unit. Where a value depends on a table, the record's id leads to the row,
 * and a missing row gives a fallback value. The methods leave the records unchanged.
 */
#include "client/data/player/UserProgressData.h"

#include <algorithm>
#include <limits>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"

// Keeps the order and length of the string; anything but '1' counts as not achieved. "101" gives
// true, false, true, and an empty string gives no flags.
std::vector<bool> UserStageDataNew::stageInfo::GetStar() const {
    std::vector<bool> stars;
    stars.reserve(star.size());
    for (char c : star) stars.push_back(c == '1');
    return stars;
}

// Without the test for 0, an idle slot would look like an exploration that ended long ago.
bool UserExplorationData::IsRewardable() const { return endDate != 0 && ServerClock::GetUniversalTime() >= endDate; }

double UserChallengeInfo::GetDamagedHpPercent() const {
    if (maxDamage == 0) return 0;
    const TableManager& tables = *TableManager::Instance();
    const ChallengeBossData* boss = tables.GetChallengeBossData(tid);
    if (!boss) return 0;
    const auto& waves = tables.GetBattleWaveDatas(boss->StageSeqID);
    if (waves.empty()) return 0;
    const BattleWaveData& wave = waves.begin()->second;
    // Position holds a spawner id, so this skips empty places and takes the first occupied one.
    auto position = std::find_if(wave.SpawnerID.begin(), wave.SpawnerID.end(),
                                 [](const BattleWaveData::PositionBySpawnerID& p) { return p.Position != 0; });
    if (position == wave.SpawnerID.end()) return 0;
    const SpawnerMonData* spawner = tables.GetSpawnerMonData(position->Position);
    const ActorData* actor = spawner ? tables.GetActorData(spawner->ActorID) : nullptr;
    if (!actor) return 0;
    const double hp = StateHelper::StateSingleDouble(*actor, wave.SpwawnerLV, 0, 0, kSTAT::HP, false, false);
    if (hp <= 0) return 0;
    // 2500 damage against 10000 hit points gives 0.25. The result has no upper cap: 15000 gives
    // 1.5.
    return maxDamage / hp;
}

// The start belongs to the window and the end does not: at now == endDate this is false and
// RestEpoch is 0.
bool UserPurchaseInfo::IsValidDate() const {
    const int64_t now = ServerClock::GetUniversalTime();
    return updateDate <= now && now < endDate;
}

int64_t UserPurchaseInfo::RestEpoch() const { return std::max<int64_t>(0, endDate - ServerClock::GetUniversalTime()); }

std::string UserPurchaseInfo::RestTimeText() const {
    int day = 0, hour = 0, min = 0, sec = 0;
    Utility::SplitEpochDate(RestEpoch(), day, hour, min, sec);
    TextManager* text = TextManager::Instance();
    // Hours are dropped only from 11 days on; 10 days and 5 hours still shows both.
    if (day > 10) return text->GetBundleTextFormating(333023, {day});
    if (day >= 1) return text->GetBundleTextFormating(333024, {day, hour});
    if (hour >= 1) return text->GetBundleTextFormating(333025, {hour, min});
    return text->GetBundleTextFormating(333026, {min, sec});
}

// Takes off the draws already used up by pity rewards: 95 draws with a pity of 80 and one reward
// received leave 15.
int UserGachaInfo::DrawCount() const {
    const GachaData* row = TableManager::Instance()->GetGachaData(tid);
    if (!row) return drawCount;
    int pity = 0, pityMax = 0;
    row->GetPityData(pity, pityMax);
    // In 64 bits: the counters come from the server and the pity from a table.
    const int64_t count = static_cast<int64_t>(drawCount) - static_cast<int64_t>(pity) * pityCount;
    return static_cast<int>(std::clamp<int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const UserGachaInfo& UserGachaInfo::Default() {
    static const UserGachaInfo kDefault{};
    return kDefault;
}

const UserRouletteInfo& UserRouletteInfo::Default() {
    static const UserRouletteInfo kDefault{};
    return kDefault;
}

namespace {

// The result points into the given vector, so it is valid only while that vector lives unchanged.
// Two passes are needed so that an English entry standing earlier does not win over the current
// language.
template <typename Entry>
const Entry* PickLanguage(const std::vector<Entry>& entries) {
    const std::string current = LocalizationSettings::GetCurrentLanguage();
    for (const Entry& entry : entries)
        if (entry.LANGUAGE == current) return &entry;
    for (const Entry& entry : entries)
        if (entry.LANGUAGE == "English") return &entry;
    return nullptr;
}

} // namespace

const UserMailData::Localizing* UserMailData::MessageData::ClientLocalized() const { return PickLanguage(msgInfoList); }

const NotificationData::MessageData* NotificationData::ClientLocalized() const { return PickLanguage(message); }
