#pragma once
#include <cstdint>
#include <memory>

#include "client/data/player/UserProgressData.h"

// The few questions the tables ask about the player's records, answered from
// the store's current UserData. Everything reads as absent (0, false, null)
// while there is no player data.
class UserDataQuery {
public:
    static bool HasUserData();
    // The held count of an item; 0 when not held.
    static int GetUserItemQty(int itemId);
    // The stage's progress record; null when there is none.
    static std::shared_ptr<const UserStageDataNew::stageInfo> TryGetStageClearData(int stageIndex);
    // Today's clear record of the stage; null when there is none.
    static std::shared_ptr<const UserStageDataNew::todayStageClear> TryGetStageClearDataToDay(int stageIndex);
    // The last stamina refill (epoch milliseconds); 0 without a state record.
    static int64_t GetStaminaChargeTime();
    static int GetAccountLevel();
    static bool HasEsper(int esperIndex);
    // Whether any owned guide is of that guide row.
    static bool HasGuide(int guideIndex);
};
