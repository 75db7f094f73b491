/*
 * Walks each active root canvas, works out the screen rectangle of its objects and reports
 * spilling texts, sizeless images and buttons, and tap targets that are cut off or covered.
 * CheckLayout forces a canvas pass first, so the rectangles and text lines read here are current,
 * and gives each root canvas a Checker of its own. A Checker works in two passes: the walk reports
 * text and size faults at once and collects tap targets, then raycasts probe those targets. Paths
 * and screens are measured from the root that CheckCanvas stores, so it must run before
 * CheckTargets.
 */
#include "client/runner/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kTOLERANCE = 0.5f;
// Points per side tried inside a target to see whether a tap reaches it.
constexpr int kPROBES = 5;

// A rectangle by its edges, with Top above Bottom. Intersecting two that do not meet gives
// reversed edges: 0..10 with 20..30 gives Left 20 and Right 10. Empty() is what recognises that,
// so ask it before using the sides.
struct Area {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    bool Empty() const { return Right - Left <= 0 || Top - Bottom <= 0; }
    Area Intersect(const Area& o) const {
        return {std::max(Left, o.Left), std::max(Bottom, o.Bottom), std::min(Right, o.Right), std::min(Top, o.Top)};
    }
    // The tolerance widens the outer area: on a screen 1080 wide a right edge at 1080.4 is still
    // inside, one at 1080.6 is not.
    bool Inside(const Area& o) const {
        return Left >= o.Left - kTOLERANCE && Bottom >= o.Bottom - kTOLERANCE && Right <= o.Right + kTOLERANCE && Top <= o.Top + kTOLERANCE;
    }
};

// Rounds to one decimal place: 12.34 becomes 123.4, then 123, then "12.3". A whole number prints
// without a decimal point.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", std::round(v * 10) / 10);
    return buffer;
}

// Whether a tap on the object reaches someone: the handler it bubbles up to, or null.
engine::SceneObject* TapHandler(engine::SceneObject* obj) {
    // A click handler further up wins over a press handler nearer the object; the press handler
    // counts when no click handler is found.
    if (engine::SceneObject* click = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(obj)) return click;
    return engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(obj);
}

class Checker {
public:
    std::vector<LayoutProblem> Problems;

    void CheckCanvas(engine::Canvas* canvas) {
        m_Camera = canvas->RenderMode() == engine::kRENDER_MODE::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
        m_Root = canvas->GetTransform();
        // Only masks clip: the screen's edges are what the check looks at.
        Walk(m_Root, {-1e30f, -1e30f, 1e30f, 1e30f});
    }

    // Tappable targets are checked once the whole tree is known: a cover may lie on a later canvas.
    void CheckTargets() {
        const Area screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        for (const Target& target : m_Targets) {
            // Two cases pass: a target wholly on the screen, and one that covers the whole screen,
            // such as a backdrop reaching past all four edges. Visible is already cut by the
            // masks, so the hidden part of a scrolled row is not held against it.
            if (!target.Visible.Inside(screen) && !(screen.Inside(target.Visible))) {
                Add(LayoutProblem::kKIND::OffScreen, target.Path, "a raycast target partly off the screen");
                continue;
            }
            // A backdrop may reach past the screen, so it is cut to the screen before the probe
            // points are laid.
            CheckReach(target, target.Visible.Intersect(screen));
        }
    }

private:
    // What the walk keeps of a tap target. The pointers are raw and hold because CheckTargets runs
    // right after the walk, with no frame in between. Screen is the root's child whose branch the
    // target sits in.
    struct Target {
        engine::Graphic* Graphic = nullptr;
        engine::SceneObject* Handler = nullptr;
        const engine::Transform* Screen = nullptr;
        Area Visible;
        std::string Path;
    };

    void Add(LayoutProblem::kKIND kind, std::string path, std::string detail) {
        Problems.push_back({kind, std::move(path), std::move(detail)});
    }

    std::string PathOf(const engine::Transform* t) const {
        std::string path = t->GetSceneObject()->Name();
        // Climbs from the object and puts each parent's name in front, up to and including the
        // root: Canvas, Shop and Buy give "Canvas/Shop/Buy". Off this root the climb ends at the
        // topmost parent.
        for (const engine::Transform* p = t; p != m_Root && p->Parent(); p = p->Parent()) path = p->Parent()->GetSceneObject()->Name() + "/" + path;
        return path;
    }

    // The part of the root canvas a screen of it owns: the root's child on the way down.
    const engine::Transform* ScreenOf(const engine::Transform* t) const {
        while (t->Parent() && t->Parent() != m_Root) t = t->Parent();
        return t;
    }

    // The upright box around the four projected corners, so a turned rectangle gets a larger one:
    // a 100 x 100 square turned by 45 degrees measures about 141 x 141.
    Area AreaOf(const engine::Transform* t) const {
        engine::Vector3 corners[4];
        t->GetWorldCorners(corners);
        // Starts with reversed edges, so the first corner sets all four.
        Area area{1e30f, 1e30f, -1e30f, -1e30f};
        for (const engine::Vector3& corner : corners) {
            const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(m_Camera, corner);
            area.Left = std::min(area.Left, p.x);
            area.Right = std::max(area.Right, p.x);
            area.Bottom = std::min(area.Bottom, p.y);
            area.Top = std::max(area.Top, p.y);
        }
        return area;
    }

    void Walk(const engine::Transform* t, Area clip) {
        engine::SceneObject* obj = t->GetSceneObject();
        // An inactive object, or one faded out completely, drops its whole branch from the check.
        if (!obj->ActiveSelf()) return;
        if (engine::CanvasGroup::CombinedAlpha(obj) <= 0) return;
        const Area own = AreaOf(t);
        Area childClip = clip;
        for (const auto& component : obj->Components()) {
            engine::Component* c = component.get();
            if (c->IsDestroyPending()) continue;
            // A mask narrows what lies below it, not its own object, which is still judged by the
            // clip handed down to it. Nested masks intersect: 0..100 within 50..200 leaves
            // 50..100.
            if (auto* mask = dynamic_cast<engine::Mask*>(c); mask && mask->Enabled()) childClip = childClip.Intersect(own);
            else if (auto* rectMask = dynamic_cast<engine::RectMask2D*>(c); rectMask && rectMask->Enabled()) childClip = childClip.Intersect(own);
        }
        // Scrolled out of its mask: not on show, nothing to check below.
        if (!clip.Empty() || t == m_Root) {
            const Area visible = own.Intersect(clip);
            // An object without width or height has an empty visible area as well, yet it must get
            // through, or CheckObject could not report its missing size.
            const bool shown = t == m_Root || !visible.Empty() || own.Right - own.Left <= 0 || own.Top - own.Bottom <= 0;
            if (shown) CheckObject(obj, visible);
        }
        // Children are visited even when this object is not shown, since they may reach past its
        // box.
        for (const engine::Transform* child : t->Children()) Walk(child, childClip);
    }

    void CheckObject(engine::SceneObject* obj, const Area& visible) {
        const engine::Transform* t = obj->GetTransform();
        const bool noSize = t->RectWidth() <= 0 || t->RectHeight() <= 0;
        for (const auto& component : obj->Components()) {
            engine::Component* c = component.get();
            if (c->IsDestroyPending()) continue;
            auto* behaviour = dynamic_cast<engine::Behaviour*>(c);
            if (!behaviour || !behaviour->Enabled()) continue;
            if (auto* text = dynamic_cast<engine::Text*>(c)) CheckText(*text);
            if (noSize && dynamic_cast<engine::Image*>(c))
                Add(LayoutProblem::kKIND::NoSize, PathOf(t), "an image with no size");
            else if (noSize && dynamic_cast<engine::Button*>(c))
                Add(LayoutProblem::kKIND::NoSize, PathOf(t), "a button with no size");
            // A target without a size has no area to probe, and the root is not taken as a target.
            if (auto* graphic = dynamic_cast<engine::Graphic*>(c); graphic && graphic->RaycastTarget() && !noSize && t != m_Root) {
                engine::SceneObject* handler = TapHandler(obj);
                // The handler may sit further up: a label that takes raycasts on a button is kept
                // with the button as its handler.
                if (handler && !visible.Empty()) m_Targets.push_back({graphic, handler, ScreenOf(t), visible, PathOf(t)});
            }
        }
    }

    void CheckText(const engine::Text& text) {
        if (text.GetText().empty()) return;
        const engine::TextInfo& info = text.GetTextInfo();
        if (info.LineInfo.empty()) return;
        const engine::Transform* t = text.GetTransform();
        const engine::Vector4 margin = text.Margin();
        const engine::Rect rect = t->GetRect();
        // Margins count against the box: 200 wide with 10 on the left and right leaves 180, so a
        // line of 180.4 passes and one of 180.6 overflows.
        const float width = rect.width - margin.x - margin.z;
        const float bottom = rect.y + margin.w, top = rect.yMax() - margin.y;
        float widest = 0;
        for (const engine::TextLineInfo& line : info.LineInfo) widest = std::max(widest, line.Width);
        // The text's height runs from the first line's ascender to the last line's descender, in
        // the same coordinates as the box.
        const float textTop = info.LineInfo.front().Ascender, textBottom = info.LineInfo.back().Descender;
        const bool overflows = widest > width + kTOLERANCE || textTop > top + kTOLERANCE || textBottom < bottom - kTOLERANCE;
        if (!overflows) return;
        const std::string needs = "needs " + Number(widest) + " x " + Number(textTop - textBottom) + " in " + Number(width) + " x " +
                                  Number(top - bottom) + ": \"" + text.ParsedText().substr(0, 40) + "\"";
        if (text.EnableAutoSizing())
            Add(LayoutProblem::kKIND::TextBelowMinimum, PathOf(t),
                "a best-fit text that does not fit at its minimum size " + Number(text.FontSizeMin()) + ", " + needs);
        else
            Add(LayoutProblem::kKIND::TextOverflow, PathOf(t), "a text that overflows its box, " + needs);
    }

    // A tap within the target goes to the topmost hit of its own screen; unreachable when that
    // never bubbles to the target's handler.
    void CheckReach(const Target& target, const Area& area) {
        if (area.Empty()) return;
        bool hitSomewhere = false;
        std::string cover;
        for (int i = 0; i < kPROBES; ++i)
            for (int j = 0; j < kPROBES; ++j) {
                // Probes sit at the centres of a 5 x 5 grid, off the edges: an area from 0 to 100
                // is tried at 10, 30, 50, 70 and 90.
                const engine::Vector2 point{area.Left + (area.Right - area.Left) * (i + 0.5f) / kPROBES,
                                            area.Bottom + (area.Top - area.Bottom) * (j + 0.5f) / kPROBES};
                const auto hits = engine::EventSystem::RaycastAll(point);
                const bool listed = std::any_of(hits.begin(), hits.end(), [&](const engine::RaycastResult& h) { return h.Target.Get() == target.Graphic; });
                // Where the raycast does not list the target at all, the probe says nothing about
                // a cover.
                if (!listed) continue;
                hitSomewhere = true;
                for (const engine::RaycastResult& hit : hits) {
                    engine::SceneObject* o = hit.GameObject.Get();
                    if (!o) continue;
                    // Hits of other screens above this one: a popup over the screen below.
                    if (SameScreenOf(o) != target.Screen) continue;
                    // One probe that gets through is enough. A hit on something else with the same
                    // handler counts too, such as a label on its own button.
                    if (hit.Target.Get() == target.Graphic || TapHandler(o) == target.Handler) return;
                    // A panel laid over the rest of its screen with a blocker that takes the taps.
                    if (UnderModalLayer(target.Graphic->GetTransform(), o->GetTransform())) return;
                    if (cover.empty()) cover = PathOf(o->GetTransform());
                    break;
                }
            }
        // Reached when no probe got through. The cover named is the first one met.
        if (hitSomewhere && !cover.empty())
            Add(LayoutProblem::kKIND::Covered, target.Path, "a raycast target wholly under " + cover + ", which takes its taps");
    }

    // Whether the cover's branch (below the nearest ancestor it shares with the target), or a
    // branch drawn between the target's and the cover's, holds a blocker: a raycast target over
    // the whole screen with a tap handler of its own.
    bool UnderModalLayer(const engine::Transform* target, const engine::Transform* cover) const {
        // Climbs from the cover until its parent is also above the target, or is the target. With
        // Shop/Body/Buy covered by Shop/Popup/Panel, branch ends at Popup, and own below becomes
        // Body.
        const engine::Transform* branch = cover;
        for (; branch->Parent(); branch = branch->Parent()) {
            bool shared = false;
            for (const engine::Transform* p = target; p && !shared; p = p->Parent()) shared = p == branch->Parent();
            if (shared) break;
        }
        if (HoldsBlocker(branch)) return true;
        const engine::Transform* shared = branch->Parent();
        const engine::Transform* own = target;
        while (own && own->Parent() != shared) own = own->Parent();
        // No shared parent means separate trees. No own branch means the cover lies below the
        // target itself.
        if (!shared || !own) return false;
        const std::vector<engine::Transform*> children = shared->Children();
        // Later siblings are drawn above earlier ones, so the ones strictly between the two
        // branches are looked at; the cover's branch was tested above.
        for (int i = own->GetSiblingIndex() + 1; i < branch->GetSiblingIndex() && i < static_cast<int>(children.size()); ++i)
            if (HoldsBlocker(children[i])) return true;
        return false;
    }
    bool HoldsBlocker(const engine::Transform* t) const {
        engine::SceneObject* obj = t->GetSceneObject();
        if (!obj->ActiveInHierarchy()) return false;
        const Area screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        // The graphic has to cover the screen to within half a pixel; a panel inset by more does
        // not count as a blocker.
        for (engine::Graphic* g : obj->GetComponents<engine::Graphic>())
            if (g->Enabled() && g->RaycastTarget() && TapHandler(obj) && screen.Inside(AreaOf(t))) return true;
        for (const engine::Transform* child : t->Children())
            if (HoldsBlocker(child)) return true;
        return false;
    }

    // The screen of an object anywhere in the tree (null off this canvas).
    const engine::Transform* SameScreenOf(engine::SceneObject* o) const {
        const engine::Transform* t = o->GetTransform();
        for (const engine::Transform* p = t; p; p = p->Parent())
            if (p == m_Root) return ScreenOf(t);
        // Null matches no target's Screen, so CheckReach skips hits on other root canvases.
        return nullptr;
    }

    engine::Camera* m_Camera = nullptr;
    const engine::Transform* m_Root = nullptr;
    // Filled by the walk and read by CheckTargets. It is not cleared, so a Checker serves one
    // canvas.
    std::vector<Target> m_Targets;
};

} // namespace

std::string LayoutProblem::ToString() const { return Path + ": " + Detail; }

std::vector<LayoutProblem> CheckLayout() {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<LayoutProblem> problems;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases()) {
        // Nested canvases are reached by the walk from their root; taking them here as well would
        // report their faults twice.
        if (!canvas->IsRootCanvas()) continue;
        Checker checker;
        checker.CheckCanvas(canvas);
        checker.CheckTargets();
        problems.insert(problems.end(), checker.Problems.begin(), checker.Problems.end());
    }
    return problems;
}
