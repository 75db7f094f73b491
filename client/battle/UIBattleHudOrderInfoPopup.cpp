#include "client/battle/UIBattleHudOrderInfoPopup.h"
