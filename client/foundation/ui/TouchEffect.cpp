/*
 * Play starts a routine that waits in real time, then disposes the effect into its pool.
 */
#include "client/foundation/ui/TouchEffect.h"

#include "client/foundation/ui/Pooling.h"

void TouchEffect::Play() { StartRoutine(DestroyRoutine()); }

engine::Routine TouchEffect::DestroyRoutine() {
    co_await engine::WaitRealSeconds(kDESTORY_TIME);
    DisposeObject();
}

void TouchEffect::DisposeObject() { Pooling::Instance()->Push<TouchEffect>(this); }
