/*
 * Checks the positions and sizes that layout groups and fitters give to rectangles on a test
 * canvas. A test builds a panel, adds the component and its children, then runs the layout, either
 * at once through LayoutRebuilder or by stepping a frame, which also shows that changes are picked
 * up without an explicit rebuild. Positions are compared as distances from the parent's top-left
 * corner with y down, so the expected numbers are plain sums of padding, sizes and spacing.
 */
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

class LayoutTest : public UIFixture {
protected:
    // A 400 x 300 panel centred on the canvas, so its top-left corner is at (-200, 150) locally.
    SceneObject* Panel() { return MakeRect("Panel", Root(), {400, 300}); }
    // Returned in creation order, which is the order the groups lay them out in. The size is only
    // a starting value: the grid replaces 30 x 30 by its cell size.
    static std::vector<SceneObject*> Children(SceneObject* parent, int n, Vector2 size = {30, 30}) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("c" + std::to_string(i), parent->GetTransform(), size));
        return out;
    }
    // The child's top-left corner relative to the parent's top-left corner, y down.
    static Vector2 TopLeftInParent(SceneObject* child) {
        Transform* t = child->GetTransform();
        Rect parent = t->Parent()->GetRect();
        Vector3 p = t->LocalPosition();
        Rect r = t->GetRect();
        // The local position runs from the parent's pivot to the child's, and each rect is
        // measured from its own pivot, so both are added before the parent's edge is taken off. A
        // 30 x 30 child centred at (-185, 135) in the panel gives x = -185 - 15 + 200 = 0 and y =
        // 150 - (135 + 15) = 0. Scale and rotation are not counted.
        return {p.x + r.xMin() - parent.xMin(), parent.yMax() - (p.y + r.yMax())};
    }
};

TEST_F(LayoutTest, GridPlacesCellsFromItsStartCornerAlongItsStartAxis) {
    struct Case {
        kGRID_CORNER Corner;
        kGRID_AXIS Axis;
        kTEXT_ANCHOR Alignment;
        std::vector<Vector2> Expected; // top-left of each of five children
    };
    // Cells 100 x 50, spacing (10, 5), padding left 5 / top 10, three columns:
    // a block of 320 x 105 inside 400 x 300.
    const Case cases[] = {
        {kGRID_CORNER::UpperLeft, kGRID_AXIS::Horizontal, kTEXT_ANCHOR::UpperLeft,
         {{5, 10}, {115, 10}, {225, 10}, {5, 65}, {115, 65}}},
        {kGRID_CORNER::UpperLeft, kGRID_AXIS::Horizontal, kTEXT_ANCHOR::UpperCenter,
         {{42.5f, 10}, {152.5f, 10}, {262.5f, 10}, {42.5f, 65}, {152.5f, 65}}},
        {kGRID_CORNER::LowerRight, kGRID_AXIS::Horizontal, kTEXT_ANCHOR::UpperLeft,
         {{225, 65}, {115, 65}, {5, 65}, {225, 10}, {115, 10}}},
        {kGRID_CORNER::UpperLeft, kGRID_AXIS::Vertical, kTEXT_ANCHOR::LowerRight,
         // Vertical fill with three columns fixed gives two rows: cells go down first.
         {{80, 195}, {80, 250}, {190, 195}, {190, 250}, {300, 195}}},
    };
    for (const Case& c : cases) {
        SceneObject* panel = Panel();
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 5});
        // The order is left, right, top, bottom. Left 5 leaves 395 of the width, so centring the
        // 320 block starts it at 5 + (395 - 320) / 2 = 42.5.
        grid->SetPadding({5, 0, 10, 0});
        grid->SetConstraint(kGRID_CONSTRAINT::FixedColumnCount);
        grid->SetConstraintCount(3);
        // The corner picks the cell child 0 takes, not where the block stands. LowerRight keeps
        // the block at (5, 10) and starts in its last column and row: 5 + 2 * 110 = 225 and 10 +
        // 55 = 65.
        grid->SetStartCorner(c.Corner);
        grid->SetStartAxis(c.Axis);
        // Alignment moves the block as a whole: LowerRight puts its corner at 400 - 320 = 80 and
        // 300 - 105 = 195.
        grid->SetChildAlignment(c.Alignment);
        auto kids = Children(panel, 5);
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetTransform());
        for (size_t i = 0; i < kids.size(); ++i) {
            Vector2 at = TopLeftInParent(kids[i]);
            EXPECT_NEAR(at.x, c.Expected[i].x, 0.01f) << "corner " << int(c.Corner) << " child " << i;
            EXPECT_NEAR(at.y, c.Expected[i].y, 0.01f) << "corner " << int(c.Corner) << " child " << i;
            EXPECT_EQ(kids[i]->GetTransform()->RectSize(), Vector2(100, 50));
        }
        Object::DestroyImmediate(panel);
    }
}

TEST_F(LayoutTest, GridSkipsInactiveAndIgnoredChildrenAndRunsInTheFrame) {
    SceneObject* panel = Panel();
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    auto kids = Children(panel, 4);
    // Neither this child nor the ignored one may use up a cell, so child 2 lands in the first.
    kids[0]->SetActive(false);
    kids[1]->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Frame();
    // Flexible: four columns fit in 400.
    EXPECT_EQ(TopLeftInParent(kids[2]), Vector2(0, 0));
    EXPECT_EQ(TopLeftInParent(kids[3]), Vector2(100, 0));
    EXPECT_EQ(kids[1]->GetTransform()->RectSize(), Vector2(30, 30)) << "an ignored child keeps its own size";

    // Activation alone must cause a new layout in the next frame. Child 0 takes the first cell and
    // child 3 moves from 100 to 200, while child 1 still holds none.
    kids[0]->SetActive(true);
    Frame();
    EXPECT_EQ(TopLeftInParent(kids[0]), Vector2(0, 0));
    EXPECT_EQ(TopLeftInParent(kids[3]), Vector2(200, 0));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByPreferredAndFlexibleSizes) {
    SceneObject* panel = Panel();
    auto* row = panel->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 10, 0, 0});
    row->SetSpacing(20);
    // Expansion is off so that the spare width goes only to the child with a flexible width.
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto kids = Children(panel, 3);
    auto* e0 = kids[0]->AddComponent<LayoutElement>();
    e0->SetPreferredWidth(50);
    e0->SetPreferredHeight(40);
    auto* e1 = kids[1]->AddComponent<LayoutElement>();
    e1->SetPreferredWidth(100);
    e1->SetFlexibleWidth(1);
    auto* e2 = kids[2]->AddComponent<LayoutElement>();
    e2->SetPreferredWidth(60);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetTransform());

    // 400 - 20 padding - 40 spacing - 210 preferred leaves 130 for the one flexible child.
    EXPECT_EQ(TopLeftInParent(kids[0]), Vector2(10, 0));
    EXPECT_EQ(kids[0]->GetTransform()->RectSize(), Vector2(50, 40));
    // 10 padding + 50 + 20 spacing = 80. The width is 100 + 130 = 230, so the next child starts at
    // 80 + 230 + 20 = 330 and ends at 390, just before the right padding.
    EXPECT_EQ(TopLeftInParent(kids[1]), Vector2(80, 0));
    EXPECT_EQ(kids[1]->GetTransform()->RectWidth(), 230);
    EXPECT_EQ(TopLeftInParent(kids[2]), Vector2(330, 0));
    EXPECT_FLOAT_EQ(row->PreferredWidth(), 20 + 40 + 210);
}

TEST_F(LayoutTest, VerticalGroupWithContentSizeFitterGrowsToItsChildren) {
    SceneObject* list = MakeRect("List", Root(), {200, 10});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(5);
    column->SetPadding({0, 0, 8, 2});
    // Heights stay the children's own, so the 60 set on child 1 below counts in the fitted height.
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(kFIT_MODE::PreferredSize);
    auto kids = Children(list, 3, {50, 40});
    kids[1]->GetTransform()->SetSizeDelta({50, 60});
    Frame();
    EXPECT_FLOAT_EQ(list->GetTransform()->RectHeight(), 8 + 40 + 5 + 60 + 5 + 40 + 2);
    EXPECT_EQ(TopLeftInParent(kids[2]), Vector2(0, 8 + 40 + 5 + 60 + 5));
    EXPECT_FLOAT_EQ(kids[2]->GetTransform()->RectWidth(), 200) << "width is controlled and expanded";
}

TEST_F(LayoutTest, AspectRatioFitterFitsOrEnvelopesItsParent) {
    SceneObject* panel = Panel();
    SceneObject* pic = MakeRect("Pic", panel->GetTransform(), {10, 10});
    auto* fitter = pic->AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(2);
    fitter->SetAspectMode(kASPECT_MODE::FitInParent);
    LayoutRebuilder::ForceRebuildLayoutImmediate(pic->GetTransform());
    // A ratio of 2 in 400 x 300: the full width needs a height of 200, which fits inside. To cover
    // the parent the full height is taken instead, which needs a width of 600.
    EXPECT_EQ(pic->GetTransform()->RectSize(), Vector2(400, 200));
    fitter->SetAspectMode(kASPECT_MODE::EnvelopeParent);
    LayoutRebuilder::ForceRebuildLayoutImmediate(pic->GetTransform());
    EXPECT_EQ(pic->GetTransform()->RectSize(), Vector2(600, 300));
}
