#pragma once

// The enemy information screen, its wave list and monster slot, and the buff
// tooltip the battle screens open on their own.
void RegisterEnemyInformationTemplates();
