#pragma once
#include "client/features/collection/CollectionMenuFullPopup.h"
#include "client/features/collection/CollectionStory.h"
#include "client/features/collection/GuidingStory.h"

// The collection screens' templates.
void RegisterCollectionScreenTemplates();
