/*
 * Loads the season pass and roulette tables, turns experience totals into pass levels, and tells
 * which passes are open. Loading groups the rows, sorts each group and completes missing
 * experience totals, so later readers can rely on the order. It also registers lookups with
 * PlayerTableLookup, which give the player data code plain copies of levels and prizes. The
 * queries read the same stores and return pointers into them, valid until the table is released or
 * loaded again.
 */
#include "client/data/tables/PassTables.h"

#include <algorithm>
#include <numeric>

#include "client/data/player/PlayerTableLookup.h"
#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "client/foundation/core/ServerClock.h"

namespace {
// Positions of the rows in ascending Level, ties in list order.
template <typename Row>
std::vector<size_t> LevelOrder(const std::vector<Row>& rows) {
    // Sorting positions instead of rows lets FillTotals write into the caller's list without
    // moving anything. Levels 3, 1, 2 give positions 1, 2, 0.
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rows[a].Level < rows[b].Level; });
    return order;
}

// Builds running totals in ascending Level. One row with a TotalExp below 1 is enough to recompute
// the whole list, written totals included, so the two sources are not mixed. NeedExp of 100, 150,
// 200 and 250 becomes 100, 250, 450 and 700; a negative NeedExp adds 0, so the sum does not fall.
template <typename Row>
void FillTotals(std::vector<Row>& rows) {
    if (rows.empty()) return;
    if (std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.TotalExp >= 1; })) return;
    int sum = 0;
    for (size_t position : LevelOrder(rows)) {
        sum += std::max(0, rows[position].NeedExp);
        rows[position].TotalExp = sum;
    }
}

// A small copy that GetLevelProgress can sort and complete while the caller's rows stay const. The
// member names must match those of PassData, because the templates above use them on both types,
// and the member order must fit the braces that fill it.
struct LevelRow {
    int Level = 0;
    int TotalExp = 0;
    int NeedExp = 0;
};
} // namespace

void PassData::FillTotalExpIfMissing(std::vector<PassData>& rows) { FillTotals(rows); }

void PassData::GetLevelProgress(const std::vector<PassData>& rows, int totalExp, int& level, float& progressToNext,
                                int& expInLevel, int& needExpInLevel) {
    // Set before the early return, so an empty list gives level 1 without progress instead of
    // leaving the outputs untouched.
    level = 1;
    progressToNext = 0;
    expInLevel = 0;
    needExpInLevel = 0;
    if (rows.empty()) return;

    std::vector<LevelRow> sorted;
    sorted.reserve(rows.size());
    for (size_t position : LevelOrder(rows)) sorted.push_back({rows[position].Level, rows[position].TotalExp, rows[position].NeedExp});
    FillTotals(sorted);

    // Counts the rows whose total is reached; an exact hit counts. With totals 100, 250, 450 and
    // 700, an experience of 300 completes two rows: level 3, with 50 of the 200 between 250 and
    // 450, a progress of 0.25.
    size_t completed = 0;
    while (completed < sorted.size() && sorted[completed].TotalExp <= totalExp) ++completed;
    level = std::min(static_cast<int>(completed) + 1, sorted.back().Level);
    const int previous = completed == 0 ? 0 : sorted[completed - 1].TotalExp;
    const int current = completed == sorted.size() ? sorted.back().TotalExp : sorted[completed].TotalExp;
    // Past the final total, previous and current are equal. The minimum of 1 keeps the division
    // below from dividing by 0.
    needExpInLevel = std::max(1, current - previous);
    expInLevel = std::clamp(totalExp - previous, 0, needExpInLevel);
    progressToNext = std::clamp(static_cast<float>(expInLevel) / static_cast<float>(needExpInLevel), 0.0f, 1.0f);

    // The last level is shown as full as soon as it is reached: in the example above, 450 gives
    // level 4 with progress 1. The value comes from the end of the list as passed in, so the
    // highest level has to stand last, as the sort in LoadPassDatas leaves it.
    const int lastLevel = rows.back().Level;
    if (level >= lastLevel) {
        level = lastLevel;
        expInLevel = needExpInLevel;
        progressToNext = 1;
    }
}

// ---- The store's pass and roulette tables -----------------------------------

void TableManager::ReleasePassDatas() {
    m_Stores->m_DictOfPassGroup.clear();
    m_Stores->m_DictOfPassList.clear();
}

void TableManager::LoadPassDatas() {
    m_Stores->m_DictOfPassList.clear();
    for (PassData& row : GetBundleJson<PassData>(m_PathOfPassList)) m_Stores->m_DictOfPassList[row.PassGroup].push_back(std::move(row));
    // Totals are completed here, once, before anyone reads the rows.
    for (auto it = m_Stores->m_DictOfPassList.begin(); it != m_Stores->m_DictOfPassList.end(); ++it) {
        // value() gives access to the list for writing, which the sort and the totals both need.
        auto& levels = it.value();
        std::stable_sort(levels.begin(), levels.end(), [](const PassData& a, const PassData& b) { return a.Level < b.Level; });
        PassData::FillTotalExpIfMissing(levels);
    }
    LoadDataToDict(m_PathOfPassGroup, m_Stores->m_DictOfPassGroup, [](const PassGroupData& row) { return row.PassGroup; });

    // The lookup goes through Instance() on each call and holds no rows itself, so after a reload
    // it answers from the new ones. An absent pass gives nullopt. Rows arrive in ascending Level,
    // since the lists were sorted above.
    PlayerTableLookup::SetPassLevelsLookup([](int passGroup) -> std::optional<std::vector<PlayerTableLookup::PassLevel>> {
        const std::vector<PassData>* rows = TableManager::Instance()->GetPassDatas(passGroup);
        if (!rows) return std::nullopt;
        std::vector<PlayerTableLookup::PassLevel> levels;
        levels.reserve(rows->size());
        for (const PassData& row : *rows)
            levels.push_back({row.Level, row.NeedExp, static_cast<int>(row.PaidReward.size())});
        return levels;
    });
}

void TableManager::ReleaseRouletteDatas() {
    m_Stores->m_DictOfRouletteGroup.clear();
    m_Stores->m_DictOfRouletteList.clear();
}

void TableManager::LoadRouletteDatas() {
    m_Stores->m_DictOfRouletteList.clear();
    for (RouletteData& row : GetBundleJson<RouletteData>(m_PathOfRouletteList))
        m_Stores->m_DictOfRouletteList[row.RouletteGroup].push_back(std::move(row));
    for (auto it = m_Stores->m_DictOfRouletteList.begin(); it != m_Stores->m_DictOfRouletteList.end(); ++it) {
        auto& prizes = it.value();
        // GetRoulettePool promises this order, and the prizes copied for the player data below
        // inherit it.
        std::stable_sort(prizes.begin(), prizes.end(), [](const RouletteData& a, const RouletteData& b) { return a.Index < b.Index; });
    }
    LoadDataToDict(m_PathOfRouletteGroup, m_Stores->m_DictOfRouletteGroup, [](const RouletteGroupData& row) { return row.RouletteGroup; });

    PlayerTableLookup::SetRoulettePoolLookup(
        [](int rouletteGroup) -> std::optional<std::vector<PlayerTableLookup::RoulettePrize>> {
            // Like the pass lookup, this reads the store when called and returns copies, so its
            // result stays usable after the table is released.
            const std::vector<RouletteData>* rows = TableManager::Instance()->GetRoulettePool(rouletteGroup);
            if (!rows) return std::nullopt;
            std::vector<PlayerTableLookup::RoulettePrize> prizes;
            prizes.reserve(rows->size());
            for (const RouletteData& row : *rows) {
                PlayerTableLookup::RoulettePrize prize;
                prize.Index = row.Index;
                for (const RouletteData::RouletteRandomReward& reward : row.RandomReward)
                    prize.RandomReward.push_back({reward.ItemID, reward.Qty});
                prizes.push_back(std::move(prize));
            }
            return prizes;
        });
}

std::vector<const PassGroupData*> PassQueries::GetOpenPassGroups() const {
    // Read once, so all passes are judged at the same moment.
    const int64_t now = ServerClock::GetKST();
    std::vector<const PassGroupData*> open;
    for (const auto& [group, row] : Stores()->m_DictOfPassGroup)
        if (row.IsLock == 0 && Tables().IsContentOpen(EventData::kEVENT_TYPE::Pass, row.PassGroup, now)) open.push_back(&row);
    return open;
}

void PassQueries::GetPassLevelProgress(int passGroup, int totalExp, int& level, float& progressToNext, int& expInLevel,
                                        int& needExpInLevel) const {
    // Stands in for an absent pass, which then reads as level 1 without progress. Being static, it
    // lets both branches below be passed by reference, with no copy of the rows.
    static const std::vector<PassData> kNONE;
    const std::vector<PassData>* rows = GetPassDatas(passGroup);
    PassData::GetLevelProgress(rows ? *rows : kNONE, totalExp, level, progressToNext, expInLevel, needExpInLevel);
}

const PassGroupData* PassQueries::GetPassGroupData(int passGroup) const {
    return Find(Stores()->m_DictOfPassGroup, passGroup);
}
std::vector<const PassGroupData*> PassQueries::GetAllPassGroups() const { return Values(Stores()->m_DictOfPassGroup); }
const std::vector<PassData>* PassQueries::GetPassDatas(int passGroup) const {
    return Find(Stores()->m_DictOfPassList, passGroup);
}
const RouletteGroupData* PassQueries::GetRouletteGroupData(int rouletteGroup) const {
    return Find(Stores()->m_DictOfRouletteGroup, rouletteGroup);
}
std::vector<const RouletteGroupData*> PassQueries::GetAllRouletteGroups() const {
    return Values(Stores()->m_DictOfRouletteGroup);
}
const std::vector<RouletteData>* PassQueries::GetRoulettePool(int rouletteGroup) const {
    return Find(Stores()->m_DictOfRouletteList, rouletteGroup);
}
bool PassQueries::IsLimitedRoulette(const RouletteGroupData& group) { return group.RouletteType == 2; }
// Looks at the reward rule alone, so a group can be limited by this test, by IsLimitedRoulette, by
// both or by neither.
bool PassQueries::IsPityLimitedRoulette(const RouletteGroupData& group) { return !group.IsRepeatReward; }

// Runs the full calculation and drops the two experience numbers, so both overloads agree on level
// and progress.
void PassQueries::GetPassLevelProgress(int passGroup, int totalExp, int& currentLevel, float& progressToNext) const {
    int expInLevel = 0;
    int needExpInLevel = 0;
    GetPassLevelProgress(passGroup, totalExp, currentLevel, progressToNext, expInLevel, needExpInLevel);
}
