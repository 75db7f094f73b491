#pragma once

// The player is pressing a UI control in this frame: the lobby's characters
// then count the lobby as in use and hold back their idle lines.
bool IsPointerUIActivityThisFrame();
