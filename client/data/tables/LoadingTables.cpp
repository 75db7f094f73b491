#include "client/data/tables/LoadingTables.h"

#include "client/data/tables/TableManager.h"
#include "engine/core/Random.h"

kSCENE LoadingData::GetSceneType() const {
    switch (LoadingType) {
    case kTYPE::Lobby: return kSCENE::Lobby;
    case kTYPE::InGame: return kSCENE::InGame;
    case kTYPE::Story: return kSCENE::Story;
    case kTYPE::Title: return kSCENE::Title;
    default: return kSCENE::Title;
    }
}

void TableManager::ReleaseLoadingDatas() { m_DictOfLoadingData.clear(); }

void TableManager::LoadLoadingDatas() {
    LoadDataToDict(m_PathOfLoading, m_DictOfLoadingData, [](const LoadingData& row) { return row.Index; });
}

void TableManager::ReleaseLocalLoadingDatas() { m_DictOfLocalLoadingData.clear(); }

void TableManager::LoadLocalLoadingDatas() {
    LoadLocalDataToDict(m_PathOfLocalLoading, m_DictOfLocalLoadingData, [](const LoadingData& row) { return row.Index; });
}

const LoadingData* TableManager::GetRandomLoadingData(kSCENE type) const {
    std::vector<const LoadingData*> rows;
    for (const auto& [key, row] : m_DictOfLoadingData)
        if (row.GetSceneType() == type) rows.push_back(&row);
    if (rows.empty()) return nullptr;
    return rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
}

const LoadingData* TableManager::GetRandomLocalLoadingData() const {
    if (m_DictOfLocalLoadingData.empty()) return nullptr;
    auto it = m_DictOfLocalLoadingData.begin() + engine::Random::Range(0, static_cast<int>(m_DictOfLocalLoadingData.size()));
    return &it->second;
}

std::optional<std::vector<const LoadingData*>> TableManager::GetLocalLoadingDataList(LoadingData::kTYPE type) const {
    std::vector<const LoadingData*> rows;
    for (const auto& [key, row] : m_DictOfLocalLoadingData)
        if (row.LoadingType == type) rows.push_back(&row);
    if (rows.empty()) return std::nullopt;
    return rows;
}

void TableManager::ReleaseTipDatas() {
    m_DictOfTipList.clear();
    m_DictOfTipGroup.clear();
}

void TableManager::LoadTipDatas() {
    // The list store is not cleared here: the release before a full load does it.
    for (TipListData& row : GetBundleJson<TipListData>(m_PathOfTipList)) {
        const int group = row.TipGroup;
        m_DictOfTipList[group].push_back(std::move(row));
    }
    LoadDataToDict(m_PathOfTipGroup, m_DictOfTipGroup, [](const TipGroupData& row) { return row.Index; });
}

std::vector<const TipListData*> TableManager::GetMergedTipListData(const std::vector<int>& groupIds) const {
    std::vector<const TipListData*> list;
    for (int id : groupIds)
        if (const std::vector<TipListData>* group = GetTipListData(id))
            for (const TipListData& row : *group) list.push_back(&row);
    return list;
}

std::vector<const TipListData*> TableManager::GetAllTipListData() const {
    std::vector<const TipListData*> list;
    for (const auto& [group, rows] : m_DictOfTipList)
        for (const TipListData& row : rows) list.push_back(&row);
    return list;
}

void TableManager::ReleaseSceneDatas() { m_DictOfScene.clear(); }

void TableManager::LoadSceneDatas() {
    LoadDataToDict(m_PathOfScene, m_DictOfScene, [](const SceneData& row) { return row.Index; });
}
