/*
 * Passes each request to reopen a screen after a load to a function installed from outside, so the
 * loader needs no knowledge of the screens themselves. SetReopenScreens moves a set of functions
 * into one table shared by the whole process, and each registration method looks up its own entry
 * there and calls it with this loader and its argument. The installed function, not this code,
 * decides which handlers go on the loader's lists. A request made before installation is not kept
 * for later, so the functions have to be set first.
 */
#include "client/app/SceneLoader.h"

#include <utility>

#include "client/foundation/core/InstalledHook.h"

namespace {
// Without one of them that reopening adds no handlers.
struct Reopenings {
    InstalledHook<void(SceneLoader&, int)> ShowStage{"the stage's reopening"};
    InstalledHook<void(SceneLoader&, DungeonSubGroupData::kSUB_GROUP)> ShowDailyDungeon{"the daily dungeon's reopening"};
    InstalledHook<void(SceneLoader&, std::function<void()>)> ShowChallengeDungeon{"the challenge dungeon's reopening"};
    InstalledHook<void(SceneLoader&, const ChapterGroupData*)> ShowCollectionChapterStory{"the collection chapter story's reopening"};
    InstalledHook<void(SceneLoader&, const ActorData*)> ShowCollectionGuidingStory{"the collection guiding story's reopening"};
    InstalledHook<void(SceneLoader&)> ShowCharacterInformation{"the character information's reopening"};
    InstalledHook<void(SceneLoader&, const ActorData*)> ShowCharacterInformationGuidingStory{"the character guiding story's reopening"};
    InstalledHook<void(SceneLoader&, const ActorData*)> ShowLobbyGuidingStory{"the lobby guiding story's reopening"};
};

// A function-local static is built on first use, so installing from another file's static
// initialiser does not depend on initialisation order.
Reopenings& Reopen() {
    static Reopenings reopenings;
    return reopenings;
}
} // namespace

void SceneLoader::SetReopenScreens(ReopenScreens screens) {
    // All eight members are handed to Set, filled or not, so fill the whole set in one call
    // instead of counting on entries from an earlier one.
    Reopenings& reopen = Reopen();
    reopen.ShowStage.Set(std::move(screens.ShowStage));
    reopen.ShowDailyDungeon.Set(std::move(screens.ShowDailyDungeon));
    reopen.ShowChallengeDungeon.Set(std::move(screens.ShowChallengeDungeon));
    reopen.ShowCollectionChapterStory.Set(std::move(screens.ShowCollectionChapterStory));
    reopen.ShowCollectionGuidingStory.Set(std::move(screens.ShowCollectionGuidingStory));
    reopen.ShowCharacterInformation.Set(std::move(screens.ShowCharacterInformation));
    reopen.ShowCharacterInformationGuidingStory.Set(std::move(screens.ShowCharacterInformationGuidingStory));
    reopen.ShowLobbyGuidingStory.Set(std::move(screens.ShowLobbyGuidingStory));
}

void SceneLoader::RegistCallbackShowStage(int stageMainGroup) {
    // The function runs now, during registration; whatever should wait for the load has to be
    // added by it to the loader's lists.
    if (const auto* show = Reopen().ShowStage.Get()) (*show)(*this, stageMainGroup);
}

void SceneLoader::RegistCallbackShowDailyDungeon(DungeonSubGroupData::kSUB_GROUP stageSubGroup) {
    if (const auto* show = Reopen().ShowDailyDungeon.Get()) (*show)(*this, stageSubGroup);
}

void SceneLoader::RegistCallbackShowChallengeDungeon(std::function<void()> callback) {
    // The callback is moved on only when a function is installed; otherwise it is destroyed on
    // return without having run.
    if (const auto* show = Reopen().ShowChallengeDungeon.Get()) (*show)(*this, std::move(callback));
}

void SceneLoader::RegistCallbackShowCollectionChapterStory(const ChapterGroupData* chapterGroup) {
    // The pointer is passed on unchecked, null included. A handler that keeps it needs the data to
    // outlive the load.
    if (const auto* show = Reopen().ShowCollectionChapterStory.Get()) (*show)(*this, chapterGroup);
}

void SceneLoader::RegistCallbackShowCollectionGuidingStory(const ActorData* esper) {
    if (const auto* show = Reopen().ShowCollectionGuidingStory.Get()) (*show)(*this, esper);
}

void SceneLoader::RegistCallbackShowCharacterInformation() {
    if (const auto* show = Reopen().ShowCharacterInformation.Get()) (*show)(*this);
}

void SceneLoader::RegistCallbackShowCharacterInformationGuidingStory(const ActorData* esper) {
    if (const auto* show = Reopen().ShowCharacterInformationGuidingStory.Get()) (*show)(*this, esper);
}

void SceneLoader::RegistCallbackShowLobbyGuidingStory(const ActorData* esper) {
    if (const auto* show = Reopen().ShowLobbyGuidingStory.Get()) (*show)(*this, esper);
}
