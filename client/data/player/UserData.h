#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/player/UserPassData.h"
#include "client/data/player/UserProgressData.h"

// Records keyed by id; a merge replaces records with new objects, so a holder
// of an old one keeps a valid, stale copy.
template <typename K, typename T>
using UserMap = tsl::ordered_map<K, std::shared_ptr<T>>;
template <typename T>
using UserList = std::vector<std::shared_ptr<T>>;

// The player's state as the server last sent it. A member no answer has
// filled yet is null, except the exploring espers and the pass.
struct UserData {
    std::shared_ptr<UserInfoData> userInfo;
    std::shared_ptr<UserStateData> userState;
    std::shared_ptr<UserFormationData> formationInfoList;
    std::shared_ptr<UserMap<int, UserGachaInfo>> gachaInfo;
    std::shared_ptr<UserMap<int, UserList<UserGachaRecord>>> gachaRecord;
    std::shared_ptr<UserMap<int, UserItemData>> itemList;
    // One copy per esper, by esper table id.
    std::shared_ptr<UserMap<int, UserEsperData>> esperList;
    // By unique id; several copies of one guide can be owned.
    std::shared_ptr<UserMap<std::string, UserGuideData>> guideList;
    std::shared_ptr<UserMap<std::string, UserChipsetData>> chipsetList;
    std::shared_ptr<UserMap<int, UserStageDataNew::stageInfo>> stageInfoList;
    std::shared_ptr<UserMap<int, UserStageDataNew::todayStageClear>> todayStageClearList;
    // By mission list group.
    std::shared_ptr<UserMap<int, UserAchievementData>> achievementList;
    std::shared_ptr<UserMap<std::string, UserMailData>> mailList;
    // By shop product id.
    std::shared_ptr<UserMap<int, UserPurchaseInfo>> purchaseList;
    // By attendance group.
    std::shared_ptr<UserMap<int, UserAttendanceInfo>> attendanceList;
    // By slot number.
    std::shared_ptr<UserMap<int, UserExplorationData>> explorationList;
    // Esper table ids out on an exploration.
    std::set<int> ExploringEspers;
    std::shared_ptr<UserChallengeInfo> challengeInfo;
    std::shared_ptr<UserPassData> pass = std::make_shared<UserPassData>();
    std::shared_ptr<UserMap<int, UserRouletteInfo>> rouletteInfo;
    std::shared_ptr<UserMap<int, UserList<UserRouletteRecord>>> rouletteRecord;
    // Cleared tutorial groups, by group number.
    std::shared_ptr<UserMap<int, UserTutorialData>> tutorialList;
    std::shared_ptr<UserMap<int, UserChatGroupInfo>> aichatGroupInfo;
    std::shared_ptr<UserMap<int, UserList<UserChatListInfo>>> aichatMessages;
    int64_t lastAttendanceDate = 0;
};
