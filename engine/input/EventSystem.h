#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Graphic;
class GraphicRaycaster;
class SceneObject;

// One UI graphic under a screen point.
struct RaycastResult {
    Ref<SceneObject> GameObject;
    Ref<Graphic> Target;
    Ref<GraphicRaycaster> Module;
    int SortingOrder = 0;
    // Drawing order inside the raycaster's canvas; greater is on top.
    int Depth = 0;
    Vector2 ScreenPosition;
};

// Routes pointer input to the UI: each frame, after the input state advances,
// the current event system raycasts the UI under every pointer and sends
// down, up, click, enter, exit, drag and scroll events to the handlers found
// (the nearest ancestor that implements the handler). While no event system
// is active and enabled, nothing receives pointer events; disabling it drops
// the presses in progress (sending exits) and clears the selection.
//
// Touches are processed when there are any, else the mouse (once a mouse
// feed arrived). A click goes to the object that took both the down and the
// up; once a drag starts (past PixelDragThreshold) the pressed object gets
// its up and no click, and the drag goes to the nearest drag handler at or
// above the pressed object, such as an enclosing scroll view.
class EventSystem : public Behaviour {
public:
    // The first active and enabled event system; when none is, the first one
    // still alive, so that it can be enabled again. Null when there is none.
    static EventSystem* Current();
    // Whether pointer events are delivered at all this frame.
    static bool IsProcessing();

    SceneObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    // Sends a deselect to the old selection and a select to the new one.
    // Selecting from inside a select or deselect handler is refused (one error).
    void SetSelectedGameObject(SceneObject* obj);
    bool AlreadySelecting() const { return m_Selecting; }

    int PixelDragThreshold() const { return m_PixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_PixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // Whether the pointer (-1 the mouse or the first touch; a finger id) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every UI graphic under the point, topmost first: overlay canvases above
    // camera canvases, then the greater sorting order, then later in the
    // hierarchy (later siblings and children over parents), then depth.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The object of the topmost hit; null when nothing is there.
    static SceneObject* RaycastTop(Vector2 screenPoint);

    // Runs one frame of pointer processing; the input system calls it.
    static void ProcessFrame();
    // Forgets every pointer in progress without sending anything.
    static void ClearState();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<SceneObject> m_Selected;
    bool m_Selecting = false;
    int m_PixelDragThreshold = 10;
};

} // namespace engine
