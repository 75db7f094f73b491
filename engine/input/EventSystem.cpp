/*
 * Turns touch or mouse state into pointer events on scene objects: enter, exit, press, release,
 * click, drag, scroll and selection. ProcessFrame picks the current system and hands the frame to
 * the touches if there are any, otherwise to the mouse. Each pointer is raycast against the UI and
 * then goes through press, hover and drag handling. What it pressed, hovers or drags stays in
 * g_Pointers between frames, shared by all systems. Handlers may destroy objects or the system
 * midway, so objects are held through Ref handles and a generation count shows when the pointers
 * were dropped.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <map>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
constexpr int kMOUSE_LEFT = -1;
constexpr double kDOUBLE_CLICK_SECONDS = 0.3;

// In the order of their Awake calls; Current prefers the earliest one that is active.
std::vector<Ref<EventSystem>> g_Systems;
// The system whose pointers are in g_Pointers. ProcessFrame compares it with Current to notice a
// change of system.
Ref<EventSystem> g_Processing;
// Mouse buttons as -1, -2, -3; touches by finger id.
std::map<int, PointerEventData> g_Pointers;
// False until the mouse is first processed and again after a reset; the next delta is then zero
// instead of a jump from an old position.
bool g_MouseSeen = false;
Vector2 g_LastMousePosition;

SceneObject* Raw(const Ref<SceneObject>& r) { return r.Get(); }

// Sibling indices from the scene down, the scene's place first; a parent's
// path is a prefix of its children's, so lexicographic order is drawing order.
std::vector<int> TreePath(const SceneObject* obj) {
    std::vector<int> path;
    for (const SceneObject* o = obj; o; o = o->ParentObject()) path.push_back(o->GetTransform()->GetSiblingIndex());
    const SceneObject* root = obj;
    while (root->ParentObject()) root = root->ParentObject();
    auto scenes = SceneManager::OpenScenes();
    auto it = std::find(scenes.begin(), scenes.end(), root->GetScene());
    // A scene that is not in the open list gets the index after the last one, so it sorts behind
    // the others.
    path.push_back(static_cast<int>(it - scenes.begin()));
    // Collected from the object upwards, hence the reversal. Sibling index 2 under a root with
    // index 1 in the first scene gives 0, 1, 2.
    std::reverse(path.begin(), path.end());
    return path;
}

// A hit with the keys RaycastAll sorts by. Path stays empty when all hits come from one raycaster.
struct RankedHit {
    RaycastResult Result;
    bool Overlay = true;
    const GraphicRaycaster* Module = nullptr;
    std::vector<int> Path;
};

// Raycasters of active objects in hierarchy order. Inactive subtrees are
// skipped whole, and components are told apart by exact type first, which
// is much cheaper than a cast on every component of a large UI.
void CollectRaycasters(const SceneObject* obj, std::vector<GraphicRaycaster*>& out) {
    if (!obj->ActiveInHierarchy()) return;
    for (auto& c : obj->Components()) {
        Component* comp = c.get();
        // The comparison is exact: a class derived from Image does not match and still goes
        // through the cast.
        if (typeid(*comp) == typeid(Transform) || typeid(*comp) == typeid(Image)) continue;
        if (auto* r = ComponentCast<GraphicRaycaster>(comp); r && r->IsActiveAndEnabled() && !r->IsDestroyPending())
            out.push_back(r);
    }
    for (Transform* child : obj->GetTransform()->Children()) CollectRaycasters(child->GetSceneObject(), out);
}

std::vector<GraphicRaycaster*> ActiveRaycasters() {
    std::vector<GraphicRaycaster*> out;
    for (Scene* scene : SceneManager::OpenScenes())
        for (SceneObject* root : scene->RootObjects()) CollectRaycasters(root, out);
    return out;
}

// Moves the hover from data.PointerEnter to enterTarget, where null means nothing. With siblings A
// and B under P, going from A to B sends an exit to A and an enter to B, while P stays hovered.
// Hovered is kept with the innermost object first.
void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* enterTarget) {
    // Taken before any handler runs, so that the target's destruction can be noticed further down.
    Ref<SceneObject> newRef(enterTarget);
    SceneObject* newEnter = enterTarget;
    // PointerEnter is also null when the hovered object has been destroyed. Its surviving
    // ancestors are still in Hovered and get their exit here, before a new chain is entered.
    if (!newEnter || !data.PointerEnter) {
        auto hovered = data.Hovered;
        for (auto& h : hovered)
            if (h) ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.Hovered.clear();
        if (!newEnter) {
            data.PointerEnter = nullptr;
            return;
        }
    }
    if (data.PointerEnter == newEnter && data.PointerEnter) return;

    // Exit from the old object up to the first ancestor shared with the new one,
    // enter from the new one up to the same ancestor.
    SceneObject* common = nullptr;
    // Finds the innermost object on both chains. Going from a child to its parent makes the parent
    // the common one: the child gets an exit, the parent no second enter. Without a shared
    // ancestor both chains run to their roots.
    for (SceneObject* a = Raw(data.PointerEnter); a && !common; a = a->ParentObject())
        for (SceneObject* b = newEnter; b; b = b->ParentObject())
            if (a == b) {
                common = a;
                break;
            }
    if (SceneObject* old = Raw(data.PointerEnter)) {
        // The chain is collected before the first call, since a handler may change the parents it
        // is walked by.
        std::vector<Ref<SceneObject>> chain;
        for (SceneObject* o = old; o && o != common; o = o->ParentObject()) chain.emplace_back(o);
        for (auto& o : chain) {
            if (!o) continue;
            ExecuteEvents::Execute(o.Get(), data, &IPointerExitHandler::OnPointerExit);
            std::erase(data.Hovered, o);
        }
    }
    // An exit handler may have destroyed the new target (and so its ancestors).
    newEnter = newRef.Get();
    data.PointerEnter = newEnter;
    if (!newEnter) {
        // With the target gone, the shared ancestors still in Hovered get their exits too. The
        // nested call has a null target and returns early, so this goes one level deep.
        HandlePointerExitAndEnter(data, nullptr);
        return;
    }
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = newEnter; o && o != common; o = o->ParentObject()) chain.emplace_back(o);
    for (auto& o : chain)
        if (o) ExecuteEvents::Execute(o.Get(), data, &IPointerEnterHandler::OnPointerEnter);
    // Inserted in front to keep the innermost object first; objects destroyed by their enter
    // handlers are then dropped.
    data.Hovered.insert(data.Hovered.begin(), chain.begin(), chain.end());
    std::erase_if(data.Hovered, [](const Ref<SceneObject>& h) { return !h; });
}

SceneObject* SelectionHandlerOf(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->ParentObject())
        if (ExecuteEvents::CanHandle<ISelectHandler>(o) || ExecuteEvents::CanHandle<IDeselectHandler>(o)) return o;
    return nullptr;
}

// Only clears the selection; selecting the pressed object is not done here. Pressing empty space
// gives a null selectable and clears it as well.
void DeselectIfSelectionChanged(EventSystem& es, SceneObject* pressed) {
    SceneObject* selectable = SelectionHandlerOf(pressed);
    if (selectable != es.CurrentSelectedGameObject()) es.SetSelectedGameObject(nullptr);
}

// Handlers run in between, and any of them may destroy what the pointer is
// over: objects are read back through their handles after each call.
void ProcessPress(EventSystem& es, PointerEventData& data, bool pressed, bool released, bool isTouch) {
    if (pressed) {
        Ref<SceneObject> currentRef = data.PointerCurrentRaycast;
        data.EligibleForClick = true;
        data.Delta = {};
        data.Dragging = false;
        data.PressPosition = data.Position;
        // The object under the pointer at the press, kept apart from PointerCurrentRaycast, which
        // changes with each frame.
        data.PointerPressRaycast = currentRef;
        DeselectIfSelectionChanged(es, currentRef.Get());
        // A finger lands without having hovered before, so its enter is sent ahead of the press.
        // For the mouse the hover is brought up to date after this function.
        if (isTouch && data.PointerEnter != currentRef.Get()) HandlePointerExitAndEnter(data, currentRef.Get());

        SceneObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(currentRef.Get(), data, &IPointerDownHandler::OnPointerDown);
        // Nothing took the press itself, so the nearest click handler counts as pressed and can
        // still be clicked on release.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentRef.Get());
        double now = Time::UnscaledTime();
        // Each press is compared with the one before it, not with the first. Presses on one object
        // at 0.0, 0.2 and 0.45 seconds count 1, 2 and 3; another at 0.8 comes 0.35 later and
        // starts again at 1.
        if (newPressed && newPressed == Raw(data.LastPress) && now - data.ClickTime < kDOUBLE_CLICK_SECONDS)
            ++data.ClickCount;
        else
            data.ClickCount = 1;
        data.ClickTime = now;
        data.PointerPress = newPressed;
        data.LastPress = newPressed;
        data.RawPointerPress = currentRef;
        // Chosen at the press and kept until the release, so a drag goes on with the same object
        // after the pointer has left it.
        data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentRef.Get());
    }
    if (released) {
        // The release goes to the object that was pressed, wherever the pointer is now.
        ExecuteEvents::Execute(Raw(data.PointerPress), data, &IPointerUpHandler::OnPointerUp);
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(Raw(data.PointerCurrentRaycast));
        // A click needs the click handler under the pointer now to be the pressed object: sliding
        // off a button before letting go gives none. ProcessDrag can also have withdrawn it.
        if (data.PointerPress && data.PointerPress == clickHandler && data.EligibleForClick)
            ExecuteEvents::Execute(clickHandler, data, &IPointerClickHandler::OnPointerClick);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
        // Sent after the release and the click, and only if the drag passed the threshold.
        if (data.PointerDrag && data.Dragging)
            ExecuteEvents::Execute(Raw(data.PointerDrag), data, &IEndDragHandler::OnEndDrag);
        data.Dragging = false;
        data.PointerDrag = nullptr;
        // A lifted finger is over nothing, so its whole hover ends.
        if (isTouch) {
            HandlePointerExitAndEnter(data, nullptr);
        } else if (data.PointerEnter != Raw(data.PointerCurrentRaycast)) {
            // Going through null makes the ancestors that both objects share get an exit and an
            // enter too, which a direct move would spare them.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, Raw(data.PointerCurrentRaycast));
        }
    }
}

void ProcessDrag(const EventSystem& es, PointerEventData& data) {
    // A pointer that stands still sends no drag events, even with a drag under way.
    if (!data.IsPointerMoving() || !data.PointerDrag) return;
    if (!data.Dragging) {
        float threshold = static_cast<float>(es.PixelDragThreshold());
        Vector2 d = data.PressPosition - data.Position;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag.
        if (d.x * d.x + d.y * d.y >= threshold * threshold) {
            ExecuteEvents::Execute(Raw(data.PointerDrag), data, &IBeginDragHandler::OnBeginDrag);
            data.Dragging = true;
        }
    }
    if (!data.Dragging) return;
    // The drag belongs to another object than the press, as when a list is dragged by a button in
    // it. The press ends here and its click is withdrawn. If one object has both, the press stays
    // and the release can still click.
    if (data.PointerPress && data.PointerPress != data.PointerDrag) {
        ExecuteEvents::Execute(Raw(data.PointerPress), data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(Raw(data.PointerDrag), data, &IDragHandler::OnDrag);
}

void ProcessScroll(PointerEventData& data) {
    if (data.ScrollDelta.x == 0 && data.ScrollDelta.y == 0) return;
    ExecuteEvents::ExecuteHierarchy(Raw(data.PointerCurrentRaycast), data, &IScrollHandler::OnScroll);
}

// A handler may disable or destroy the event system; that forgets every
// pointer. Each pointer is processed on a copy that goes back only while no
// such reset happened.
int g_Generation = 0;

// Asked after each step that may run handlers. False means the caller must return without storing
// its copy, or it would bring back a pointer that was just forgotten.
bool StillLive(int generation, const Ref<EventSystem>& es) {
    return generation == g_Generation && es && es->IsActiveAndEnabled();
}

void ProcessTouches(const Ref<EventSystem>& es) {
    int generation = g_Generation;
    // A copy, so the loop does not depend on the input's list while handlers run.
    std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        auto it = g_Pointers.find(t.FingerId);
        bool pressed = t.Phase == kTOUCH_PHASE::Began;
        bool released = t.Phase == kTOUCH_PHASE::Ended || t.Phase == kTOUCH_PHASE::Canceled;
        PointerEventData data;
        data.PointerId = t.FingerId;
        // A known finger goes on with its stored state, which carries the press, the hover and the
        // click count.
        if (it != g_Pointers.end()) data = it->second;
        // A finger id can come back elsewhere on the screen; without the check for a new press,
        // the distance from the old position would count as movement.
        data.Delta = it == g_Pointers.end() || pressed ? Vector2{} : t.Position - data.Position;
        data.Position = t.Position;
        data.Button = 0;
        data.ScrollDelta = {};
        data.Used = false;
        data.PointerCurrentRaycast = EventSystem::RaycastTop(t.Position);
        ProcessPress(*es, data, pressed, released, true);
        if (!StillLive(generation, es)) return;
        // On release ProcessPress has already ended the hover and the drag.
        if (!released) {
            HandlePointerExitAndEnter(data, Raw(data.PointerCurrentRaycast));
            if (!StillLive(generation, es)) return;
            ProcessDrag(*es, data);
            if (!StillLive(generation, es)) return;
        }
        // Kept after the finger lifts, so that a quick second tap counts as a double tap.
        g_Pointers[t.FingerId] = std::move(data);
    }
}

void ProcessMouse(const Ref<EventSystem>& es) {
    int generation = g_Generation;
    Vector2 pos = Input::MousePosition();
    Vector2 scroll = Input::MouseScrollDelta();
    bool moved = !g_MouseSeen || pos.x != g_LastMousePosition.x || pos.y != g_LastMousePosition.y;
    bool buttons = false;
    for (int b = 0; b < 3; ++b)
        buttons = buttons || Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
    auto left = g_Pointers.find(kMOUSE_LEFT);
    // While something is hovered the raycast goes on even for a still mouse, since the object may
    // move away or vanish beneath it.
    bool hovering = left != g_Pointers.end() && left->second.PointerEnter;
    // An idle mouse over nothing needs no raycast.
    if (!moved && !buttons && scroll.x == 0 && scroll.y == 0 && !hovering) return;
    Vector2 delta = g_MouseSeen ? pos - g_LastMousePosition : Vector2{};
    g_MouseSeen = true;
    g_LastMousePosition = pos;
    // One raycast serves all three buttons. The handle is read again for each, so an object
    // destroyed during one button's events is null for the next.
    Ref<SceneObject> hit = EventSystem::RaycastTop(pos);
    for (int b = 0; b < 3; ++b) {
        int id = kMOUSE_LEFT - b;
        PointerEventData data;
        data.PointerId = id;
        if (auto it = g_Pointers.find(id); it != g_Pointers.end()) data = it->second;
        data.Position = pos;
        data.Delta = delta;
        data.Button = b;
        // The wheel is given to one pointer only, so a scroll is sent once and not three times.
        data.ScrollDelta = b == 0 ? scroll : Vector2{};
        data.Used = false;
        data.PointerCurrentRaycast = hit;
        ProcessPress(*es, data, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        if (!StillLive(generation, es)) return;
        if (b == 0) {
            HandlePointerExitAndEnter(data, Raw(data.PointerCurrentRaycast));
            if (!StillLive(generation, es)) return;
        }
        ProcessDrag(*es, data);
        if (!StillLive(generation, es)) return;
        if (b == 0) {
            ProcessScroll(data);
            if (!StillLive(generation, es)) return;
        }
        g_Pointers[id] = std::move(data);
    }
}

// Sends exits for every hover and forgets the pointers; with notify false, only forgets.
void Deactivate(EventSystem* es, bool notify) {
    // Makes StillLive false for a ProcessTouches or ProcessMouse further up the call stack, which
    // then stops.
    ++g_Generation;
    // Moved out first, so the loop below walks a local map while its handlers may come back to
    // g_Pointers. The clear follows because a moved-from map has no guaranteed content.
    auto pointers = std::move(g_Pointers);
    g_Pointers.clear();
    g_MouseSeen = false;
    if (notify)
        for (auto& [id, data] : pointers) HandlePointerExitAndEnter(data, nullptr);
    if (es && notify) es->SetSelectedGameObject(nullptr);
}
} // namespace

// Returns the first active system, else the first living one even if inactive, else null. Callers
// that need a working system have to check IsActiveAndEnabled themselves, as IsProcessing does.
EventSystem* EventSystem::Current() {
    // Asked every frame: the list is swept only when a system in it is gone.
    EventSystem* firstLive = nullptr;
    for (auto& r : g_Systems) {
        EventSystem* es = r.Get();
        if (!es) {
            // Erasing invalidates the loop's iterators, so the search starts over on the swept
            // list.
            std::erase_if(g_Systems, [](const Ref<EventSystem>& r) { return !r; });
            return Current();
        }
        if (ActiveAndEnabled(*es)) return es;
        if (!firstLive) firstLive = es;
    }
    return firstLive;
}

bool EventSystem::IsProcessing() {
    EventSystem* es = Current();
    return es && es->IsActiveAndEnabled();
}

void EventSystem::Awake() {
    Input::EnsureRegistered();
    g_Systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Pointers belong to the processing system alone; another one going off must not end its
    // presses.
    if (g_Processing != this) return;
    // Cleared before the handlers run, so a nested call for this system returns at once.
    g_Processing = nullptr;
    // Torn down with its object: forget quietly, the handlers are going too.
    bool explicitOff = !Enabled() || !GetSceneObject()->ActiveInHierarchy();
    Deactivate(this, explicitOff);
}

void EventSystem::OnDestroy() {
    std::erase_if(g_Systems, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    // Still set only if OnDisable has not cleared it already; the pointers are then forgotten
    // without events.
    if (g_Processing == this) {
        g_Processing = nullptr;
        Deactivate(nullptr, false);
    }
}

// The old object is told first, then m_Selected changes, then the new object is told; inside
// OnDeselect the old one still counts as selected. A call from either handler is refused by
// m_Selecting, which would otherwise nest one change in another.
void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    if (m_Selecting) {
        Log::Error("EventSystem: cannot select " + (obj ? obj->Name() : std::string("nothing")) +
                   " while a selection is changing");
        return;
    }
    if (m_Selected == obj) return;
    // Nothing living is selected or asked for, so the handle is cleared without events.
    if (!obj && !m_Selected) {
        m_Selected = nullptr;
        return;
    }
    m_Selecting = true;
    // A handler may destroy this system. After each call the handle is checked before a member is
    // touched.
    Ref<EventSystem> self(this);
    PointerEventData data;
    Ref<SceneObject> old = m_Selected;
    if (old) ExecuteEvents::Execute(old.Get(), data, &IDeselectHandler::OnDeselect);
    if (!self) return;
    m_Selected = obj;
    if (obj) ExecuteEvents::Execute(obj, data, &ISelectHandler::OnSelect);
    if (self) m_Selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto over = [](int id) {
        auto it = g_Pointers.find(id);
        return it != g_Pointers.end() && it->second.PointerEnter;
    };
    // The left mouse id also stands for the first touch, so a caller asking with -1 gets an answer
    // for a finger as well.
    if (pointerId != kMOUSE_LEFT) return over(pointerId);
    if (over(kMOUSE_LEFT)) return true;
    const auto& touches = Input::Touches();
    return !touches.empty() && over(touches.front().FingerId);
}

// Returns the hits frontmost first, which is why RaycastTop can take the first one.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RankedHit> ranked;
    std::vector<GraphicHit> hits;
    for (GraphicRaycaster* module : ActiveRaycasters()) {
        hits.clear();
        module->Raycast(screenPoint, hits);
        if (hits.empty()) continue;
        // A raycaster without a canvas sorts as order 0, and one without an event camera counts as
        // an overlay.
        Canvas* canvas = module->GetCanvas();
        int sorting = canvas ? canvas->EffectiveSortingOrder() : 0;
        bool overlay = module->EventCamera() == nullptr;
        for (const GraphicHit& h : hits) {
            RankedHit r;
            r.Result.GameObject = h.Target->GetSceneObject();
            r.Result.Target = h.Target;
            r.Result.Module = module;
            r.Result.SortingOrder = sorting;
            r.Result.Depth = h.Depth;
            r.Result.ScreenPosition = screenPoint;
            r.Overlay = overlay;
            r.Module = module;
            ranked.push_back(std::move(r));
        }
    }
    // Hits of one raycaster come in drawing order; only hits of different
    // raycasters at the same sorting need their places in the tree.
    bool mixed = false;
    // Comparing with the first hit is enough: if none differs from it, they all share one
    // raycaster and the tree walks can be skipped.
    for (size_t i = 1; i < ranked.size() && !mixed; ++i)
        mixed = ranked[i].Module != ranked[0].Module;
    if (mixed)
        for (auto& r : ranked) r.Path = TreePath(r.Result.GameObject.Get());
    // Overlays come first, then the higher sorting order, then the place later in the tree, as
    // that is drawn on top: path 0, 2 goes before 0, 1. Depth decides last, and full ties keep
    // their raycasters' order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const RankedHit& a, const RankedHit& b) {
        if (a.Overlay != b.Overlay) return a.Overlay;
        if (a.Result.SortingOrder != b.Result.SortingOrder) return a.Result.SortingOrder > b.Result.SortingOrder;
        if (a.Module != b.Module && a.Path != b.Path) return a.Path > b.Path;
        return a.Result.Depth > b.Result.Depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(ranked.size());
    for (auto& r : ranked) out.push_back(std::move(r.Result));
    return out;
}

SceneObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().GameObject.Get();
}

void EventSystem::ProcessFrame() {
    EventSystem* es = Current();
    bool active = es && es->IsActiveAndEnabled();
    // Done before the check for an active system, so the old system's hovers and selection end
    // even if the new one is inactive.
    if (g_Processing && g_Processing != es) {
        // Another system took over: the old one's presses end here.
        Deactivate(g_Processing.Get(), true);
        g_Processing = nullptr;
    }
    if (!active) return;
    if (g_Processing.Get() != es) g_Processing = es;
    // Touches take precedence: in a frame that has any, the mouse is not processed.
    if (Input::TouchCount() > 0) {
        Ref<EventSystem> ref(es);
        ProcessTouches(ref);
    } else if (Input::MousePresent()) {
        Ref<EventSystem> ref(es);
        ProcessMouse(ref);
    }
}

// Forgets the pointers without sending events. Living systems stay listed, since Awake is what
// adds them, and the raised generation stops processing that is under way.
void EventSystem::ClearState() {
    ++g_Generation;
    g_Pointers.clear();
    g_Processing = nullptr;
    g_MouseSeen = false;
    g_LastMousePosition = {};
    std::erase_if(g_Systems, [](const Ref<EventSystem>& r) { return !r; });
}

} // namespace engine
