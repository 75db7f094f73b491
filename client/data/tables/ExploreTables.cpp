#include "client/data/tables/ExploreTables.h"

#include <algorithm>

#include "client/data/tables/TableManager.h"

bool ExploreData::CheckElementalCondition(const ActorData& esperData) const {
    return std::any_of(ElementalCondition.begin(), ElementalCondition.end(),
                       [&](const Condition& condition) { return condition.Elemental() == esperData.Elemental; });
}

bool ExploreData::CheckTeamCondition(const ActorData& esperData) const {
    return std::any_of(TeamCondition.begin(), TeamCondition.end(),
                       [&](const Condition& condition) { return condition.Team() == esperData.TeamType; });
}

void TableManager::ReleaseExploreDatas() { m_DictOfExplore.clear(); }

void TableManager::LoadExploreDatas() {
    LoadDataToDict(m_PathOfExplore, m_DictOfExplore, [](const ExploreData& row) { return row.Index; });
}
