#include "client/features/exploration/ExplorationSettingPopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationMain.h"

void ExplorationSettingPopup::SettingByAutomatic() {
    m_Proposals.clear();
    DataManager* store = DataManager::Instance();
    std::vector<const ExploreData*> areas;
    for (const ExploreData* area : TableManager::Instance()->GetExploreDataAll(false))
        if (store->IsReadyNewExplore(area->Index)) areas.push_back(area);
    UserList<UserEsperData> espers = store->NoExploringEspers();
    const ConfigData* row = nullptr;
    const auto size = static_cast<size_t>(std::max(0, TableManager::Instance()->ExploreFormationMin(row)));
    for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
        if (espers.size() < size) break;
        Proposal proposal{(*area)->Index, store->GetExplorationTimeIndex((*area)->Index), {}};
        for (const auto& esper : ExplorationMain::MakeAutoFormation(espers, **area)) proposal.Form.push_back(esper->tid);
        m_Proposals.push_back(std::move(proposal));
    }
}
