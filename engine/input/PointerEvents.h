#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// One pointer's state as the event system hands it to the handlers below.
// Objects are weak handles: a handler may destroy what it was given.
struct PointerEventData {
    int PointerId = -1;          // -1, -2, -3: mouse buttons; 0.. touches
    Vector2 Position;            // screen pixels, origin bottom-left
    Vector2 Delta;               // since the previous frame
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    int Button = 0;              // 0 left, 1 right, 2 middle
    int ClickCount = 0;
    double ClickTime = 0;        // unscaled time of the last click
    Ref<SceneObject> PointerPress;          // the handler that took the down
    Ref<SceneObject> RawPointerPress;       // the object hit by the down, handler or not
    Ref<SceneObject> PointerDrag;           // the handler that takes the drag
    Ref<SceneObject> PointerEnter;          // the topmost object under the pointer
    Ref<SceneObject> PointerCurrentRaycast; // the object hit this frame
    Ref<SceneObject> PointerPressRaycast;   // the object hit by the down
    Ref<SceneObject> LastPress;             // the handler of the previous down, for click counts
    // Objects under the pointer that were sent an enter and no exit yet, innermost first.
    std::vector<Ref<SceneObject>> Hovered;
    bool EligibleForClick = false;
    bool Used = false;
    bool Dragging = false;

    void Use() { Used = true; }
    bool IsPointerMoving() const { return Delta.x != 0 || Delta.y != 0; }
};

// Interfaces a component implements to take pointer events; they are not
// components themselves, so a widget inherits them beside its component base.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
// Sent by EventSystem::SetSelectedGameObject to the newly selected object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData& eventData) = 0;
};
// Sent to the object that loses the selection. An object with a select or
// deselect handler counts as selectable: pressing it keeps the selection
// while the handler decides, pressing anything else clears it.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData& eventData) = 0;
};

} // namespace engine
