/*
 * Gathers the template registration of the archive, story, chapter list and guiding story screens
 * into a single call.
 */
#include "client/features/collection/CollectionScreens.h"

#include "client/features/collection/CollectionTemplates.h"
#include "client/features/collection/GuidingStoryTemplates.h"

void RegisterCollectionScreenTemplates() {
    RegisterCollectionArchiveTemplates();
    CollectionStory::RegisterTemplate();
    CollectionStoryChapterListPopup::RegisterTemplate();
    RegisterGuidingStoryTemplates();
}
