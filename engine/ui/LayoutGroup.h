/*
 * Layout groups that size and place the children of a rectangle as a row, a column or a grid.
 * Setters store a value and mark the layout, so nothing moves until the rebuilder's pass. That
 * pass finishes the horizontal axis before it starts the vertical one: the calculate methods run
 * children before parents, then the set methods run parents before children. Heights can therefore
 * depend on widths already set. The size getters answer from totals kept per axis, index 0 for
 * width and 1 for height.
 */
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

struct RectOffset {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
};

// Values run row by row, so value % 3 is the column and value / 3 the row: MiddleRight is 5,
// column 2 of row 1. Keep the order if code relies on that.
enum class kTEXT_ANCHOR { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Lays out the active children that do not ignore layout. Children are
// anchored at the group's top-left corner; positions are measured from it.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    ~LayoutGroup() override;

    RectOffset Padding() const { return m_Padding; }
    // There is no check for an equal value: setting the same padding again still marks the layout.
    // Repeated marks in a frame are cheap, as a root is queued only once.
    void SetPadding(RectOffset p) { m_Padding = p; SetDirty(); }
    kTEXT_ANCHOR ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(kTEXT_ANCHOR a) { m_ChildAlignment = a; SetDirty(); }

    // Reads the stored total without calculating. Before the first calculation it is 0, which
    // counts as a real size, unlike the interface's default of -1, which is skipped.
    float MinWidth() const override { return m_TotalMin[0]; }
    float PreferredWidth() const override { return m_TotalPreferred[0]; }
    float FlexibleWidth() const override { return m_TotalFlexible[0]; }
    float MinHeight() const override { return m_TotalMin[1]; }
    float PreferredHeight() const override { return m_TotalPreferred[1]; }
    float FlexibleHeight() const override { return m_TotalFlexible[1]; }
    void CalculateLayoutInputHorizontal() override;

protected:
    // The pass finds only registered controllers; registering also marks the layout, so a newly
    // enabled group is arranged in the next pass.
    void OnEnable() override { LayoutRebuilder::Register(this); }
    // The group leaves the registry before the mark is raised, so its object is queued only if a
    // live group on the parent or another live controller here still needs it.
    void OnDisable() override { LayoutRebuilder::Unregister(this); }
    // A setting changed: lay out again in the frame's pass.
    void SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetTransform()); }

    const std::vector<Transform*>& RectChildren() const { return m_RectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child along one axis; with a size, also sizes it.
    static void SetChildAlongAxis(Transform* child, int axis, float pos, float size, float scale = 1);
    // Three arguments select this overload; a fourth is taken as the size, not as a scale.
    static void SetChildAlongAxis(Transform* child, int axis, float pos);

    RectOffset m_Padding;
    kTEXT_ANCHOR m_ChildAlignment = kTEXT_ANCHOR::UpperLeft;
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};

private:
    // Plain pointers: the list does not keep the children alive.
    std::vector<Transform*> m_RectChildren;
};

// Shared base of the row and the column. The row passes isVertical as false and the column as
// true, for both axes, so the axis is the stacking direction when (axis == 1) == isVertical.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    // Stored as given, so a negative spacing is accepted.
    void SetSpacing(float s) { m_Spacing = s; SetDirty(); }
    bool ChildForceExpandWidth() const { return m_ForceExpand[0]; }
    void SetChildForceExpandWidth(bool v) { m_ForceExpand[0] = v; SetDirty(); }
    bool ChildForceExpandHeight() const { return m_ForceExpand[1]; }
    void SetChildForceExpandHeight(bool v) { m_ForceExpand[1] = v; SetDirty(); }
    bool ChildControlWidth() const { return m_Control[0]; }
    void SetChildControlWidth(bool v) { m_Control[0] = v; SetDirty(); }
    bool ChildControlHeight() const { return m_Control[1]; }
    void SetChildControlHeight(bool v) { m_Control[1] = v; SetDirty(); }
    bool ChildScaleWidth() const { return m_UseScale[0]; }
    void SetChildScaleWidth(bool v) { m_UseScale[0] = v; SetDirty(); }
    bool ChildScaleHeight() const { return m_UseScale[1]; }
    void SetChildScaleHeight(bool v) { m_UseScale[1] = v; SetDirty(); }
    bool ReverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool v) { m_Reverse = v; SetDirty(); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(Transform* child, int axis, float& min, float& preferred, float& flexible) const;

    float m_Spacing = 0;
    bool m_ForceExpand[2] = {true, true};
    bool m_Control[2] = {true, true};
    // A child's scale change marks the layout whatever these flags say, since the observer checks
    // only for a live group on the parent.
    bool m_UseScale[2] = {false, false};
    bool m_Reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Value % 2 is 1 for the right corners and value / 2 is 1 for the lower ones: LowerLeft is 2,
// giving 0 and 1.
enum class kGRID_CORNER { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class kGRID_AXIS { Horizontal, Vertical };
enum class kGRID_CONSTRAINT { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size in rows and columns, filled along the start axis from the start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    kGRID_CORNER StartCorner() const { return m_StartCorner; }
    void SetStartCorner(kGRID_CORNER c) { m_StartCorner = c; SetDirty(); }
    kGRID_AXIS StartAxis() const { return m_StartAxis; }
    void SetStartAxis(kGRID_AXIS a) { m_StartAxis = a; SetDirty(); }
    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 s) { m_CellSize = s; SetDirty(); }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 s) { m_Spacing = s; SetDirty(); }
    kGRID_CONSTRAINT Constraint() const { return m_Constraint; }
    void SetConstraint(kGRID_CONSTRAINT c) { m_Constraint = c; SetDirty(); }
    int ConstraintCount() const { return m_ConstraintCount; }
    // Counts below 1 become 1, so 0 and -3 both store 1 and the count can be used as a divisor.
    void SetConstraintCount(int n) { m_ConstraintCount = n < 1 ? 1 : n; SetDirty(); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    kGRID_CORNER m_StartCorner = kGRID_CORNER::UpperLeft;
    kGRID_AXIS m_StartAxis = kGRID_AXIS::Horizontal;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing;
    kGRID_CONSTRAINT m_Constraint = kGRID_CONSTRAINT::Flexible;
    int m_ConstraintCount = 2;
};

} // namespace engine
