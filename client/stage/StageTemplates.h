#pragma once

// The laid-out templates of the stage hub, the chapter maps and their popups
// and pooled pieces, at their PrefabPaths paths (once).
void RegisterStageHubTemplates();
