#pragma once
#include <vector>

#include "client/data/tables/DungeonTables.h"
#include "client/foundation/ui/SUI.h"

class ChapterGroupData;

// The stage hub: the chapter list with its three pages. Created hidden; it
// appears on Show.
class StageChapterListFullPopup : public SUI {
public:
    enum class kSTAGE_TYPE { Chapter = 0, DailyDungeon = 1, ChallengeDungeon = 2 };

    void Initialization() override;
    void UpdateUI(kSTAGE_TYPE stageType);
    using SUI::UpdateUI;
    // True while a chapter card still has its unlock presentation to play.
    bool AnyMainChapterDirection() const { return !m_PendingChapterDirections.empty(); }

    kSTAGE_TYPE StageType() const { return m_StageType; }
    int PageUpdates() const { return m_PageUpdates; }

    // Chapters whose unlock presentation has not played yet.
    std::vector<int> m_PendingChapterDirections;

private:
    kSTAGE_TYPE m_StageType = kSTAGE_TYPE::Chapter;
    int m_PageUpdates = 0;
};

// The stage map of one chapter group.
class StageFullPopup : public SUI {
public:
    void Initialization() override;
    void UpdateStage(const ChapterGroupData* chapterData, bool scrollingLastSlot);
    // Focuses the map on the last cleared node.
    void ScrollLastClearNode() { ++m_LastClearScrolls; }

    const ChapterGroupData* ChapterData() const { return m_ChapterData; }
    int LastClearScrolls() const { return m_LastClearScrolls; }

private:
    const ChapterGroupData* m_ChapterData = nullptr;
    int m_LastClearScrolls = 0;
};

// The daily dungeon page of one sub-group.
class DailyDungeonStage : public SUI {
public:
    void Initialization() override;
    void UpdateUI(DungeonSubGroupData::kSUB_GROUP subGroup) { m_SubGroup = subGroup; }
    using SUI::UpdateUI;
    DungeonSubGroupData::kSUB_GROUP SubGroup() const { return m_SubGroup; }

private:
    DungeonSubGroupData::kSUB_GROUP m_SubGroup = DungeonSubGroupData::kSUB_GROUP::None;
};

// The stage screens' templates.
void RegisterStageScreenTemplates();
