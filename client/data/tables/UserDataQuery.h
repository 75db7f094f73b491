#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/CharacterTables.h"

// The questions the tables ask about the player's records (holdings, clears,
// purchase counters, mission progress, attendance), answered from the store's
// current UserData. Everything reads as absent (0, false, null, empty) while
// there is no player data; a table query never creates the store.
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
    static bool HasStageClear(int stageIndex);
    // The account's time-zone offset as the server sent it; empty without player data.
    static std::string GetAccountGmt();
    // Purchase counters, mission progress and attendance records; null or 0 without a record.
    static std::shared_ptr<UserPurchaseInfo> GetPurchaseData(int shopIndex);
    // The counter the purchase limits read.
    static int GetPurchaseCount(int shopIndex);
    static std::shared_ptr<UserAchievementData> GetAchievementData(int listGroup);
    static int GetAchievementValue(int listGroup);
    static std::shared_ptr<UserAttendanceInfo> GetAttendanceData(int groupId);
    // Guides: the ids the player has obtained; espers: the owned espers' ids.
    static std::vector<int> GetCharacterTableIdAll(UserCharacterData::kCLASS type);
};
