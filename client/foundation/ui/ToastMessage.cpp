/*
 * Disposing a plain toast hands it back to the pool of its type.
 */
#include "client/foundation/ui/ToastMessage.h"

#include "client/foundation/ui/Pooling.h"

void ToastMessage::DisposeObject() { Pooling::Instance()->Push<ToastMessage>(this); }
