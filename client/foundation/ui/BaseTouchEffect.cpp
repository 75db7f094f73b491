/*
 * Disposing an effect pushes it into the PoolManager pool of its own class, picked by the template
 * argument.
 */
#include "client/foundation/ui/BaseTouchEffect.h"

#include "client/foundation/ui/PoolManager.h"

void BaseTouchEffect::DisposeObject() { PoolManager::Instance()->Push<BaseTouchEffect>({this}); }

void UIBaseTouchEffect::DisposeObject() { PoolManager::Instance()->Push<UIBaseTouchEffect>({this}); }
