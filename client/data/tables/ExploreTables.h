#pragma once
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "client/data/player/PlayerTypes.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableManager.h"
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

// Destinations in table order. Without the locked ones, a row's lock is
// read when a walk reaches it, so a walk after an unlock sees the newly
// opened destination. Valid until the next load.
class ExploreQueries::ExploreSequence {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const ExploreData*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = const ExploreData*;

        Iterator() = default;
        Iterator(Dict<ExploreData>::const_iterator it, Dict<ExploreData>::const_iterator end, bool includeLock)
            : m_It(it), m_End(end), m_IncludeLock(includeLock) {
            SkipLocked();
        }
        const ExploreData* operator*() const { return &m_It->second; }
        Iterator& operator++() {
            ++m_It;
            SkipLocked();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_It == other.m_It; }

    private:
        void SkipLocked();
        Dict<ExploreData>::const_iterator m_It{};
        Dict<ExploreData>::const_iterator m_End{};
        bool m_IncludeLock = true;
    };

    ExploreSequence(const Dict<ExploreData>& dict, bool includeLock) : m_Dict(&dict), m_IncludeLock(includeLock) {}
    Iterator begin() const { return Iterator(m_Dict->begin(), m_Dict->end(), m_IncludeLock); }
    Iterator end() const { return Iterator(m_Dict->end(), m_Dict->end(), m_IncludeLock); }

private:
    const Dict<ExploreData>* m_Dict;
    bool m_IncludeLock;
};
