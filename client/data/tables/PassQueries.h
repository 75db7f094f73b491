#pragma once
#include <vector>

#include "client/data/tables/TableQuery.h"

struct PassData;
struct PassGroupData;
struct RouletteData;
struct RouletteGroupData;

// The queries of the season pass and roulette tables.
class PassQueries : public TableQuery<PassQueries> {
public:
    const PassGroupData* GetPassGroupData(int passGroup) const;
    std::vector<const PassGroupData*> GetAllPassGroups() const;
    // The unlocked passes whose event is open now, in table order.
    std::vector<const PassGroupData*> GetOpenPassGroups() const;
    // Sorted by Level; null for an absent group.
    const std::vector<PassData>* GetPassDatas(int passGroup) const;
    // The pass level of an experience total and the progress into it.
    void GetPassLevelProgress(int passGroup, int totalExp, int& currentLevel, float& progressToNext) const;
    void GetPassLevelProgress(int passGroup, int totalExp, int& level, float& progressToNext, int& expInLevel,
                              int& needExpInLevel) const;
    const RouletteGroupData* GetRouletteGroupData(int rouletteGroup) const;
    std::vector<const RouletteGroupData*> GetAllRouletteGroups() const;
    // Sorted by Index; null for an absent group.
    const std::vector<RouletteData>* GetRoulettePool(int rouletteGroup) const;
    static bool IsLimitedRoulette(const RouletteGroupData& group);
    static bool IsPityLimitedRoulette(const RouletteGroupData& group);
};
