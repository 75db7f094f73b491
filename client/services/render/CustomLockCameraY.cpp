/*
 * Overwrites the camera's height once the pipeline reaches its Finalize stage, leaving x and z
 * untouched.
 */
#include "client/services/render/CustomLockCameraY.h"

void CustomLockCameraY::PostPipelineStageCallback(engine::VirtualCamera&, engine::kCAMERA_STAGE stage,
                                                  engine::CameraState& state, float) {
    if (stage == engine::kCAMERA_STAGE::Finalize) state.RawPosition.y = m_YPosition;
}
