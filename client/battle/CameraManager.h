#pragma once
#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"

// The battle's camera switchboard; a scene singleton of the battle scene.
class CameraManager : public SingletonGameObject<CameraManager> {
public:
    BRACKWEN_CLASS_NAME("CameraManager")

    // Seconds CameraView waits.
    float cameraTime = 2;

    // Waits cameraTime seconds and ends; nothing else changes.
    void CameraView();

private:
    engine::Routine CameraViewRoutine();
};
