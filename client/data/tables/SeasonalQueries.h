#pragma once
#include "client/data/tables/TableQuery.h"

struct MinigamePuzzleData;
struct MinigamePuzzleListData;
struct SeasonalGroupData;

// The queries of the seasonal groups and the minigame puzzles.
class SeasonalQueries : public TableQuery<SeasonalQueries> {
public:
    const SeasonalGroupData* GetSeasonalGroupData(int index) const;
    const MinigamePuzzleData* GetMinigamePuzzleData(int index) const;
    const MinigamePuzzleListData* GetMinigamePuzzleListData(int index) const;
};
