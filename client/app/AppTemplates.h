#pragma once

// Registers the built-in templates of the title's login screens (maintenance
// notice, sign-in, login queue). Calling it again changes nothing.
void RegisterAppTemplates();
