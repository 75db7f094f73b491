#pragma once
#include <functional>

class StageSeqData;

// The battle-ready popup belongs to the formation, above the stage: the
// stage's entry and the challenge's open it, and the stage screens' templates
// bring its templates, through what the runner's wiring installs here.
namespace BattleReadyHooks {
// The popup for the stage, over the stage map, which comes back when it closes.
void OpenBattleReady(const StageSeqData* stage);
void RegisterBattleReadyTemplates();

void SetBattleReadyOpener(std::function<void(const StageSeqData*)> opener);
void SetBattleReadyTemplateRegistrar(std::function<void()> registrar);
} // namespace BattleReadyHooks
