#pragma once
#include <vector>

#include "client/data/tables/DungeonTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageFullPopup.h"

// The daily dungeon page of one sub-group.
class DailyDungeonStage : public SUI {
public:
    enum class DungeonType { Gold = 0, Exp = 1, Promotion = 2, Skill = 3 };
    enum class kSEND { SelectNode = 0, DeselectNode = 1 };

    void Initialization() override;
    void UpdateUI(DungeonSubGroupData::kSUB_GROUP subGroup) { m_SubGroup = subGroup; }
    using SUI::UpdateUI;
    DungeonSubGroupData::kSUB_GROUP SubGroup() const { return m_SubGroup; }

private:
    DungeonSubGroupData::kSUB_GROUP m_SubGroup = DungeonSubGroupData::kSUB_GROUP::None;
};

// The stage screens' templates.
void RegisterStageScreenTemplates();
