/*
 * Fills the shared stores with the seasonal group, reward and puzzle rows, each keyed by its
 * Index, and looks rows up there by that key. The pointers handed out lead into those stores, so
 * none may be kept across a release.
 */
#include "client/data/tables/SeasonalTables.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

// Empties the same four stores that LoadSeasonalDatas fills; a table added to one method needs its
// line in the other, or its rows outlive the release.
void TableManager::ReleaseSeasonalDatas() {
    m_Stores->m_DictOfSeasonalGroup.clear();
    m_Stores->m_DictOfMinigamePuzzle.clear();
    m_Stores->m_DictOfMinigamePuzzleList.clear();
    m_Stores->m_DictOfMinigameReward.clear();
}

void TableManager::LoadSeasonalDatas() {
    LoadDataToDict(m_PathOfSeasonalGroup, m_Stores->m_DictOfSeasonalGroup, [](const SeasonalGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigameReward, m_Stores->m_DictOfMinigameReward, [](const MinigameRewardData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigamePuzzle, m_Stores->m_DictOfMinigamePuzzle, [](const MinigamePuzzleData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigamePuzzleList, m_Stores->m_DictOfMinigamePuzzleList,
                   [](const MinigamePuzzleListData& row) { return row.Index; });
}

const SeasonalGroupData* SeasonalQueries::GetSeasonalGroupData(int index) const {
    return Find(Stores()->m_DictOfSeasonalGroup, index);
}
// The key is the row's own Index, not its SeasonalGroupID or PuzzleGroup.
const MinigamePuzzleData* SeasonalQueries::GetMinigamePuzzleData(int index) const {
    return Find(Stores()->m_DictOfMinigamePuzzle, index);
}
const MinigamePuzzleListData* SeasonalQueries::GetMinigamePuzzleListData(int index) const {
    return Find(Stores()->m_DictOfMinigamePuzzleList, index);
}
