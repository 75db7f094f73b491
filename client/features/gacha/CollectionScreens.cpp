#include "client/features/gacha/CollectionScreens.h"

#include "client/features/gacha/CollectionTemplates.h"
#include "client/foundation/ui/ScreenTemplate.h"

void RegisterCollectionScreenTemplates() {
    RegisterCollectionArchiveTemplates();
    RegisterScreenTemplate<CollectionStory>();
    RegisterScreenTemplate<CollectionStoryChapterListPopup>();
    RegisterScreenTemplate<GuidingStory>();
}
