/*
 * Loads and clears the exploration table in the shared stores, and answers lookups, walks and
 * condition checks on its rows.
 */
#include "client/data/tables/ExploreTables.h"

#include <algorithm>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"

bool ExploreData::IsUnlock() const { return TableManager::Instance()->IsUnlockConditionAchieved(ContentUnlock); }

// A destination without elemental conditions favours nobody, since any_of over an empty list is
// false.
bool ExploreData::CheckElementalCondition(const ActorData& esperData) const {
    return std::any_of(ElementalCondition.begin(), ElementalCondition.end(),
                       [&](const Condition& condition) { return condition.Elemental() == esperData.Elemental; });
}

bool ExploreData::CheckTeamCondition(const ActorData& esperData) const {
    return std::any_of(TeamCondition.begin(), TeamCondition.end(),
                       [&](const Condition& condition) { return condition.Team() == esperData.TeamType; });
}

// Pointers and sequences handed out earlier refer into this dict, so none may be used after the
// clear.
void TableManager::ReleaseExploreDatas() { m_Stores->m_DictOfExplore.clear(); }

void TableManager::LoadExploreDatas() {
    LoadDataToDict(m_PathOfExplore, m_Stores->m_DictOfExplore, [](const ExploreData& row) { return row.Index; });
}

// Runs on construction and after each step, so the iterator rests on an open destination or on the
// end. The end test comes first because the end has no row to read.
void ExploreQueries::ExploreSequence::Iterator::SkipLocked() {
    if (m_IncludeLock) return;
    while (m_It != m_End && !m_It->second.IsUnlock()) ++m_It;
}

const ExploreData* ExploreQueries::GetExploreData(int index) const { return Find(Stores()->m_DictOfExplore, index); }
ExploreQueries::ExploreSequence ExploreQueries::GetExploreDataAll(bool includeLock) const {
    return ExploreSequence(Stores()->m_DictOfExplore, includeLock);
}
