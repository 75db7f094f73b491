#pragma once
#include <optional>
#include <vector>

#include "client/data/tables/SceneKind.h"
#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

struct LoadingData;
struct SceneData;
struct TipGroupData;
struct TipListData;

// The queries of the loading pictures, the tips and the scenes.
class LoadingQueries : public TableQuery<LoadingQueries> {
public:
    const LoadingData* GetLoadingData(int index) const;
    // A pack row of that scene, drawn uniformly; null when there is none.
    const LoadingData* GetRandomLoadingData(kSCENE type) const;
    const LoadingData* GetRandomLocalLoadingData() const;
    // The built-in rows of the type in table order; nothing (not an empty list) when none matches.
    std::optional<std::vector<const LoadingData*>> GetLocalLoadingDataList(LoadingDataKeys::kTYPE type) const;

    const std::vector<TipListData>* GetTipListData(int index) const;
    const TipGroupData* GetTipGroupData(int index) const;
    std::vector<const TipListData*> GetMergedTipListData(const std::vector<int>& groupIds) const;
    // Group by group, in the order of each group's first row.
    std::vector<const TipListData*> GetAllTipListData() const;

    const SceneData* GetSceneData(int index) const;
};
