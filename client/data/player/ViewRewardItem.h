#pragma once
#include <memory>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "platform/RecordMapping.h"

class UserElementData;
class UserCharacterData;

// One reward shown to the player, as an answer's "viewRewardList" lists it.
class ViewRewardItem {
public:
    // Copied, not shared.
    struct SimpleItem {
        int tid = 0;
        int count = 0;
        // The esper's duplicate reward.
        bool isMaxUpReward = false;
        BRACKWEN_FIELDS(tid, count, isMaxUpReward)
        bool operator==(const SimpleItem&) const = default;
    };

    kREWARD_TYPE rewardType = kREWARD_TYPE::Item;
    int tid = 0;
    int count = 0;
    // A new copy of the esper or guide was created.
    bool isCreate = false;
    int resetCount = 0;
    // The character is obtained for the first time.
    bool isFirst = false;
    // Items handed out with the reward (for a repeat character, what the duplicate turns into).
    std::vector<SimpleItem> getItem;
    int step = 0;
    BRACKWEN_FIELDS(rewardType, tid, count, isCreate, resetCount, isFirst, getItem, step)

    // One entry per item id, in first-seen order, counts summed, unmarked.
    std::vector<SimpleItem> OrganizedItemList() const;
    // A record standing for the reward in lists and icons (no unique id).
    std::shared_ptr<UserElementData> ToElementData() const;
    // The esper or guide row; null for other kinds and missing rows.
    const UserCharacterData* ToCharacterData() const;
};

// Reward summaries of a draw and of a spin; they only carry data.
struct UserGachaRewardInfo {
    struct SimpleItem {
        int tid = 0;
        int count = 0;
        BRACKWEN_FIELDS(tid, count)
    };
    bool isCreate = false;
    bool isFirst = false;
    std::vector<std::shared_ptr<SimpleItem>> itemList;
    BRACKWEN_FIELDS(isCreate, isFirst, itemList)

    // Counts summed by item id in first-seen order; missing entries are skipped.
    std::vector<SimpleItem> OrganizedItemList() const;
};

struct UserRouletteRewardInfo {
    struct SimpleItem {
        int tid = 0;
        int count = 0;
        BRACKWEN_FIELDS(tid, count)
    };
    bool isCreate = false;
    bool isFirst = false;
    std::vector<std::shared_ptr<SimpleItem>> itemList;
    BRACKWEN_FIELDS(isCreate, isFirst, itemList)

    std::vector<SimpleItem> OrganizedItemList() const;
};
