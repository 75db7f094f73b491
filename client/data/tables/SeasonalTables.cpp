#include "client/data/tables/SeasonalTables.h"

#include "client/data/tables/TableManager.h"

void TableManager::ReleaseSeasonalDatas() {
    m_DictOfSeasonalGroup.clear();
    m_DictOfMinigamePuzzle.clear();
    m_DictOfMinigamePuzzleList.clear();
}

void TableManager::LoadSeasonalDatas() {
    LoadDataToDict(m_PathOfSeasonalGroup, m_DictOfSeasonalGroup, [](const SeasonalGroupData& row) { return row.Index; });
    // The minigame reward table loads here once its records are in.
    LoadDataToDict(m_PathOfMinigamePuzzle, m_DictOfMinigamePuzzle, [](const MinigamePuzzleData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigamePuzzleList, m_DictOfMinigamePuzzleList,
                   [](const MinigamePuzzleListData& row) { return row.Index; });
}
