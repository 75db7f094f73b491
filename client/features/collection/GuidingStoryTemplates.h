#pragma once

// The guiding-story screen and its episode card.
void RegisterGuidingStoryTemplates();
