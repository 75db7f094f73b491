#pragma once

// The built-in templates of the exploration screens: the screen, its area
// button and reward icon, the reward popup with its row, and the detail and
// batch popups.
void RegisterExplorationTemplates();
