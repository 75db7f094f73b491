#pragma once
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableTypes.h"
#include "platform/RecordMapping.h"

// An exploration destination.
struct ExploreData {
    struct Condition {
        int value = 0;
        BRACKWEN_FIELDS(value)

        kELEMENTAL Elemental() const { return static_cast<kELEMENTAL>(value); }
        kTEAM_TYPE Team() const { return static_cast<kTEAM_TYPE>(value); }
    };
    struct RewardData {
        int ItemID = 0;
        kREWARD_TYPE RewardType{};
        int Qty = 0;
        BRACKWEN_FIELDS(ItemID, RewardType, Qty)
    };

    int Index = 0;
    int Index_DESC = 0;
    // The favoured elements and affiliations.
    std::vector<Condition> ElementalCondition;
    std::vector<Condition> TeamCondition;
    // Before the time and formation bonuses.
    std::vector<RewardData> BasicReward;
    int ContentUnlock = 0;
    std::string SlotResource;
    BRACKWEN_FIELDS(Index, Index_DESC, ElementalCondition, TeamCondition, BasicReward, ContentUnlock, SlotResource)

    // Open when its content-unlock row is achieved, or when there is no such row.
    bool IsUnlock() const;
    bool CheckElementalCondition(const ActorData& esperData) const;
    bool CheckTeamCondition(const ActorData& esperData) const;
};
