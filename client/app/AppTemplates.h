#pragma once

// Registers the built-in templates of the title's login screens (maintenance
// notice, sign-in, login queue), and the templates that the Prefabs pack's
// entries name for the lobby's screens and the screens reopened after a load.
// Calling it again changes nothing.
void RegisterAppTemplates();
