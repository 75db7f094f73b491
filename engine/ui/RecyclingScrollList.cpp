/*
 * Maps the scroll offset to a range of row indices and keeps one cell object for each row in that
 * range. Every pass parks the cells that left the range, takes cells for the rows that entered it,
 * places all of them and only then runs the fill callback on the new ones. A cell is either live,
 * keyed by its row, or in the pool, inactive and ready for reuse. Scroll moves, count changes and
 * the late update all lead to the same pass, which needs a content, a template and a known cell
 * size.
 */
#include "engine/ui/RecyclingScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void RecyclingScrollList::SetCellTemplate(const Template& tmpl) {
    // Setting a template with the same path again keeps the live and pooled cells.
    if (m_Template && m_Template->Path() == tmpl.Path()) return;
    // Cells of another template cannot be reused.
    for (auto& [index, cell] : m_Live)
        if (cell) Object::Destroy(cell.Get());
    for (auto& cell : m_Pool)
        if (cell) Object::Destroy(cell.Get());
    m_Live.clear();
    m_Pool.clear();
    m_Template = tmpl;
}

void RecyclingScrollList::SetTotalCount(int count) {
    m_TotalCount = std::max(0, count);
    UpdateCells();
}

void RecyclingScrollList::PrepareContent() {
    Transform* content = Content();
    if (!content) return;
    if (ScrollAxis() == 1) {
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
    } else {
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
    }
    // With the pivot at the top left and the anchors on the starting edge, an anchored position of
    // zero means the start of the list, which the offset conversions rely on.
    content->SetPivot({0, 1});
}

// Scrolling on moves the content up (positive y) or left (negative x), so x is negated: a content
// at x = -300 gives offset 300.
float RecyclingScrollList::ScrollOffset() const {
    Transform* content = Content();
    if (!content) return 0;
    return ScrollAxis() == 1 ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

// Writes the position directly, so neither OnContentMoved nor the value event runs; ScrollToCell
// therefore updates the cells itself.
void RecyclingScrollList::SetScrollOffset(float offset) {
    Transform* content = Content();
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    if (ScrollAxis() == 1)
        p.y = offset;
    else
        p.x = -offset;
    content->SetAnchoredPosition(p);
    StopMovement();
}

// Fills in only the size components that are not positive, by measuring a pooled or newly built
// cell. A new probe is parked inactive in the pool, so it is used later rather than wasted. A cell
// without a usable size counts as 100.
bool RecyclingScrollList::EnsureCellSize() {
    if (m_CellSize.x > 0 && m_CellSize.y > 0) return true;
    if (!m_Template || !Content()) return false;
    SceneObject* probe = m_Pool.empty() ? nullptr : m_Pool.back().Get();
    if (!probe) {
        probe = Instantiate(*m_Template, Content());
        if (!probe) return false;
        probe->SetActive(false);
        m_Pool.emplace_back(probe);
    }
    Vector2 size = probe->GetTransform()->RectSize();
    if (m_CellSize.x <= 0) m_CellSize.x = size.x > 0 ? size.x : 100;
    if (m_CellSize.y <= 0) m_CellSize.y = size.y > 0 ? size.y : 100;
    return true;
}

float RecyclingScrollList::ContentLength() const {
    int axis = ScrollAxis();
    // Rounds up so a part-filled last line counts: 10 cells at 3 per line give 12 / 3 = 4 lines.
    int lines = (m_TotalCount + m_PerLine - 1) / m_PerLine;
    float pad = axis == 1 ? m_Padding.Vertical() : m_Padding.Horizontal();
    // Spacing lies only between lines: 4 lines of 50 with spacing 10 and padding 5 + 5 take 10 +
    // 200 + 30 = 240.
    return pad + lines * At(m_CellSize, axis) + std::max(0, lines - 1) * At(m_Spacing, axis);
}

// Pooled handles whose object is gone or about to be destroyed are dropped on the way; a new cell
// is built only once the pool is empty. Returns null if the template builds nothing.
SceneObject* RecyclingScrollList::TakeCell() {
    while (!m_Pool.empty()) {
        Ref<SceneObject> cell = m_Pool.back();
        m_Pool.pop_back();
        if (cell && !cell->IsDestroyPending()) {
            cell->SetActive(true);
            return cell.Get();
        }
    }
    SceneObject* cell = Instantiate(*m_Template, Content());
    if (!cell) Log::Error("RecyclingScrollList: the cell template " + m_Template->Path() + " built nothing");
    return cell;
}

void RecyclingScrollList::Park(SceneObject* cell) {
    cell->SetActive(false);
    m_Pool.emplace_back(cell);
}

void RecyclingScrollList::PlaceCell(SceneObject* cell, int index) const {
    Transform* t = cell->GetTransform();
    int line = index / m_PerLine, slot = index % m_PerLine;
    float along = (ScrollAxis() == 1 ? m_Padding.Top : m_Padding.Left) +
                  line * (At(m_CellSize, ScrollAxis()) + At(m_Spacing, ScrollAxis()));
    float across = (ScrollAxis() == 1 ? m_Padding.Left : m_Padding.Top) +
                   slot * (At(m_CellSize, 1 - ScrollAxis()) + At(m_Spacing, 1 - ScrollAxis()));
    float x = ScrollAxis() == 1 ? across : along;
    float y = ScrollAxis() == 1 ? along : across;
    t->SetAnchorMin({0, 1});
    t->SetAnchorMax({0, 1});
    t->SetSizeDelta(m_CellSize);
    Vector2 pivot = t->Pivot();
    // The anchored position is that of the pivot, and y runs downwards from the top. A 100 x 50
    // cell with a centred pivot at x = 0, y = 120 lands at (50, -145).
    t->SetAnchoredPosition({x + m_CellSize.x * pivot.x, -y - m_CellSize.y * (1 - pivot.y)});
}

void RecyclingScrollList::UpdateCells() {
    // A fill callback that changes the count or scrolls comes back here while the pass is running;
    // the nested call returns at once and a later update picks up the change.
    if (m_Updating || !Content() || !m_Template) return;
    m_Updating = true;
    // Cells destroyed from outside leave the map first, so their rows get a new cell and a fill in
    // this pass.
    for (auto it = m_Live.begin(); it != m_Live.end();)
        it = it->second && !it->second->IsDestroyPending() ? std::next(it) : m_Live.erase(it);
    if (!EnsureCellSize()) {
        m_Updating = false;
        return;
    }
    PrepareContent();
    int axis = ScrollAxis();
    float length = ContentLength();
    Content()->SetSizeWithCurrentAnchors(axis, length);

    float view = At(Viewport()->RectSize(), axis);
    float offset = ScrollOffset();
    float start = axis == 1 ? m_Padding.Top : m_Padding.Left;
    float cell = At(m_CellSize, axis);
    float step = cell + At(m_Spacing, axis);
    int lines = (m_TotalCount + m_PerLine - 1) / m_PerLine;
    // This start describes an empty range, which stands when there are no lines or the step is not
    // positive.
    int firstLine = 0, lastLine = -1;
    if (lines > 0 && step > 0) {
        // Line k spans [start + k * step, start + k * step + cell) along the content.
        firstLine = std::max(0, static_cast<int>(std::floor((offset - start - cell) / step)) + 1);
        // With cells of 50, spacing 10, no padding, offset 120 and a view of 200, the first line
        // is floor(70 / 60) + 1 = 2 and the last is ceil(320 / 60) - 1 = 5. A line that merely
        // touches the view's edge stays out.
        lastLine = std::min(lines - 1, static_cast<int>(std::ceil((offset + view - start) / step)) - 1);
    }
    int firstIndex = firstLine * m_PerLine;
    // The last line may be part-filled, so the end is capped at the total count.
    int endIndex = lastLine < firstLine ? firstIndex : std::min(m_TotalCount, (lastLine + 1) * m_PerLine);

    // Parking comes before taking, so cells that scroll out serve the rows scrolling in during the
    // same pass.
    for (auto it = m_Live.begin(); it != m_Live.end();) {
        if (it->first < firstIndex || it->first >= endIndex) {
            Park(it->second.Get());
            it = m_Live.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<int, Ref<SceneObject>>> filled;
    for (int i = firstIndex; i < endIndex; ++i) {
        if (m_Live.count(i)) continue;
        SceneObject* c = TakeCell();
        // If the template fails once, stopping here avoids the same error for each remaining row.
        if (!c) break;
        m_Live[i] = c;
        filled.emplace_back(i, c);
    }
    // Cells that stayed live are placed again too, since size, spacing, padding or the line count
    // may have changed.
    for (auto& [index, c] : m_Live) PlaceCell(c.Get(), index);
    // Fill last: a callback may change the list, and the cells stay valid handles.
    for (auto& [index, c] : filled)
        if (c && m_Fill) m_Fill(index, c.Get());
    m_Updating = false;
}

// Parking every live cell first makes each visible row count as new, so the update fills all of
// them, unlike a plain scroll.
void RecyclingScrollList::RefillCells(int startIndex) {
    for (auto& [index, cell] : m_Live)
        if (cell) Park(cell.Get());
    m_Live.clear();
    if (!EnsureCellSize()) return;
    PrepareContent();
    ScrollToCell(startIndex);
    UpdateCells();
}

void RecyclingScrollList::ScrollToCell(int index) {
    if (!Content() || !EnsureCellSize()) return;
    int axis = ScrollAxis();
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
    // order.
    index = std::clamp(index, 0, std::max(0, m_TotalCount - 1));
    float start = axis == 1 ? m_Padding.Top : m_Padding.Left;
    // The first line scrolls to 0 so that the leading padding shows. Others go to their own start:
    // padding 5, step 60 and index 4 at 2 per line give 5 + 2 * 60 = 125.
    float target = index / m_PerLine == 0 ? 0 : start + (index / m_PerLine) * (At(m_CellSize, axis) + At(m_Spacing, axis));
    float maxOffset = std::max(0.0f, ContentLength() - At(Viewport()->RectSize(), axis));
    SetScrollOffset(std::clamp(target, 0.0f, maxOffset));
    UpdateCells();
}

void RecyclingScrollList::RefreshCells() {
    // Iterates over a copy because the callback may change the live map.
    std::vector<std::pair<int, Ref<SceneObject>>> live(m_Live.begin(), m_Live.end());
    for (auto& [index, c] : live)
        if (c && m_Fill) m_Fill(index, c.Get());
}

void RecyclingScrollList::ClearCells() {
    // The count is zeroed before the length is computed, so the content shrinks to its padding
    // alone.
    m_TotalCount = 0;
    for (auto& [index, cell] : m_Live)
        if (cell) Park(cell.Get());
    m_Live.clear();
    SetScrollOffset(0);
    if (Transform* content = Content(); content && m_CellSize.x > 0) content->SetSizeWithCurrentAnchors(ScrollAxis(), ContentLength());
}

std::vector<SceneObject*> RecyclingScrollList::LiveCells() const {
    std::vector<SceneObject*> out;
    for (auto& [index, cell] : m_Live)
        if (cell) out.push_back(cell.Get());
    return out;
}

// The map is sorted by row index, so its two ends are the first and last live rows.
int RecyclingScrollList::FirstLiveIndex() const { return m_Live.empty() ? -1 : m_Live.begin()->first; }
int RecyclingScrollList::LastLiveIndex() const { return m_Live.empty() ? -1 : m_Live.rbegin()->first; }

SceneObject* RecyclingScrollList::CellAt(int index) const {
    auto it = m_Live.find(index);
    return it == m_Live.end() ? nullptr : it->second.Get();
}

// Counts only handles that still refer to an object, so the result can be below the pool's size.
int RecyclingScrollList::PooledCount() const {
    int n = 0;
    for (auto& c : m_Pool)
        if (c) ++n;
    return n;
}

void RecyclingScrollList::LateUpdate() {
    // The base class glides the content first, so the update that follows sees this frame's final
    // offset and also catches changes of view size or settings.
    ScrollRect::LateUpdate();
    UpdateCells();
}

void RecyclingScrollList::OnContentMoved() { UpdateCells(); }

} // namespace engine
