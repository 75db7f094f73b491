/*
 * Reports that no camera view is available and leaves the output argument untouched.
 */
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"

namespace engine {

bool RectTransformUtility::GetCameraView(const Camera* camera, CameraView& view) {
    (void)view;
    return camera != nullptr && false;
}

} // namespace engine
