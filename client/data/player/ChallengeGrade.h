#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/DungeonTables.h"

// How far a season's best damage went: the boss's remaining share and the
// grade it reaches, and where each threshold sits on a gauge.
struct ChallengeGrade {
    // The damaged share of the current boss's hit points. A record of another
    // season counts as no damage; no record, no boss: none either.
    static double DamagedFraction(const UserChallengeInfo* record, const ChallengeBossData* boss);
    // R: 100 less the damaged share in percent; negative past a total kill.
    static double RemainPercent(double damagedFraction) { return 100.0 - 100.0 * damagedFraction; }
    // g: one more than the position of the last threshold at or above R; 0 when none is.
    static int Grade(const ChallengeBossData& boss, double remainPercent);
    // The horizontal place of point i (0 for the full bar) on a gauge this wide.
    static float PointX(const ChallengeBossData& boss, int index, float gaugeWidth);
    // The season's end as a universal instant (the table holds Korean wall time); nullopt when it does not read.
    static std::optional<int64_t> EndInstant(const ChallengeBossData& boss);
    // Text 324011 with whole days, hours and minutes left; never below zero.
    static std::string RemainText(int64_t leftMilliseconds);
};
