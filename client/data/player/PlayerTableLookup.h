#pragma once
#include <functional>
#include <optional>
#include <vector>

// Rows the store reads from the reward, season-pass and roulette tables, in
// the shape the store needs. The table store answers these once it loads those
// tables; until a lookup is answered, it finds no row, as before the tables
// are loaded, and the store takes its documented path for a missing row.
class PlayerTableLookup {
public:
    // A reward row's item and quantity.
    struct RewardItem {
        int ItemID = 0;
        int Qty = 0;
    };
    // One level row of a pass group, in table order.
    struct PassLevel {
        int Level = 0;
        int NeedExp = 0;
        // Entries of the level's paid reward list.
        int PaidRewardCount = 0;
    };
    // One prize row of a roulette pool, in table order.
    struct RoulettePrize {
        int Index = 0;
        std::vector<RewardItem> RandomReward;
    };

    using RewardItemLookup = std::function<std::optional<RewardItem>(int rewardIndex)>;
    using PassLevelsLookup = std::function<std::optional<std::vector<PassLevel>>(int passGroup)>;
    using RoulettePoolLookup = std::function<std::optional<std::vector<RoulettePrize>>(int rouletteGroup)>;

    static void SetRewardItemLookup(RewardItemLookup lookup) { s_RewardItem = std::move(lookup); }
    static void SetPassLevelsLookup(PassLevelsLookup lookup) { s_PassLevels = std::move(lookup); }
    static void SetRoulettePoolLookup(RoulettePoolLookup lookup) { s_RoulettePool = std::move(lookup); }

    static std::optional<RewardItem> GetRewardItem(int rewardIndex) {
        return s_RewardItem ? s_RewardItem(rewardIndex) : std::nullopt;
    }
    static std::optional<std::vector<PassLevel>> GetPassLevels(int passGroup) {
        return s_PassLevels ? s_PassLevels(passGroup) : std::nullopt;
    }
    static std::optional<std::vector<RoulettePrize>> GetRoulettePool(int rouletteGroup) {
        return s_RoulettePool ? s_RoulettePool(rouletteGroup) : std::nullopt;
    }

private:
    static inline RewardItemLookup s_RewardItem;
    static inline PassLevelsLookup s_PassLevels;
    static inline RoulettePoolLookup s_RoulettePool;
};
