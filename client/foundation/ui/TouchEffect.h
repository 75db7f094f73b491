#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"

// The effect left where a touch ends; pooled.
class TouchEffect : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TouchEffect")
    // Seconds of real time the effect stays; the template may change it.
    float kDESTORY_TIME = 1;

    // Plays the effect; it returns to its pool after kDESTORY_TIME seconds of real time.
    void Play();
    // Back to the pool of TouchEffect.
    void DisposeObject() override;

private:
    engine::Routine DestroyRoutine();
};
