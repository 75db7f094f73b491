#include "client/battle/UIBattleHudPause.h"

void UIBattleHudPause::Hide() {
    OnHide.Invoke();
    SUI::Hide();
}
