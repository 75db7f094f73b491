#include "client/features/gacha/CollectionScreens.h"

#include "client/foundation/ui/ScreenTemplate.h"

void RegisterCollectionScreenTemplates() {
    RegisterScreenTemplate<CollectionMenuFullPopup>();
    RegisterScreenTemplate<CollectionStory>();
    RegisterScreenTemplate<CollectionStoryChapterListPopup>();
    RegisterScreenTemplate<GuidingStory>();
}
