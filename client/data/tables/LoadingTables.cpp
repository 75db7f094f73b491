/*
 * Fills and empties the stores of loading pictures, tips and navigation scenes, and answers
 * lookups over them. The TableManager methods write the stores that LoadingQueries then reads
 * through Stores(). Pictures, tip groups and scenes are keyed by their Index, while tips are
 * gathered into one list per TipGroup. Query results point into the stores instead of copying
 * rows, so they must not be kept past a release of the table they came from.
 */
#include "client/data/tables/LoadingTables.h"

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableStores.h"
#include "engine/core/Random.h"

kSCENE LoadingData::GetSceneType() const {
    switch (LoadingType) {
    case kTYPE::Lobby: return kSCENE::Lobby;
    case kTYPE::InGame: return kSCENE::InGame;
    case kTYPE::Story: return kSCENE::Story;
    case kTYPE::Title: return kSCENE::Title;
    // A type without a scene of its own counts as Title, so its pictures join the ones
    // GetRandomLoadingData can pick for Title.
    default: return kSCENE::Title;
    }
}

void TableManager::ReleaseLoadingDatas() { m_Stores->m_DictOfLoadingData.clear(); }

void TableManager::LoadLoadingDatas() {
    LoadDataToDict(m_PathOfLoading, m_Stores->m_DictOfLoadingData, [](const LoadingData& row) { return row.Index; });
}

void TableManager::ReleaseLocalLoadingDatas() { m_Stores->m_DictOfLocalLoadingData.clear(); }

void TableManager::LoadLocalLoadingDatas() {
    LoadLocalDataToDict(m_PathOfLocalLoading, m_Stores->m_DictOfLocalLoadingData, [](const LoadingData& row) { return row.Index; });
}

const LoadingData* LoadingQueries::GetRandomLoadingData(kSCENE type) const {
    std::vector<const LoadingData*> rows;
    for (const auto& [key, row] : Stores()->m_DictOfLoadingData)
        if (row.GetSceneType() == type) rows.push_back(&row);
    // Without a match there is no position to draw, so null is returned before Range runs. With 3
    // matches the usable positions are 0 to 2, so the draw relies on Range leaving out its upper
    // bound.
    if (rows.empty()) return nullptr;
    return rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
}

const LoadingData* LoadingQueries::GetRandomLocalLoadingData() const {
    if (Stores()->m_DictOfLocalLoadingData.empty()) return nullptr;
    // The offset is added straight to begin(), so the store has to offer random-access iterators.
    auto it = Stores()->m_DictOfLocalLoadingData.begin() + engine::Random::Range(0, static_cast<int>(Stores()->m_DictOfLocalLoadingData.size()));
    return &it->second;
}

std::optional<std::vector<const LoadingData*>> LoadingQueries::GetLocalLoadingDataList(LoadingData::kTYPE type) const {
    std::vector<const LoadingData*> rows;
    for (const auto& [key, row] : Stores()->m_DictOfLocalLoadingData)
        if (row.LoadingType == type) rows.push_back(&row);
    // A list that is returned holds at least one row, so callers need no second check for an empty
    // one.
    if (rows.empty()) return std::nullopt;
    return rows;
}

void TableManager::ReleaseTipDatas() {
    m_Stores->m_DictOfTipList.clear();
    m_Stores->m_DictOfTipGroup.clear();
}

void TableManager::LoadTipDatas() {
    // The list store is not cleared here: the release before a full load does it.
    for (TipListData& row : GetBundleJson<TipListData>(m_PathOfTipList)) {
        const int group = row.TipGroup;
        // The first tip of a group creates its list. Loading twice without a release between would
        // append the same tips again.
        m_Stores->m_DictOfTipList[group].push_back(std::move(row));
    }
    LoadDataToDict(m_PathOfTipGroup, m_Stores->m_DictOfTipGroup, [](const TipGroupData& row) { return row.Index; });
}

std::vector<const TipListData*> LoadingQueries::GetMergedTipListData(const std::vector<int>& groupIds) const {
    std::vector<const TipListData*> list;
    // Tips follow the order of groupIds. An id without tips is skipped, and a repeated id repeats
    // its tips: {3, 3} with two tips in group 3 gives four pointers.
    for (int id : groupIds)
        if (const std::vector<TipListData>* group = GetTipListData(id))
            for (const TipListData& row : *group) list.push_back(&row);
    return list;
}

std::vector<const TipListData*> LoadingQueries::GetAllTipListData() const {
    std::vector<const TipListData*> list;
    for (const auto& [group, rows] : Stores()->m_DictOfTipList)
        for (const TipListData& row : rows) list.push_back(&row);
    return list;
}

void TableManager::ReleaseSceneDatas() { m_Stores->m_DictOfScene.clear(); }

void TableManager::LoadSceneDatas() {
    LoadDataToDict(m_PathOfScene, m_Stores->m_DictOfScene, [](const SceneData& row) { return row.Index; });
}

const LoadingData* LoadingQueries::GetLoadingData(int index) const { return Find(Stores()->m_DictOfLoadingData, index); }
const std::vector<TipListData>* LoadingQueries::GetTipListData(int index) const {
    return Find(Stores()->m_DictOfTipList, index);
}
const TipGroupData* LoadingQueries::GetTipGroupData(int index) const { return Find(Stores()->m_DictOfTipGroup, index); }
const SceneData* LoadingQueries::GetSceneData(int index) const { return Find(Stores()->m_DictOfScene, index); }
