#include "client/stage/StageScreens.h"

#include "client/foundation/ui/ScreenTemplate.h"
#include "client/stage/BattleReadyPopup.h"

void StageChapterListFullPopup::Initialization() {
    SUI::Initialization();
    Hide();
}

void StageChapterListFullPopup::UpdateUI(kSTAGE_TYPE stageType) {
    m_StageType = stageType;
    ++m_PageUpdates;
}

void StageFullPopup::Initialization() {
    SUI::Initialization();
    Hide();
}

void StageFullPopup::UpdateStage(const ChapterGroupData* chapterData, bool scrollingLastSlot) {
    m_ChapterData = chapterData;
    if (scrollingLastSlot) ScrollLastClearNode();
}

void DailyDungeonStage::Initialization() {
    SUI::Initialization();
    Hide();
}

void RegisterStageScreenTemplates() {
    RegisterScreenTemplate<StageChapterListFullPopup>();
    RegisterScreenTemplate<StageFullPopup>();
    RegisterScreenTemplate<DailyDungeonStage>();
    RegisterScreenTemplate<BattleReadyPopup>();
}
