#pragma once
#include "platform/RecordMapping.h"

// The price of the n-th purchase of a day of stamina or a charged ticket.
class StaminaChargeData {
public:
    enum class kGROUP { None = 0, Stamina = 1, DungeonTicket = 2, AIChattingTicket = 3 };

    int Index = 0;
    kGROUP Group = kGROUP::None;
    // Which purchase of the day the row prices, 1 for the first.
    int Count = 0;
    int PayItemID = 0;
    int Qty = 0;
    int ReturnItemID = 0;
    int AmountValue = 0;
    BRACKWEN_FIELDS(Index, Group, Count, PayItemID, Qty, ReturnItemID, AmountValue)
};
