#pragma once
#include "client/features/gacha/CollectionMenuFullPopup.h"
#include "client/features/gacha/CollectionStory.h"
#include "client/features/gacha/GuidingStory.h"

// The collection screens' templates.
void RegisterCollectionScreenTemplates();
