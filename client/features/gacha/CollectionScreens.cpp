/*
 * Gathers the registrations of the archive, the story screens and the guiding stories into one
 * call.
 */
#include "client/features/gacha/CollectionScreens.h"

#include "client/features/gacha/CollectionTemplates.h"
#include "client/features/gacha/GuidingStoryTemplates.h"

void RegisterCollectionScreenTemplates() {
    RegisterCollectionArchiveTemplates();
    CollectionStory::RegisterTemplate();
    CollectionStoryChapterListPopup::RegisterTemplate();
    RegisterGuidingStoryTemplates();
}
