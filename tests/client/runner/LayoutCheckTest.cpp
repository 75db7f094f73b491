/*
 * Builds small UI trees in memory, runs CheckLayout over whatever the engine then holds, and
 * compares the problems it returns with those expected. The helper functions create rects, buttons
 * and texts of known pixel sizes, so each expectation follows from arithmetic on a 400 x 300
 * screen. The first test walks a table of trees, emptying the engine before each one so that no
 * tree sees another's objects. The second test fixes the exact wording of two messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/runner/LayoutCheck.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using kKIND = LayoutProblem::kKIND;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// Every case lays out a 400 x 300 screen: one root canvas with a raycaster, and
// each screen of it a stretched child.
SceneObject* Rect(const char* name, Transform* parent, Vector2 size, Vector2 position = {}) {
    SceneObject* obj = SceneObject::CreateUI(name, parent);
    // The default anchors are kept, so the size delta is the size itself and the position counts
    // from the parent's centre: at {200, 0} on the 400-wide screen a rect is centred on the right
    // edge.
    obj->GetTransform()->SetSizeDelta(size);
    obj->GetTransform()->SetAnchoredPosition(position);
    return obj;
}
SceneObject* Stretched(const char* name, Transform* parent) {
    SceneObject* obj = SceneObject::CreateUI(name, parent);
    Transform* t = obj->GetTransform();
    // The offsets are measured from the anchors. With the anchors on the parent's corners and both
    // offsets zero, the rect equals its parent's, 400 x 300 under the root canvas, so a stretched
    // image hides all that is drawn before it.
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetOffsetMin({});
    t->SetOffsetMax({});
    return obj;
}
SceneObject* ButtonAt(const char* name, Transform* parent, Vector2 size, Vector2 position = {}) {
    SceneObject* obj = Rect(name, parent, size, position);
    // The image is the graphic that raycasts hit; cases turn on it both as a thing covered and as
    // a blocker.
    obj->AddComponent<engine::Image>();
    obj->AddComponent<engine::Button>();
    return obj;
}
// The engine's default font at size 20: ten pixels a Latin letter, lines twenty high.
engine::Text* TextAt(Transform* parent, Vector2 size, const std::string& words) {
    auto* text = Rect("Label", parent, size)->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetText(words);
    return text;
}

// One row of the table. Build receives the stretched screen and the canvas above it, so a row can
// add a sibling of the screen as well as children. Expected lists the kinds in the order
// CheckLayout reports them; an empty list means the tree must pass.
struct Case {
    const char* Name;
    std::function<void(Transform* screen, Transform* canvas)> Build;
    std::vector<kKIND> Expected;
    // The path of the first fault found, when there is one.
    const char* Path = "";
};

class LayoutCheckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(400, 300);
    }
};

TEST_F(LayoutCheckTest, EachSmallTreeIsFoundOrPassedAsAPersonWouldSeeIt) {
    // 25 letters at ten pixels and 4 spaces at five make the 270. Within 120, "The packs are"
    // takes exactly 120, "downloading" 110, and "now" no longer fits beside it: three lines, 60
    // high, so a box 60 high passes and one 40 high does not.
    const std::string kSENTENCE = "The packs are downloading now";  // 270 pixels on one line, three lines in 120
    const std::vector<Case> cases = {
        {"a text that overflows its box", [&](Transform* s, Transform*) { TextAt(s, {120, 20}, kSENTENCE)->SetEnableWordWrapping(false); },
         {kKIND::TextOverflow}, "Canvas/Screen/Label"},
        {"a text that wraps past the bottom of its box", [&](Transform* s, Transform*) { TextAt(s, {120, 40}, kSENTENCE); },
         {kKIND::TextOverflow}, "Canvas/Screen/Label"},
        {"a text that fits after wrapping", [&](Transform* s, Transform*) { TextAt(s, {120, 60}, kSENTENCE); }, {}},
        {"a best-fit text that fits by shrinking", [&](Transform* s, Transform*) {
             // Size 20 needs 270 pixels, so 150 allows about size 11, which is above the minimum
             // of 8.
             engine::Text* t = TextAt(s, {150, 20}, kSENTENCE);
             t->SetEnableWordWrapping(false);
             t->SetEnableAutoSizing(true);
             t->SetFontSizeMin(8);
             t->SetFontSizeMax(20);
         }, {}},
        {"a best-fit text that would shrink below its minimum", [&](Transform* s, Transform*) {
             // The same box with a minimum of 14: that size still needs about 189 pixels of the
             // 150, so the kind is TextBelowMinimum rather than TextOverflow.
             engine::Text* t = TextAt(s, {150, 20}, kSENTENCE);
             t->SetEnableWordWrapping(false);
             t->SetEnableAutoSizing(true);
             t->SetFontSizeMin(14);
             t->SetFontSizeMax(20);
         }, {kKIND::TextBelowMinimum}, "Canvas/Screen/Label"},
        {"a button under a full-screen image of a higher order", [](Transform* s, Transform*) {
             // Later siblings are drawn over earlier ones, so the veil, created second, lies over
             // the button.
             ButtonAt("Start", s, {100, 40});
             Stretched("Veil", s)->AddComponent<engine::Image>();
         }, {kKIND::Covered}, "Canvas/Screen/Start"},
        {"a button under a full-screen image that lets taps through", [](Transform* s, Transform*) {
             ButtonAt("Start", s, {100, 40});
             Stretched("Veil", s)->AddComponent<engine::Image>()->SetRaycastTarget(false);
         }, {}},
        {"a button partly under a smaller image still takes taps", [](Transform* s, Transform*) {
             ButtonAt("Start", s, {100, 40});
             // The badge spans 10 to 50 of the button's -50 to 50, leaving the left 60 pixels open
             // to taps.
             Rect("Badge", s, {40, 40}, {30, 0})->AddComponent<engine::Image>();
         }, {}},
        {"a button whose own icon covers it", [](Transform* s, Transform*) {
             SceneObject* start = ButtonAt("Start", s, {100, 40});
             // The icon is the button's own child, so a tap on it still belongs to the button and
             // is no cover.
             Stretched("Icon", start->GetTransform())->AddComponent<engine::Image>();
         }, {}},
        {"a button under the blocker of a popup over its screen", [](Transform* s, Transform* canvas) {
             ButtonAt("Start", s, {100, 40});
             // The popup hangs from the canvas, beside the screen rather than in it. The same
             // full-screen image placed inside the screen is reported as Covered above.
             Stretched("Popup", canvas)->AddComponent<engine::Image>();
         }, {}},
        {"a button under a panel slid over its screen, whose blocker takes the taps", [](Transform* s, Transform*) {
             ButtonAt("Menu", s, {100, 40});
             SceneObject* panel = Stretched("MenuPanel", s);
             // The column alone, 200 x 300 and centred, hides the whole button. The full-screen
             // button in the same panel marks this as a deliberate overlay, so nothing is
             // reported.
             ButtonAt("Blocker", panel->GetTransform(), {400, 300});
             Rect("Column", panel->GetTransform(), {200, 300})->AddComponent<engine::Image>();
         }, {}},
        {"a button under a panel whose blocker is drawn apart, between the screen and the panel", [](Transform* s, Transform*) {
             ButtonAt("Menu", s, {100, 40});
             ButtonAt("PanelBlocker", s, {400, 300});
             Rect("Column", Stretched("Panel", s)->GetTransform(), {200, 300})->AddComponent<engine::Image>();
         }, {}},
        {"a button drawn above a blocker yet under a panel's column", [](Transform* s, Transform*) {
             // Only the order differs from the row before: Menu is now drawn after the blocker, so
             // the blocker does not shut it off, and the column over it counts as a fault.
             ButtonAt("PanelBlocker", s, {400, 300});
             ButtonAt("Menu", s, {100, 40});
             Rect("Column", Stretched("Panel", s)->GetTransform(), {200, 300})->AddComponent<engine::Image>();
         }, {kKIND::Covered}, "Canvas/Screen/Menu"},
        {"a button half off the screen", [](Transform* s, Transform*) { ButtonAt("Close", s, {100, 40}, {200, 0}); },
         {kKIND::OffScreen}, "Canvas/Screen/Close"},
        {"a full-screen button larger than the screen", [](Transform* s, Transform*) { ButtonAt("Touch", s, {500, 400}); }, {}},
        {"a button scrolled out of its list's mask", [](Transform* s, Transform*) {
             SceneObject* list = Rect("List", s, {200, 100});
             list->AddComponent<engine::RectMask2D>();
             // The slot lies 500 from the list's centre, beyond both the mask and the screen, yet
             // is not OffScreen, because its place under a mask can be scrolled.
             ButtonAt("Slot", list->GetTransform(), {100, 40}, {0, 500});
         }, {}},
        {"an image and a button with no size", [](Transform* s, Transform*) {
             // One side of zero is enough, be it width or height, and a button without an image is
             // checked too. Frame comes first in the tree, so its path is the one compared.
             Rect("Frame", s, {0, 50})->AddComponent<engine::Image>();
             Rect("Ok", s, {80, 0})->AddComponent<engine::Button>();
         }, {kKIND::NoSize, kKIND::NoSize}, "Canvas/Screen/Frame"},
        {"an overflowing text in a faded-out group", [&](Transform* s, Transform*) {
             s->GetSceneObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
             TextAt(s, {20, 20}, kSENTENCE);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The resolution is set after the reset, since the sizes in the table hold for 400 x 300
        // only.
        engine::Engine::Reset();
        engine::Screen::SetResolution(400, 300);
        SceneObject* root = SceneObject::CreateUI("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        Transform* screen = Stretched("Screen", root->GetTransform())->GetTransform();
        c.Build(screen, root->GetTransform());
        const std::vector<LayoutProblem> problems = CheckLayout();
        std::vector<kKIND> kinds;
        std::string listed;
        for (const LayoutProblem& p : problems) {
            kinds.push_back(p.Kind);
            listed += "\n  " + p.ToString();
        }
        EXPECT_EQ(kinds, c.Expected) << listed;
        // The path is compared only where a row gives one, and only on the first problem. The
        // pointer is dereferenced, so a row must not set it to null.
        if (!problems.empty() && *c.Path) {
            EXPECT_EQ(problems.front().Path, c.Path);
        }
    }
}

TEST_F(LayoutCheckTest, AFaultNamesWhatItSawSoThatTheLogExplainsIt) {
    SceneObject* root = SceneObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    Transform* screen = Stretched("Popup", root->GetTransform())->GetTransform();
    TextAt(screen, {100, 20}, "Download 12 MB?")->SetEnableWordWrapping(false);
    // The button spans -80 to -40 vertically and the shade -90 to -30, ten pixels beyond it on
    // every side, while the label stays within -10 to 10. So the shade covers the button alone.
    ButtonAt("Confirm", screen, {100, 40}, {0, -60});
    Rect("Shade", screen, {120, 60}, {0, -60})->AddComponent<engine::Image>();
    const std::vector<LayoutProblem> problems = CheckLayout();
    ASSERT_EQ(problems.size(), 2u);
    // The needed width is 13 characters at ten pixels and 2 spaces at five: 140.
    EXPECT_EQ(problems[0].ToString(), "Canvas/Popup/Label: a text that overflows its box, needs 140 x 20 in 100 x 20: \"Download 12 MB?\"");
    EXPECT_EQ(problems[1].ToString(), "Canvas/Popup/Confirm: a raycast target wholly under Canvas/Popup/Shade, which takes its taps");
}

} // namespace
