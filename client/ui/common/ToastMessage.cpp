/*
 * Disposing of this toast returns it to the ToastMessage pool for reuse.
 */
#include "client/ui/common/ToastMessage.h"

#include "client/foundation/ui/Pooling.h"

void ToastMessage::DisposeObject() { Pooling::Instance()->Push<ToastMessage>(this); }
