#pragma once
#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// The price of the n-th purchase of a day of stamina or a charged ticket.
class StaminaChargeData {
public:
    using kGROUP = StaminaChargeDataKeys::kGROUP;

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
