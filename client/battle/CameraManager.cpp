#include "client/battle/CameraManager.h"

void CameraManager::CameraView() { StartRoutine(CameraViewRoutine()); }

engine::Routine CameraManager::CameraViewRoutine() { co_await engine::WaitSeconds(cameraTime); }
