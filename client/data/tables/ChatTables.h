#pragma once
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// A member of a chat group: the characters who share one chat room.
struct ChatGroupData {
    int Index = 0;
    int Group = 0;
    int UnlockCondition = 0;
    int UnlockValue = 0;
    int CharIndex = 0;
    BRACKWEN_FIELDS(Index, Group, UnlockCondition, UnlockValue, CharIndex)
};
