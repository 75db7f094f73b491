#pragma once
#include <functional>

namespace engine {

class SceneObject;
class Transform;

// Something with sizes a layout group reads. Negative values mean "no
// opinion"; among several elements on one object the highest priority wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rectangles in the layout pass: a group sets its
// children's, a self controller (a fitter) its own.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// An object a parent group leaves out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

class LayoutUtility {
public:
    // axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const Transform* rect, int axis);
    // Never less than the minimum.
    static float GetPreferredSize(const Transform* rect, int axis);
    static float GetFlexibleSize(const Transform* rect, int axis);
    // Some enabled ignorer on the object asks to be left out.
    static bool IgnoresLayout(const SceneObject* obj);
};

// The layout pass: for each axis, sizes are gathered bottom-up, then
// controllers set rectangles top-down (fitters on an object before its group).
// Changes that can move a layout (size, anchors, pivot, scale under a group,
// texts, fonts, sprites, active state, sibling order, children or components
// added or removed, group and element settings) mark the nearest layout root;
// the frame's pass after late updates rebuilds the marked roots once each,
// outer roots first, and does nothing when nothing is marked. A caller that
// needs the result earlier forces it.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(Transform* rect);
    // Marks the layout root above the rectangle (the topmost of the chain of
    // parents holding a group) for the frame's pass.
    static void MarkLayoutForRebuild(Transform* rect);
    // Rebuilds the marked roots (the frame's pass).
    static void RebuildMarked();
    // Rebuilds every active layout root, marked or not.
    static void RebuildAll();

    // Controllers register while enabled so the pass finds them.
    static void Register(ILayoutController* controller);
    static void Unregister(ILayoutController* controller);

    // Called with each root the frame's pass rebuilds; for tests.
    static void SetRebuildHook(std::function<void(Transform*)> hook);
    // Installs the marks on scene changes (once).
    static void EnsureObserving();
};

} // namespace engine
