#pragma once

// Registers the object templates the foundation's own classes are built from:
// the built-in ones (the touch effect and its manager) and the toast canvas and
// toasts that the Prefabs pack's template entries name. Start-up and tests call
// it; calling it again changes nothing.
void RegisterFoundationTemplates();

// How long a toast stays before it returns to its pool.
constexpr float kTOAST_DISPLAY_SECONDS = 2.0f;
