#pragma once
#include <string>
#include <vector>

#include "client/data/tables/TableManager.h"
#include "platform/RecordMapping.h"

// A season pass: art, the product of its paid track and its mission list.
struct PassGroupData {
    int Index = 0;
    std::string Index_DESC;
    int PassGroup = 0;
    int PassGroup_DESC = 0;
    int ProductID = 0;
    int MissionContentsType = 0;
    int EXPItemID = 0;
    int WeeklyEXPLimit = 0;
    // Non-zero hides the pass.
    int IsLock = 0;
    std::string BGResource;
    std::string Resource;
    std::string EXPIconResource;
    BRACKWEN_FIELDS(Index, Index_DESC, PassGroup, PassGroup_DESC, ProductID, MissionContentsType, EXPItemID,
                    WeeklyEXPLimit, IsLock, BGResource, Resource, EXPIconResource)
};

// One level of a pass.
struct PassData {
    enum class kREWARD_TYPE { Actor = 1, Guide = 2, Item = 3, Chipset = 4 };
    struct RewardItemData {
        kREWARD_TYPE RewardType{};
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty)
    };

    int Index = 0;
    std::string Index_DESC;
    int PassGroup = 0;
    int Level = 0;
    // Non-zero marks a milestone level.
    int IsPoint = 0;
    std::vector<RewardItemData> FreeReward;
    std::vector<RewardItemData> PaidReward;
    // Cumulative experience that completes the level.
    int TotalExp = 0;
    int NeedExp = 0;
    BRACKWEN_FIELDS(Index, Index_DESC, PassGroup, Level, IsPoint, FreeReward, PaidReward, TotalExp, NeedExp)

    // When any row lacks a total (below 1), every total becomes the running
    // sum of NeedExp (negative needs count as 0) in ascending Level.
    static void FillTotalExpIfMissing(std::vector<PassData>& rows);
    // The level shown for `totalExp` (completed levels + 1, the last level
    // shown full) and the progress into it. Works on a copy: `rows` is not changed.
    static void GetLevelProgress(const std::vector<PassData>& rows, int totalExp, int& level, float& progressToNext,
                                 int& expInLevel, int& needExpInLevel);
};

// A roulette: its ticket, ticket exchange, spin-count rewards and art.
struct RouletteGroupData {
    struct RouletteExchangeData {
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(ItemID, Qty)
    };
    struct RouletteCountRewardData {
        int Pity = 0;
        int RewardType = 0;
        int ItemID = 0;
        int Qty = 0;
        BRACKWEN_FIELDS(Pity, RewardType, ItemID, Qty)
    };

    int Index = 0;
    int Index_DESC = 0;
    int RouletteGroup = 0;
    // 2: a limited roulette.
    int RouletteType = 0;
    int RouletteCurrencyItemID = 0;
    std::vector<RouletteExchangeData> RouletteCurrencyExchange;
    bool IsRepeatReward = false;
    std::vector<RouletteCountRewardData> CountReward;
    std::string BGResource;
    std::string Resource;
    BRACKWEN_FIELDS(Index, Index_DESC, RouletteGroup, RouletteType, RouletteCurrencyItemID, RouletteCurrencyExchange,
                    IsRepeatReward, CountReward, BGResource, Resource)
};

// One prize of a roulette.
struct RouletteData {
    struct RouletteRandomReward {
        int RewardType = 0;
        int ItemID = 0;
        int Qty = 0;
        // 0 or less: no limit.
        int LimitedQty = 0;
        BRACKWEN_FIELDS(RewardType, ItemID, Qty, LimitedQty)
    };

    int Index = 0;
    int RouletteGroup = 0;
    int Prob = 0;
    std::vector<RouletteRandomReward> RandomReward;
    BRACKWEN_FIELDS(Index, RouletteGroup, Prob, RandomReward)
};
