#pragma once
#include <vector>

#include "platform/RecordMapping.h"

// The reward of an AI-chat affinity level: position i of the three lists is
// one reward; the chat screens show the first.
struct ChatRewardData {
    std::vector<int> RewardType;
    std::vector<int> ItemID;
    std::vector<int> Qty;
    int Reward_DESC = 0;
    BRACKWEN_FIELDS(RewardType, ItemID, Qty, Reward_DESC)
};
