#pragma once
#include <vector>

#include "client/stage/DailyDungeonStage.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageFullPopup.h"

// The stage screens' templates.
void RegisterStageScreenTemplates();
