#pragma once
#include <functional>

class ActorData;

// The guiding story belongs to the collection, which stands on the character
// screens (its archive shows their pages): the character screens open it
// through what the runner's wiring installs here.
namespace CharacterHooks {
// The esper's guiding story, called from the character screens or, while a
// tutorial plays, from the tutorial.
void OpenGuidingStory(const ActorData* esper, bool duringTutorial);

void SetGuidingStoryOpener(std::function<void(const ActorData*, bool)> opener);
} // namespace CharacterHooks
