/*
 * Arranges child rectangles in a row, a column or a grid. The passes depend on their order: the
 * horizontal calculation collects the children and totals their sizes, the vertical one reuses
 * that list, and the placing methods read the list and, for rows and columns, the stored totals.
 * Positions run from the left or top edge until SetChildAlongAxis turns them into anchored
 * positions. Rows and columns share their routines, told apart by an axis number and a flag, while
 * the grid works from a fixed cell size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Axis 0 is x and 1 is y throughout, so one routine can serve both directions.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

// The rebuilder knows the group by raw pointer, so it must be told before the memory goes.
LayoutGroup::~LayoutGroup() { LayoutRebuilder::Unregister(this); }

// Rebuilds the child list from nothing. The later passes use these raw pointers without checking
// them again, so this has to run first whenever the children may have changed.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    for (Transform* child : GetTransform()->Children()) {
        SceneObject* o = child->GetSceneObject();
        if (!o->ActiveInHierarchy() || o->IsDestroyPending() || !child->IsRect()) continue;
        if (LayoutUtility::IgnoresLayout(o)) continue;
        m_RectChildren.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

// Reads the alignment as a cell in rows of three: value 5 gives 5 % 3 = 2, so 1 across, and 5 / 3
// = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_ChildAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Where the content begins, padding included. In a width of 200 with padding 10 on both sides and
// content of 100, the surplus is 80, so centring starts at 10 + 40 = 50. A negative surplus moves
// the start back, so centred content overflows on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    float available = Axis(GetTransform()->RectSize(), axis);
    float surplus = available - required;
    return (axis == 0 ? m_Padding.Left : m_Padding.Top) + surplus * AlignmentOnAxis(axis);
}

// Resizes and places the child on one axis and leaves the other axis's size and position values as
// they are. With both anchors at the top left corner, pos is the distance from the left or top
// edge.
void LayoutGroup::SetChildAlongAxis(Transform* child, int axis, float pos, float size, float scale) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 sd = child->SizeDelta();
    Axis(sd, axis) = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->AnchoredPosition();
    Vector2 pivot = child->Pivot();
    // The anchored position locates the pivot, not the edge. With pos 10, size 40, a middle pivot
    // and scale 1 it is 30 across, and -30 down because y grows upwards.
    Axis(ap, axis) = axis == 0 ? pos + size * pivot.x * scale : -pos - size * (1 - pivot.y) * scale;
    child->SetAnchoredPosition(ap);
}

// Places the child but keeps its size, for axes the group does not control.
void LayoutGroup::SetChildAlongAxis(Transform* child, int axis, float pos) {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    float size = Axis(child->SizeDelta(), axis);
    float scale = Axis(child->LocalScale(), axis);
    Vector2 ap = child->AnchoredPosition();
    Vector2 pivot = child->Pivot();
    Axis(ap, axis) = axis == 0 ? pos + size * pivot.x * scale : -pos - size * (1 - pivot.y) * scale;
    child->SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(Transform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (!m_Control[axis]) {
        // The current size serves as both minimum and preferred, so an uncontrolled child counts
        // in full.
        min = Axis(child->SizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // A share of at least 1 lets children that ask for no extra room take part in dividing the
    // surplus.
    if (m_ForceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis runs across the flow: the width of a column or the height of a row.
    bool alongOther = isVertical ^ (axis == 1);
    const auto& children = RectChildren();
    for (Transform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (m_UseScale[axis]) {
            float s = Axis(child->LocalScale(), axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        // Across the flow the largest child decides; along it sizes add up. A column with vertical
        // padding 20, spacing 5 and heights 30 and 40 reaches 20 + 35 + 45 = 100, and the last
        // spacing comes off below, leaving 95.
        if (alongOther) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Axis(GetTransform()->RectSize(), axis);
    float padding = axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical();
    bool alongOther = isVertical ^ (axis == 1);
    // A copy, so that reversing does not disturb the list the other passes read.
    std::vector<Transform*> children = RectChildren();
    if (m_Reverse) std::reverse(children.begin(), children.end());
    float alignment = AlignmentOnAxis(axis);
    if (alongOther) {
        float inner = size - padding;
        for (Transform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            float scale = m_UseScale[axis] ? Axis(child->LocalScale(), axis) : 1.0f;
            // The child fills the inner space within its bounds. With 100 inside, minimum 20 and
            // preferred 60 it gets 60; a flexible child gets the whole 100.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required * scale);
            if (m_Control[axis]) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within the room computed for it: a width
                // of 60 in 100, centred, moves by 20.
                float offsetInCell = (required - Axis(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? m_Padding.Left : m_Padding.Top;
    float flexibleMultiplier = 0;
    // Both numbers include the padding. Room to spare either shifts the whole block by the
    // alignment, when no child is flexible, or is shared out per flexible unit: 300 against a
    // preferred 200 with 4 units gives 25 each.
    float surplus = size - m_TotalPreferred[axis];
    if (surplus > 0) {
        if (m_TotalFlexible[axis] == 0)
            pos = StartOffset(axis, m_TotalPreferred[axis] - padding);
        else if (m_TotalFlexible[axis] > 0)
            flexibleMultiplier = surplus / m_TotalFlexible[axis];
    }
    float minMaxLerp = 0;
    // When space is short, children shrink together from preferred towards minimum. With totals
    // 100 and 200 and a size of 150 the factor is 0.5, so a child with minimum 20 and preferred 60
    // gets 40. Equal totals are skipped, as they would divide by zero.
    if (m_TotalMin[axis] != m_TotalPreferred[axis])
        minMaxLerp = Clamp01((size - m_TotalMin[axis]) / (m_TotalPreferred[axis] - m_TotalMin[axis]));
    for (Transform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float scale = m_UseScale[axis] ? Axis(child->LocalScale(), axis) : 1.0f;
        float childSize = LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (m_Control[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - Axis(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // The step uses the scaled size, matching the scaled totals from CalcAlongAxis.
        pos += childSize * scale + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: it fills the list that the totals are computed from.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (m_Constraint == kGRID_CONSTRAINT::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == kGRID_CONSTRAINT::FixedRowCount) {
        // Rounds up, so 10 children in 4 rows need 3 columns. The small subtraction keeps float
        // error from adding a column to an exact division.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(m_ConstraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a nearly square grid: 7 children give 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(m_Padding.Horizontal());
    // A line of n cells has n - 1 gaps, hence one spacing less: 3 cells of 100 with spacing 10
    // take 330 - 10 = 320.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(RectChildren().size());
    int minRows;
    if (m_Constraint == kGRID_CONSTRAINT::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(m_ConstraintCount) - 0.001f));
    } else if (m_Constraint == kGRID_CONSTRAINT::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        // The row count follows from the actual width, so the width has to be settled before this
        // pass.
        float width = GetTransform()->RectWidth();
        // One spacing is added because the last cell needs no gap after it: a width of 320 without
        // padding gives 330 / 110 = 3 columns.
        int cellsX = std::max(1, static_cast<int>(std::floor((width - m_Padding.Horizontal() + m_Spacing.x + 0.001f) /
                                                             (m_CellSize.x + m_Spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellsX)));
    }
    float space = m_Padding.Vertical() + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    int count = static_cast<int>(children.size());
    // The horizontal call only sizes the cells; both axes are placed in the vertical one,
    // where the column count is known.
    if (axis == 0) {
        for (Transform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    Vector2 size = GetTransform()->RectSize();
    int cellsX = 1, cellsY = 1;
    if (m_Constraint == kGRID_CONSTRAINT::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        // Integer division rounded up: 7 children in 3 columns make 3 rows.
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (m_Constraint == kGRID_CONSTRAINT::FixedRowCount) {
        cellsY = m_ConstraintCount;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // Cells that take up no room would divide by zero or less, so the count is unbounded here
        // and cut down to the children below.
        cellsX = m_CellSize.x + m_Spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - m_Padding.Horizontal() + m_Spacing.x + 0.001f) /
                                                               (m_CellSize.x + m_Spacing.x))));
        cellsY = m_CellSize.y + m_Spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - m_Padding.Vertical() + m_Spacing.y + 0.001f) /
                                                               (m_CellSize.y + m_Spacing.y))));
    }
    // The corner's value splits into two flags, right and bottom: 3 sets both, 2 only the bottom.
    int cornerX = static_cast<int>(m_StartCorner) % 2;
    int cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (m_StartAxis == kGRID_AXIS::Horizontal) {
        perMainAxis = cellsX;
        // Counts only columns that are used, so that alignment works on the real block: 2 children
        // where 5 would fit are aligned as 2 columns.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis)))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis)))));
    }
    Vector2 required{actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x,
                     actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (m_StartAxis == kGRID_AXIS::Horizontal) {
            // With 3 cells per line, child 5 lands in column 2, row 1; in the branch below it
            // lands in column 1, row 2.
            posX = i % perMainAxis;
            posY = i / perMainAxis;
        } else {
            posX = i / perMainAxis;
            posY = i % perMainAxis;
        }
        // Mirrors the index within the used cells: of 3 columns, the first becomes column 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(children[i], 0, start.x + (m_CellSize.x + m_Spacing.x) * posX, m_CellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (m_CellSize.y + m_Spacing.y) * posY, m_CellSize.y);
    }
}

} // namespace engine
