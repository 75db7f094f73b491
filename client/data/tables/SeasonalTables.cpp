#include "client/data/tables/SeasonalTables.h"

#include "client/data/tables/TableManager.h"

void TableManager::ReleaseSeasonalDatas() {
    m_DictOfSeasonalGroup.clear();
    m_DictOfMinigamePuzzle.clear();
    m_DictOfMinigamePuzzleList.clear();
    m_DictOfMinigameReward.clear();
}

void TableManager::LoadSeasonalDatas() {
    LoadDataToDict(m_PathOfSeasonalGroup, m_DictOfSeasonalGroup, [](const SeasonalGroupData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigameReward, m_DictOfMinigameReward, [](const MinigameRewardData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigamePuzzle, m_DictOfMinigamePuzzle, [](const MinigamePuzzleData& row) { return row.Index; });
    LoadDataToDict(m_PathOfMinigamePuzzleList, m_DictOfMinigamePuzzleList,
                   [](const MinigamePuzzleListData& row) { return row.Index; });
}
