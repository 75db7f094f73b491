/*
 * Keeps one installed opener for the guiding story and calls it on request. The holder is built on
 * first use, so installing works at any point of startup; without an opener, OpenGuidingStory
 * calls nothing.
 */
#include "client/features/character/CharacterHooks.h"

#include <utility>

#include "client/foundation/core/InstalledHook.h"

namespace {
InstalledHook<void(const ActorData*, bool)>& GuidingStoryOpener() {
    static InstalledHook<void(const ActorData*, bool)> hook("the guiding story");
    return hook;
}
} // namespace

namespace CharacterHooks {
void OpenGuidingStory(const ActorData* esper, bool duringTutorial) {
    if (const auto* open = GuidingStoryOpener().Get()) (*open)(esper, duringTutorial);
}
void SetGuidingStoryOpener(std::function<void(const ActorData*, bool)> opener) { GuidingStoryOpener().Set(std::move(opener)); }
} // namespace CharacterHooks
