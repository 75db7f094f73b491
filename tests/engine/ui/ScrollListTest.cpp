/*
 * Checks which rows a recycling list keeps alive, which it fills again and how many cells it
 * really builds. The fixture sets up a vertical list 300 high with rows of 100, and its two
 * callbacks record the work: the template counts builds, the fill callback logs row numbers and
 * names the cell after its row. The tests call the list directly and step no frames, so each
 * result must be there when the call returns.
 */
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RecyclingScrollList.h"

using namespace engine;

class ScrollListTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        m_Builds = 0;
        // Runs when a new cell is built, not when one is reused, so the counter tells building
        // from refilling.
        m_Template = std::make_unique<Template>("Prefabs/Test/Row", [this](SceneObject& root) {
            ++m_Builds;
            root.GetTransform()->SetIsRect(true);
            root.GetTransform()->SetSizeDelta({200, 100});
        });
        SceneObject* view = MakeRect("List", Root(), {200, 300});
        m_List = view->AddComponent<RecyclingScrollList>();
        m_List->SetHorizontal(false);
        SceneObject* content = MakeRect("Content", view->GetTransform(), {0, 0});
        m_List->SetContent(content->GetTransform());
        m_List->SetCellTemplate(*m_Template);
        m_List->SetFillCallback([this](int row, SceneObject* cell) {
            m_Filled.push_back(row);
            cell->SetName("Row" + std::to_string(row));
        });
    }

    // A name comes from the last fill, so this shows the row each live cell stands for, and in
    // what order.
    std::vector<std::string> LiveNames() const {
        std::vector<std::string> names;
        for (SceneObject* c : m_List->LiveCells()) names.push_back(c->Name());
        return names;
    }

    std::unique_ptr<Template> m_Template;
    RecyclingScrollList* m_List = nullptr;
    std::vector<int> m_Filled;
    int m_Builds = 0;
};

TEST_F(ScrollListTest, FillsOnlyTheRowsInViewAndReusesCellsAfterAJump) {
    m_List->SetTotalCount(50);
    EXPECT_EQ(m_Filled, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"Row0", "Row1", "Row2"}));
    EXPECT_FLOAT_EQ(m_List->Content()->RectHeight(), 5000);

    m_Filled.clear();
    m_List->RefillCells(20);
    EXPECT_EQ(m_Filled, (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"Row20", "Row21", "Row22"}));

    m_Filled.clear();
    // Row 49 starts at 4900, but the content can scroll only 5000 - 300 = 4700, so row 47 is at
    // the top.
    m_List->ScrollToCell(49);
    EXPECT_EQ(m_List->FirstLiveIndex(), 47) << "the view stops at the end of the content";
    EXPECT_EQ(m_List->LastLiveIndex(), 49);
    EXPECT_EQ(m_Filled, (std::vector<int>{47, 48, 49}));
    EXPECT_EQ(m_Builds, 3) << "cells are reused, never more than the view needs";
}

TEST_F(ScrollListTest, ViewportSizeDecidesHowManyCellsLive) {
    m_List->SetTotalCount(50);
    m_List->RefillCells();
    // The view now covers 50 to 350, which touches rows 0 to 3.
    m_List->Content()->SetAnchoredPosition({0, 50});
    m_List->UpdateCells();
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"Row0", "Row1", "Row2", "Row3"})) << "a half row shows at each end";

    m_List->Viewport()->SetSizeDelta({200, 520});
    m_List->RefillCells();
    EXPECT_EQ(m_List->LiveCells().size(), 6u);

    m_List->SetTotalCount(2);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"Row0", "Row1"}));
    m_List->ClearCells();
    EXPECT_TRUE(m_List->LiveCells().empty());
    // Cells dropped when the count fell to 2 went to the pool too: 4 from then and 2 from the
    // clearing.
    EXPECT_EQ(m_List->PooledCount(), 6);
}

TEST_F(ScrollListTest, GridLinesHoldSeveralCellsAndScrollingByDragRefills) {
    m_List->SetConstraintCount(2);
    m_List->SetCellSize({100, 100});
    m_List->SetTotalCount(9);
    m_List->RefillCells();
    EXPECT_EQ(m_List->LiveCells().size(), 6u);
    // Nine cells in lines of two need five lines, the last half full.
    EXPECT_FLOAT_EQ(m_List->Content()->RectHeight(), 500);
    Transform* second = m_List->CellAt(1)->GetTransform();
    EXPECT_FLOAT_EQ(second->AnchoredPosition().x, 150) << "second cell of the line, pivot centred";

    m_Filled.clear();
    m_List->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(m_List->Content()->AnchoredPosition().y, 200);
    EXPECT_EQ(m_List->FirstLiveIndex(), 4);
    EXPECT_EQ(m_List->LastLiveIndex(), 8);
    EXPECT_EQ(m_Filled, (std::vector<int>{6, 7, 8}));
    EXPECT_NEAR(m_List->VerticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollListTest, CellDestroyedFromOutsideIsReplaced) {
    m_List->SetTotalCount(10);
    m_List->RefillCells();
    // Leaves a gap in the middle of the live range; only that row may be filled again.
    Object::DestroyImmediate(m_List->CellAt(1));
    m_Filled.clear();
    m_List->UpdateCells();
    EXPECT_EQ(m_Filled, std::vector<int>{1});
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"Row0", "Row1", "Row2"}));
}
