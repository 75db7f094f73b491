#pragma once
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

class ChallengeBossData;
class ChallengeDamageData;
class DungeonGroupData;
class DungeonMainGroupData;
class DungeonStageGroupData;
class DungeonSubGroupData;

// The queries of the daily dungeon and challenge tables.
class DungeonQueries : public TableQuery<DungeonQueries> {
public:
    const DungeonGroupData* GetDungeonGroupData(int index) const;
    std::vector<const DungeonGroupData*> GetDungeonGroupDatas() const;
    std::vector<const DungeonMainGroupData*> GetDungeonMainGroupDatas(DungeonGroupDataKeys::KDUNGEON_GROUP dungeonGroup) const;
    // The first row of that main group; null when none.
    const DungeonMainGroupData* GetDungeonMainGroupData(DungeonMainGroupDataKeys::kMAIN_GROUP mainGroup) const;
    std::vector<const DungeonSubGroupData*> GetDungeonSubGroupDatas(DungeonMainGroupDataKeys::kMAIN_GROUP mainGroup) const;
    // The first row of that sub-group; null when none.
    const DungeonSubGroupData* GetDungeonSubGroupData(DungeonSubGroupDataKeys::kSUB_GROUP subGroup) const;
    std::vector<const DungeonStageGroupData*> GetDungeonStageGroupDatas(DungeonSubGroupDataKeys::kSUB_GROUP subGroup) const;
    const DungeonStageGroupData* GetDungeonStageGroupData(int stageID) const;
    const DungeonStageGroupData* GetStageDungeonGroupDataBySequenceIndex(int index) const;
    static DungeonGroupDataKeys::KDUNGEON_GROUP MainToUpperDungeonGroup(DungeonMainGroupDataKeys::kMAIN_GROUP mainGroup);
    static DungeonMainGroupDataKeys::kMAIN_GROUP SubToUpperMainGroup(DungeonSubGroupDataKeys::kSUB_GROUP subGroup);
    static DungeonGroupDataKeys::KDUNGEON_GROUP SubToUpperDungeonGroup(DungeonSubGroupDataKeys::kSUB_GROUP subGroup);
    const ChallengeBossData* GetChallengeBossData(int index) const;
    std::vector<const ChallengeBossData*> GetChallengeBossDatas() const;
    const ChallengeBossData* GetChallengeBossDataBySeqIndex(int index) const;
    // The first season open now (Korean time, both ends inclusive).
    const ChallengeBossData* GetCurrentChallengeBossData() const;
    // The boss title of the season's first row; 0 when no row has the season.
    int GetChallengeBossDataDescBySeason(int season) const;
    // Whether the season's stage is unlocked; a toast explains a refusal when asked.
    bool IsAvailableChallengeDungeon(const ChallengeBossData* data, bool withToastPopup) const;
    const ChallengeDamageData* GetChallengeDamageData(int index) const;
    std::vector<const ChallengeDamageData*> GetChallengeDamageDatas() const;
};
