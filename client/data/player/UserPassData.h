#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Event.h"
#include "platform/RecordMapping.h"

// The season-pass state of the account, per pass group.
class UserPassData {
public:
    struct UserPassInfo {
        int groupId = 0;
        int totalExp = 0;
        int expWeekly = 0;
        // Computed from the pass table: levels completed, progress in the level.
        int level = 0;
        float progress01 = 0;
        int expInLevel = 0;
        int needInLevel = 0;
        int64_t updateDate = 0;
        BRACKWEN_FIELDS(groupId, totalExp, expWeekly, level, progress01, expInLevel, needInLevel, updateDate)
    };

    // Claimed rewards of one group.
    struct ClaimState {
        // Levels whose free reward was taken, each once.
        std::vector<int> freeClaimedLevels;
        // Per level, the positions in its paid reward list that were taken.
        tsl::ordered_map<int, std::vector<int>> paidClaimedByLevel;
    };

    std::shared_ptr<tsl::ordered_map<int, std::shared_ptr<UserPassInfo>>> passList =
        std::make_shared<tsl::ordered_map<int, std::shared_ptr<UserPassInfo>>>();
    tsl::ordered_map<int, std::shared_ptr<ClaimState>> claimMap;
    // Groups whose premium track is owned, each once.
    std::vector<int> premiumOwnedGroups;
    // A subscription point only; the store raises its own event.
    engine::Event<int, std::shared_ptr<UserPassInfo>> OnPassChanged;
};
