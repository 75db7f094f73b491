#pragma once
#include <string>

#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// A seasonal event group; the event table's seasonal row names it.
struct SeasonalGroupData {
    int Index = 0;
    int MinigameType = 0;
    BRACKWEN_FIELDS(Index, MinigameType)
};

// A piece of a season's puzzle.
struct MinigamePuzzleData {
    struct PuzzleTypeData {
        int Frame = 0;
        int PriceArea = 0;
        BRACKWEN_FIELDS(Frame, PriceArea)
    };

    int Index = 0;
    int SeasonalGroupID = 0;
    int PuzzleGroup = 0;
    PuzzleTypeData PuzzleType;
    int PuzzleOrder = 0;
    int Prob = 0;
    BRACKWEN_FIELDS(Index, SeasonalGroupID, PuzzleGroup, PuzzleType, PuzzleOrder, Prob)
};

// A season's puzzle with the resource of its pieces.
struct MinigamePuzzleListData {
    struct PuzzleTypeData {
        int Frame = 0;
        int PriceArea = 0;
        BRACKWEN_FIELDS(Frame, PriceArea)
    };

    int Index = 0;
    int SeasonalGroupID = 0;
    int PuzzleGroup = 0;
    PuzzleTypeData PuzzleType;
    std::string PieceResource;
    BRACKWEN_FIELDS(Index, SeasonalGroupID, PuzzleGroup, PuzzleType, PieceResource)
};
