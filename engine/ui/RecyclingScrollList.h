#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// A scroll view over many rows that keeps only the rows in view alive. Cells
// are built from a template, parked when they scroll out and reused for the
// rows that scroll in; each time a cell takes a row the fill callback gets the
// row index and the cell. It scrolls vertically unless only Horizontal is
// set. Several cells may share a line (ConstraintCount), as in a grid.
class RecyclingScrollList : public ScrollRect {
public:
    using FillCallback = std::function<void(int index, SceneObject* cell)>;

    void SetCellTemplate(const Template& tmpl);
    bool HasCellTemplate() const { return m_Template.has_value(); }
    void SetFillCallback(FillCallback fill) { m_Fill = std::move(fill); }

    int TotalCount() const { return m_TotalCount; }
    // Keeps the scroll position (clamped); rows that come into view are filled.
    void SetTotalCount(int count);
    // The cell size; zero (the default) takes the template's rectangle size.
    Vector2 CellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size) { m_CellSize = size; }
    Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 s) { m_Spacing = s; }
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset p) { m_Padding = p; }
    int ConstraintCount() const { return m_PerLine; }
    void SetConstraintCount(int n) { m_PerLine = n < 1 ? 1 : n; }

    // Shows the list from the row at the top (clamped to the end) and fills
    // every live cell anew.
    void RefillCells(int startIndex = 0);
    // Fills the live cells again where they are.
    void RefreshCells();
    // No rows: every cell is parked.
    void ClearCells();
    // Moves the row to the top of the view (as far as the content allows).
    void ScrollToCell(int index);

    // The live cells, in row order.
    std::vector<SceneObject*> LiveCells() const;
    // Row of the first and last live cell; -1 when none.
    int FirstLiveIndex() const;
    int LastLiveIndex() const;
    SceneObject* CellAt(int index) const;
    int PooledCount() const;
    // Rebuilds the live range now (it also runs after every move and each late update).
    void UpdateCells();

protected:
    void LateUpdate() override;
    void OnContentMoved() override;

private:
    int ScrollAxis() const { return Vertical() || !Horizontal() ? 1 : 0; }
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    float ContentLength() const;
    bool EnsureCellSize();
    void PrepareContent();
    SceneObject* TakeCell();
    void Park(SceneObject* cell);
    void PlaceCell(SceneObject* cell, int index) const;

    std::optional<Template> m_Template;
    FillCallback m_Fill;
    int m_TotalCount = 0;
    Vector2 m_CellSize;
    Vector2 m_Spacing;
    RectOffset m_Padding;
    int m_PerLine = 1;
    std::map<int, Ref<SceneObject>> m_Live;
    std::vector<Ref<SceneObject>> m_Pool;
    bool m_Updating = false;
};

} // namespace engine
