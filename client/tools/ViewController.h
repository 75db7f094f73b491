#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"

namespace Brackwen::StageNodeTool {

// Pans and zooms the stage-map editor's view: the wheel zooms, the middle
// button resets, the left button held over empty space drags the view.
class ViewController : public SBehaviour {
public:
    engine::Ref<engine::Transform> m_ViewCanvas;
    float m_MovePower = 1;
    float m_ZoomPower = 0.1f;
    float m_ZoomMin = 0.25f;
    float m_ZoomMax = 4;

    // Records the view's scale and place to reset to.
    void Initialize();
    // One frame of view control; `screenPointer` is the pointer relative to the
    // screen centre in canvas units, `isPlaceMode` whether the editor is placing nodes.
    void ControlView(engine::Vector2 screenPointer, bool isPlaceMode);
    void ResetCamera();

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Vector3 m_DefaultCanvasSize = engine::Vector3::One();
    engine::Vector3 m_DefaultCanvasPos;
    bool m_IsFirstClickOverUI = false;
    engine::Vector3 m_MousePositionDelta;
};

} // namespace Brackwen::StageNodeTool
