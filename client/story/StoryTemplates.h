#pragma once

// Registers the built-in templates of the story buttons, the title card and the
// ending card at their template paths (once), which the Prefabs pack names.
void RegisterStoryTemplates();
