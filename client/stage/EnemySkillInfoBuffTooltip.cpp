/*
 * Stores the given buff slot, then shows the tooltip screen.
 */
#include "client/stage/EnemySkillInfoBuffTooltip.h"

#include "client/stage/EnemySkillInformation.h"

void EnemySkillInfoBuffTooltip::Show(EnemySkillInfoBuffSlot* slot) {
    m_Slot = slot;
    SUI::Show();
}
