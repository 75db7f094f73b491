/*
 * Turns account experience into a fraction and a percentage text: 50 of 200 needed gives 0.25,
 * shown as 25%.
 */
#include "client/data/player/UserInfoData.h"

#include "client/data/tables/ShopTables.h"
#include "platform/Format.h"

float UserInfoData::LevelUpProgress() const {
    const int need = TableManager::Instance()->GetAccountNeedExp(level);
    if (need == 0) return 0;
    return static_cast<float>(exp) / static_cast<float>(need);
}

std::string UserInfoData::LevelUpPercentage() const { return platform::Format("{0:#0%}", {LevelUpProgress()}); }
