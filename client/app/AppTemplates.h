#pragma once

// Registers the templates of the title road's screens and of the login queue,
// and the templates that the Prefabs pack's
// entries name for the lobby's screens and the screens reopened after a load.
// Calling it again changes nothing.
void RegisterAppTemplates();

// The screens above the app shell register their own templates: the game's
// wiring adds each screen's registration (once; a repeat is ignored), and
// RegisterAppTemplates runs them in the order they were added.
void AddScreenTemplates(void (*registerTemplates)());
