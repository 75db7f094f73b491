/*
 * Checks that the per-frame layout pass rebuilds only the layout roots a change touches and still
 * places things as a full rebuild would. A hook on LayoutRebuilder records the name of each
 * rebuilt root in m_Rebuilt. The tests settle the tree with Frame, clear that record, make a
 * change and run another frame. They then take a snapshot of the placements, call RebuildAll and
 * compare. The snapshot has to come before RebuildAll, which would otherwise hide anything the
 * frame's pass had missed.
 */
#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {
// Where everything under a root was placed.
struct Placement {
    std::string Name;
    Vector2 Position, Size;
    // Compares the floats exactly, so the frame's pass and a full rebuild must agree to the last
    // bit and not merely come close.
    bool operator==(const Placement&) const = default;
};

// Adds the object itself and then its children, depth first and in sibling order, so a changed
// order of siblings shows as a difference even where sizes agree.
void Collect(Transform* t, std::vector<Placement>& out) {
    out.push_back({t->Name(), t->AnchoredPosition(), t->RectSize()});
    for (Transform* c : t->Children()) Collect(c, out);
}

std::vector<Placement> Placements(Transform* root) {
    std::vector<Placement> out;
    Collect(root, out);
    return out;
}

// Lets a failed comparison print placements in readable form. It sits in the same namespace as
// Placement so that the test library finds it through the argument's type.
std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << p.Name << " at (" << p.Position.x << ", " << p.Position.y << ") size (" << p.Size.x << ", " << p.Size.y << ")";
}

class LayoutPassTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        LayoutRebuilder::SetRebuildHook([this](Transform* t) { m_Rebuilt.push_back(t->Name()); });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is removed before the base class tears
        // down the scene and before the fixture itself goes.
        LayoutRebuilder::SetRebuildHook(nullptr);
        UIFixture::TearDown();
    }

    // A list sized to its rows by a fitter; each row lays out an icon, a name and a count.
    SceneObject* MakeList(const std::string& name) {
        SceneObject* list = MakeRect(name, Root(), {300, 10});
        auto* column = list->AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(4);
        // Rows keep the height they are given, and the fitter adds them up: three rows of 40 and
        // two gaps of 4 make 128 before any padding, which replaces the 10 the list starts with.
        column->SetChildControlHeight(false);
        column->SetChildForceExpandHeight(false);
        list->AddComponent<ContentSizeFitter>()->SetVerticalFit(kFIT_MODE::PreferredSize);
        for (int r = 0; r < 3; ++r) AddRow(list, "Row" + std::to_string(r));
        return list;
    }
    // The row has a layout group of its own but sits in the list's group, so a change inside it is
    // expected to rebuild the list and not the row alone. Width is not forced to expand, which
    // lets a longer name push the count along.
    SceneObject* AddRow(SceneObject* list, const std::string& name) {
        SceneObject* row = MakeRect(name, list->GetTransform(), {300, 40});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(6);
        h->SetChildForceExpandWidth(false);
        MakeRect("Icon", row->GetTransform(), {32, 32})->AddComponent<Image>();
        MakeText("Name", row->GetTransform(), {100, 20}, 10, "Item " + name);
        MakeText("Count", row->GetTransform(), {40, 20}, 10, "x1");
        return row;
    }

    std::vector<std::string> m_Rebuilt;
};
} // namespace

// Each case gets fresh lists and goes through four checks: an idle frame rebuilds nothing, the
// change rebuilds List once however many marks it made, the result equals that of a full rebuild,
// and the next frame is idle again. The second list, Other, is never changed; it must be missing
// from the record and keep its placements.
TEST_F(LayoutPassTest, EachChangeRebuildsItsRootOnceAndMatchesAFullRebuild) {
    struct Case {
        const char* Change;
        std::function<void(SceneObject* list)> Apply;
        bool Moves; // whether the change moves or resizes something
    };
    // Looks the row up by its current place among the siblings, so the same index names another
    // row after a removal or a reorder.
    auto row = [](SceneObject* list, int i) { return list->GetTransform()->GetChild(i); };
    const Case cases[] = {
        {"size", [&](SceneObject* l) { row(l, 1)->SetSizeDelta({300, 60}); }, true},
        {"text", [&](SceneObject* l) { row(l, 0)->Find("Name")->GetSceneObject()->GetComponent<Text>()->SetText("A much longer name"); }, true},
        {"active", [&](SceneObject* l) { row(l, 0)->GetSceneObject()->SetActive(false); }, true},
        {"sibling order", [&](SceneObject* l) { row(l, 2)->SetAsFirstSibling(); }, true},
        {"child added", [&](SceneObject* l) { MakeRect("Extra", l->GetTransform(), {300, 25}); }, true},
        {"child removed", [&](SceneObject* l) { Object::DestroyImmediate(row(l, 0)->GetSceneObject()); }, true},
        {"padding", [&](SceneObject* l) { l->GetComponent<VerticalLayoutGroup>()->SetPadding({5, 5, 12, 3}); }, true},
        {"several at once", [&](SceneObject* l) {
             row(l, 0)->Find("Count")->GetSceneObject()->GetComponent<Text>()->SetText("x1000");
             row(l, 2)->Find("Name")->GetSceneObject()->GetComponent<Text>()->SetText("Renamed item");
             l->GetComponent<VerticalLayoutGroup>()->SetSpacing(10);
         }, true},
        {"colour only", [&](SceneObject* l) { row(l, 1)->Find("Name")->GetSceneObject()->GetComponent<Text>()->SetColor(Color::Black()); }, false},
    };
    for (const Case& c : cases) {
        SceneObject* list = MakeList("List");
        SceneObject* other = MakeList("Other");
        Frame();
        m_Rebuilt.clear();
        Frame();
        EXPECT_TRUE(m_Rebuilt.empty()) << c.Change << ": a frame with no change rebuilds nothing";

        auto before = Placements(list->GetTransform());
        auto otherBefore = Placements(other->GetTransform());
        c.Apply(list);
        Frame();
        if (c.Moves) {
            EXPECT_EQ(m_Rebuilt, std::vector<std::string>{"List"}) << c.Change;
        } else {
            EXPECT_TRUE(m_Rebuilt.empty()) << c.Change;
        }
        auto afterFrame = Placements(list->GetTransform());
        if (c.Moves) {
            // Guards against a case that proves nothing: if the change had moved nothing, matching
            // a full rebuild would say little.
            EXPECT_NE(afterFrame, before) << c.Change << " moved nothing";
        }
        LayoutRebuilder::RebuildAll();
        EXPECT_EQ(afterFrame, Placements(list->GetTransform())) << c.Change << ": the frame's pass matches a full rebuild";
        EXPECT_EQ(Placements(other->GetTransform()), otherBefore) << c.Change;

        m_Rebuilt.clear();
        Frame();
        EXPECT_TRUE(m_Rebuilt.empty()) << c.Change << ": the marks are spent";
        Object::DestroyImmediate(list);
        Object::DestroyImmediate(other);
        // Spends whatever marks the destroyed lists leave behind, so they do not run into the next
        // case.
        Frame();
    }
}

TEST_F(LayoutPassTest, AStretchedInnerRootFollowsTheSizeItsParentGetsInTheSamePass) {
    // The list's group sizes the row; the panel stretches with the row and lays out its own
    // pips, so it must be rebuilt after the row got its new width, in the same frame.
    SceneObject* list = MakeRect("List", Root(), {30, 10});
    list->AddComponent<VerticalLayoutGroup>()->SetChildControlHeight(false);
    SceneObject* row = MakeRect("Row", list->GetTransform(), {30, 40});
    SceneObject* panel = MakeRect("Panel", row->GetTransform(), {0, 0});
    // Anchors at opposite corners with a size of zero make the panel exactly as large as the row.
    // The row has no layout group, so the panel is a layout root of its own and not part of the
    // list's.
    panel->GetTransform()->SetAnchorMin({0, 0});
    panel->GetTransform()->SetAnchorMax({1, 1});
    panel->AddComponent<GridLayoutGroup>()->SetCellSize({10, 10});
    for (int i = 0; i < 6; ++i) MakeRect("Pip", panel->GetTransform(), {10, 10});
    Frame();
    Transform* pips = panel->GetTransform();
    // Six pips 10 wide in a width of 30 fill two rows of three, so the last one lies lower than
    // the first. At 300 they all fit side by side and share one height.
    EXPECT_NE(pips->GetChild(5)->AnchoredPosition().y, pips->GetChild(0)->AnchoredPosition().y) << "three to a row at 30";

    m_Rebuilt.clear();
    list->GetTransform()->SetSizeDelta({300, 10});
    Frame();
    // The order counts as much as the names: with Panel first, its pips would be laid out for the
    // old width of 30.
    EXPECT_EQ(m_Rebuilt, (std::vector<std::string>{"List", "Panel"}));
    EXPECT_EQ(pips->GetChild(5)->AnchoredPosition().y, pips->GetChild(0)->AnchoredPosition().y) << "one row at 300";
    auto afterFrame = Placements(list->GetTransform());
    LayoutRebuilder::RebuildAll();
    EXPECT_EQ(afterFrame, Placements(list->GetTransform()));
}

// A new string and a new size each have to refresh the text's layout by the next frame, while the
// neighbour's measured width stays as it was. The text of 5 + 1 + 5 = 11 characters breaks at its
// space once the rectangle is 40 wide.
TEST_F(LayoutPassTest, TextsAreLaidOutOnlyWhenTheirStringSettingsOrSizeChange) {
    Text* changing = MakeText("Changing", Root(), {200, 40}, 10, "one");
    Text* still = MakeText("Still", Root(), {200, 40}, 10, "two");
    Frame();
    float stillWidth = still->GetTextInfo().LineInfo.at(0).Width;
    changing->SetText("three three");
    Frame();
    EXPECT_FALSE(changing->IsLayoutDirty());
    EXPECT_EQ(changing->GetTextInfo().CharacterCount, 11);
    EXPECT_EQ(still->GetTextInfo().LineInfo.at(0).Width, stillWidth);
    // A narrower rectangle wraps the words on the next frame without any other mark.
    changing->GetTransform()->SetSizeDelta({40, 40});
    Frame();
    EXPECT_EQ(changing->GetTextInfo().LineCount, 2);
}

TEST_F(LayoutPassTest, AChangeMarksTheRootItsControllersMakeAsTheyComeAndGo) {
    // Each case changes which objects hold live controllers, then resizes one rectangle: the
    // frame's pass rebuilds the root the controllers now make, and lays out as a full rebuild.
    struct Case {
        const char* Change;
        std::function<void(SceneObject* list, SceneObject* plain)> Apply;
        std::vector<std::string> Rebuilt; // by the resize
        enum { Icon, Leaf, Plain } Resized = Icon; // a row's icon, the plain object's child, or itself
    };
    auto rowOf = [](SceneObject* l) { return l->GetTransform()->GetChild(0)->GetSceneObject(); };
    // The expected root is the topmost object in an unbroken chain of live layout groups above the
    // resized rectangle. As built, the icon's chain is row then list, giving List. With the list's
    // group off it ends at Row0; with the row's group off the icon has no group directly above it,
    // and nothing is rebuilt even though the list's group still lives.
    const Case cases[] = {
        {"as built", [](SceneObject*, SceneObject*) {}, {"List"}},
        {"row group disabled", [&](SceneObject* l, SceneObject*) { rowOf(l)->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false); }, {}},
        {"row group enabled again", [&](SceneObject* l, SceneObject*) {
             auto* h = rowOf(l)->GetComponent<HorizontalLayoutGroup>();
             h->SetEnabled(false);
             h->SetEnabled(true);
         }, {"List"}},
        {"row group destroyed at once", [&](SceneObject* l, SceneObject*) { Object::DestroyImmediate(rowOf(l)->GetComponent<HorizontalLayoutGroup>()); }, {}},
        {"row group destroyed", [&](SceneObject* l, SceneObject*) { Object::Destroy(rowOf(l)->GetComponent<HorizontalLayoutGroup>()); }, {}},
        {"list group disabled", [](SceneObject* l, SceneObject*) { l->GetComponent<VerticalLayoutGroup>()->SetEnabled(false); }, {"Row0"}},
        {"list group destroyed", [](SceneObject* l, SceneObject*) { Object::Destroy(l->GetComponent<VerticalLayoutGroup>()); }, {"Row0"}},
        {"list deactivated and activated again", [](SceneObject* l, SceneObject*) {
             l->SetActive(false);
             l->SetActive(true);
         }, {"List"}},
        {"no controller on the plain object", [](SceneObject*, SceneObject*) {}, {}, Case::Leaf},
        {"group added to the plain object", [](SceneObject*, SceneObject* p) { p->AddComponent<HorizontalLayoutGroup>(); }, {"Plain"}, Case::Leaf},
        {"group added to the plain object disabled", [](SceneObject*, SceneObject* p) {
             p->AddComponent<HorizontalLayoutGroup>()->SetEnabled(false);
         }, {}, Case::Leaf},
        {"group added to the plain object and destroyed at once", [](SceneObject*, SceneObject* p) {
             Object::DestroyImmediate(p->AddComponent<HorizontalLayoutGroup>());
         }, {}, Case::Leaf},
        {"plain object with a group under the list", [](SceneObject* l, SceneObject* p) {
             p->AddComponent<HorizontalLayoutGroup>();
             p->GetTransform()->SetParent(l->GetTransform(), false);
         }, {"List"}, Case::Leaf},
        {"plain object under the list", [](SceneObject* l, SceneObject* p) { p->GetTransform()->SetParent(l->GetTransform(), false); }, {"List"}, Case::Plain},
    };
    for (const Case& c : cases) {
        SceneObject* list = MakeList("List");
        SceneObject* plain = MakeRect("Plain", Root(), {200, 50});
        MakeRect("Leaf", plain->GetTransform(), {20, 20});
        Frame();
        c.Apply(list, plain);
        Frame();
        Frame(); // what a deferred destroy marks at the end of a frame is rebuilt on the next
        // Forgets the rebuilds caused by the change of controllers, so that only those of the
        // resize below are counted.
        m_Rebuilt.clear();
        // Picked after the change has been applied, since the change may have given the objects
        // other parents.
        Transform* resized = c.Resized == Case::Icon   ? rowOf(list)->GetTransform()->GetChild(0)
                             : c.Resized == Case::Leaf ? plain->GetTransform()->GetChild(0)
                                                       : plain->GetTransform();
        resized->SetSizeDelta({50, 45});
        Frame();
        EXPECT_EQ(m_Rebuilt, c.Rebuilt) << c.Change;
        // Taken from the canvas root and not from the list, because the plain object may lie
        // inside the list or beside it, and both have to match the full rebuild.
        auto afterFrame = Placements(Root());
        LayoutRebuilder::RebuildAll();
        EXPECT_EQ(Placements(Root()), afterFrame) << c.Change << ": the frame's pass matches a full rebuild";
        Object::DestroyImmediate(plain); // first: it may have moved under the list
        Object::DestroyImmediate(list);
        Frame();
    }
}
