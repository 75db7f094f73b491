#pragma once

// The laid-out templates of the battle-ready popup and its pooled pieces (the
// slots, the formation tabs, the goals, the challenge conditions and the
// preset rows and members), at their PrefabPaths paths (once).
void RegisterBattleReadyTemplates();
