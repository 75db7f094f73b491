#pragma once

// The mission screen's template and its row's, at their pack paths (once).
void RegisterMissionTemplates();
