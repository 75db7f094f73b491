#pragma once
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

class ChapterGroupData;
class StageChapterGroupData;
class StageSeqData;

// The queries of the stage tables: chapters, stages and stage groups.
class StageQueries : public TableQuery<StageQueries> {
public:
    const StageSeqData* GetStageSeqData(int index) const;
    std::vector<const StageSeqData*> GetStageSeqDatas() const;
    // 0 when absent.
    int GetStageDescByIndex(int index) const;
    const StageSeqData* GetStageSeqDataByBattleType(StageSeqDataKeys::kTYPE battleType) const;
    // By chapter number (StageMainGroup).
    const ChapterGroupData* GetChapterGroupData(int index) const;
    std::vector<const ChapterGroupData*> GetChapterGroupDatas() const;
    // Empty when the chapter has none.
    std::vector<const StageChapterGroupData*> GetStageGroupDatas(int chapterIndex) const;
    // Chapter by chapter.
    std::vector<const StageChapterGroupData*> GetStageGroupDatas() const;
    const StageChapterGroupData* GetStageGroupData(int chapterIndex, int index) const;
    const StageChapterGroupData* GetStageGroupData(int groupIndex) const;
    // The spot holding the stage as its normal or hard stage.
    const StageChapterGroupData* GetStageGroupDataBySequenceIndex(int index) const;
};
