#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
template <typename I>
struct Part {
    I* Interface;
    Component* Owner;
    Behaviour* AsBehaviour; // null for a component that is not a behaviour
};
struct ControllerPart : Part<ILayoutController> {
    bool IsSelf;
    bool IsGroup;
};

// What the layout reads of one object's components, found again only after its
// component list or its registered controllers change (finding them is the costly part).
struct LayoutParts {
    bool Valid = false;
    bool Queued = false; // among the marked roots
    // Controllers of this object in the registry, kept by Register and Unregister (not by
    // Invalidate): while it is zero the object has no controller and its parts need not be found.
    int Registered = 0;
    std::vector<Part<ILayoutElement>> Elements;
    std::vector<ControllerPart> Controllers; // registered ones
    std::vector<Part<ILayoutIgnorer>> Ignorers;
    std::vector<Text*> Texts;
};

// Never destroyed: the world, made before it, destroys its controllers at exit after it.
std::unordered_set<ILayoutController*>& Registry() {
    static auto* controllers = new std::unordered_set<ILayoutController*>();
    return *controllers;
}

std::vector<Ref<Transform>> g_Marked;
// Set for good once a controller registers without a transform to count it on: from then on
// every object may hold one.
bool g_Uncounted = false;
Transform* g_Rebuilding = nullptr;
std::function<void(Transform*)> g_RebuildHook;

// Where a component class keeps each part the layout reads (kNONE where it has none), found by
// dynamic_cast once per class: one look-up per component instead of one per part.
struct LayoutKinds {
    static constexpr std::ptrdiff_t kNONE = PTRDIFF_MIN;
    std::ptrdiff_t Element = kNONE, Controller = kNONE, Ignorer = kNONE, Text = kNONE, Behaviour = kNONE;
    bool Self = false, Group = false;
};

template <typename T>
std::ptrdiff_t OffsetOf(Component* c) {
    T* cast = dynamic_cast<T*>(c);
    return cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : LayoutKinds::kNONE;
}

template <typename T>
T* At(Component* c, std::ptrdiff_t offset) {
    return offset == LayoutKinds::kNONE ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

const LayoutKinds& KindsOf(Component* c) {
    static auto* table = new std::unordered_map<const std::type_info*, LayoutKinds>();
    auto [it, added] = table->try_emplace(&typeid(*c));
    if (added) {
        LayoutKinds& k = it->second;
        k.Element = OffsetOf<ILayoutElement>(c);
        k.Controller = OffsetOf<ILayoutController>(c);
        k.Ignorer = OffsetOf<ILayoutIgnorer>(c);
        k.Text = OffsetOf<Text>(c);
        k.Behaviour = OffsetOf<Behaviour>(c);
        k.Self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
        k.Group = dynamic_cast<ILayoutGroup*>(c) != nullptr;
    }
    return it->second;
}

template <typename I>
Part<I> MakePart(I* i, Component* c, const LayoutKinds& k) {
    return {i, c, At<Behaviour>(c, k.Behaviour)};
}

LayoutParts& DataOf(Transform* t) {
    auto& data = t->LayoutData();
    if (!data) data = std::make_shared<LayoutParts>();
    return *static_cast<LayoutParts*>(data.get());
}

// False when no registered controller is on the object (checked without finding its parts).
bool MayHaveController(const SceneObject* obj) {
    if (g_Uncounted) return true;
    const auto& data = obj->GetTransform()->LayoutData();
    return data && static_cast<const LayoutParts*>(data.get())->Registered > 0;
}

LayoutParts& PartsOf(Transform* t) {
    auto& parts = DataOf(t);
    if (parts.Valid) return parts;
    parts.Valid = true;
    parts.Elements.clear();
    parts.Controllers.clear();
    parts.Ignorers.clear();
    parts.Texts.clear();
    const auto& registry = Registry();
    // Found again on every component added while a template is instantiated: the
    // casts keep their answers per class.
    for (auto& c : t->GetSceneObject()->Components()) {
        Component* comp = c.get();
        const LayoutKinds& k = KindsOf(comp);
        if (auto* e = At<ILayoutElement>(comp, k.Element)) parts.Elements.push_back(MakePart(e, comp, k));
        if (auto* l = At<ILayoutController>(comp, k.Controller); l && registry.count(l))
            parts.Controllers.push_back({MakePart(l, comp, k), k.Self, k.Group});
        if (auto* i = At<ILayoutIgnorer>(comp, k.Ignorer)) parts.Ignorers.push_back(MakePart(i, comp, k));
        if (auto* text = At<Text>(comp, k.Text)) parts.Texts.push_back(text);
    }
    return parts;
}
LayoutParts& PartsOf(const SceneObject* obj) { return PartsOf(obj->GetTransform()); }

void Invalidate(Transform* t) {
    if (auto& data = t->LayoutData()) static_cast<LayoutParts*>(data.get())->Valid = false;
}

template <typename I>
bool IsEnabled(const Part<I>& p) {
    return !p.Owner->IsDestroyPending() && (!p.AsBehaviour || p.AsBehaviour->IsActiveAndEnabled());
}

bool IsLive(const ControllerPart& r) {
    if (r.Owner->IsDestroyPending()) return false;
    return r.AsBehaviour ? r.AsBehaviour->IsActiveAndEnabled() : r.Owner->GetSceneObject()->ActiveInHierarchy();
}

bool HasLiveController(const SceneObject* obj) {
    if (!MayHaveController(obj)) return false;
    for (const ControllerPart& r : PartsOf(obj).Controllers)
        if (IsLive(r)) return true;
    return false;
}

bool HasLiveGroup(const SceneObject* obj) {
    if (!obj || !MayHaveController(obj)) return false;
    for (const ControllerPart& r : PartsOf(obj).Controllers)
        if (r.IsGroup && IsLive(r)) return true;
    return false;
}

void CalculateInputs(SceneObject* obj, int axis) {
    // Only controllers' sizes depend on their children; other elements answer from their own state.
    if (!HasLiveController(obj)) return;
    for (Transform* child : obj->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) CalculateInputs(child->GetSceneObject(), axis);
    for (const auto& e : PartsOf(obj).Elements) {
        if (!IsEnabled(e)) continue;
        if (axis == 0)
            e.Interface->CalculateLayoutInputHorizontal();
        else
            e.Interface->CalculateLayoutInputVertical();
    }
}

void SetLayout(SceneObject* obj, int axis) {
    if (!HasLiveController(obj)) return;
    // Fitters size the object before its group arranges the children inside it.
    for (int selfFirst = 1; selfFirst >= 0; --selfFirst)
        for (const ControllerPart& r : PartsOf(obj).Controllers) {
            if (r.IsSelf != (selfFirst == 1) || !IsLive(r)) continue;
            if (axis == 0)
                r.Interface->SetLayoutHorizontal();
            else
                r.Interface->SetLayoutVertical();
        }
    for (Transform* child : obj->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) SetLayout(child->GetSceneObject(), axis);
}

// Marks raised by a root's own rebuild are its own work, not a reason to rebuild it again.
void Rebuild(Transform* root) {
    Transform* previous = g_Rebuilding;
    g_Rebuilding = root;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root->GetSceneObject(), axis);
        SetLayout(root->GetSceneObject(), axis);
    }
    g_Rebuilding = previous;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Outer roots first so that an inner root reads its parent's final size; creation order among equals.
void SortRoots(std::vector<std::pair<int, Transform*>>& roots) {
    std::sort(roots.begin(), roots.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->InstanceId() < b.second->InstanceId();
    });
}

void Queue(Transform* root) {
    if (root == g_Rebuilding) return;
    LayoutParts& parts = PartsOf(root);
    if (parts.Queued) return;
    parts.Queued = true;
    g_Marked.emplace_back(root);
}

// A rectangle's size changed: its own layout, its texts, and the children stretched with it.
void SizeChanged(Transform* t) {
    LayoutRebuilder::MarkLayoutForRebuild(t);
    for (Text* text : PartsOf(t).Texts) text->MarkRectChanged();
    for (Transform* child : t->Children()) {
        Vector2 span = child->AnchorMax() - child->AnchorMin();
        if (child->IsRect() && (span.x != 0 || span.y != 0)) SizeChanged(child);
    }
}

void OnChange(Transform* t, Transform::kCHANGE change) {
    if (!t->IsRect()) return;
    switch (change) {
    case Transform::kCHANGE::Components:
        Invalidate(t);
        LayoutRebuilder::MarkLayoutForRebuild(t);
        return;
    case Transform::kCHANGE::Children:
    case Transform::kCHANGE::Active:
        LayoutRebuilder::MarkLayoutForRebuild(t);
        return;
    case Transform::kCHANGE::Scale:
        // Only a group (one that scales its children) reads a scale.
        if (t->Parent() && HasLiveGroup(t->Parent()->GetSceneObject())) LayoutRebuilder::MarkLayoutForRebuild(t);
        return;
    case Transform::kCHANGE::Size:
        SizeChanged(t);
        return;
    }
}

enum class kPROPERTY { Min, Preferred, Flexible };

float LayoutProperty(const Transform* rect, int axis, kPROPERTY prop, float fallback) {
    if (!rect) return fallback;
    float result = fallback;
    int priority = -1 << 30;
    for (const auto& part : PartsOf(rect->GetSceneObject()).Elements) {
        if (!IsEnabled(part)) continue;
        const ILayoutElement* e = part.Interface;
        float v = 0;
        switch (prop) {
        case kPROPERTY::Min: v = axis == 0 ? e->MinWidth() : e->MinHeight(); break;
        case kPROPERTY::Preferred: v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight(); break;
        case kPROPERTY::Flexible: v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight(); break;
        }
        if (v < 0) continue;
        int p = e->LayoutPriority();
        if (p > priority) {
            priority = p;
            result = v;
        } else if (p == priority && v > result) {
            result = v;
        }
    }
    return result;
}
} // namespace

float LayoutUtility::GetMinSize(const Transform* rect, int axis) { return LayoutProperty(rect, axis, kPROPERTY::Min, 0); }

float LayoutUtility::GetPreferredSize(const Transform* rect, int axis) {
    return std::max(GetMinSize(rect, axis), LayoutProperty(rect, axis, kPROPERTY::Preferred, 0));
}

float LayoutUtility::GetFlexibleSize(const Transform* rect, int axis) {
    return LayoutProperty(rect, axis, kPROPERTY::Flexible, 0);
}

bool LayoutUtility::IgnoresLayout(const SceneObject* obj) {
    for (const auto& i : PartsOf(obj).Ignorers)
        if (IsEnabled(i) && i.Interface->IgnoreLayout()) return true;
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* rect) {
    if (!rect || !rect->GetSceneObject()->ActiveInHierarchy()) return;
    Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(Transform* rect) {
    if (!rect) return;
    Transform* root = rect;
    for (Transform* p = rect->Parent(); p && HasLiveGroup(p->GetSceneObject()); p = p->Parent()) root = p;
    if (root == rect && !HasLiveController(rect->GetSceneObject())) return;
    Queue(root);
}

void LayoutRebuilder::RebuildMarked() {
    // A rebuild can change the size of a root further in (a group sizing the parent of a
    // stretched inner root); those are rebuilt in a later round of the same pass.
    std::vector<std::pair<int, Transform*>> roots;
    for (int round = 0; round < 8 && !g_Marked.empty(); ++round) {
        auto marked = std::move(g_Marked);
        g_Marked.clear();
        roots.clear();
        for (auto& ref : marked)
            if (Transform* t = ref.Get()) roots.emplace_back(Depth(t), t);
        SortRoots(roots);
        std::vector<Ref<Transform>> order(roots.size());
        for (size_t i = 0; i < roots.size(); ++i) order[i] = roots[i].second;
        for (auto& ref : order) {
            Transform* t = ref.Get();
            if (!t) continue;
            PartsOf(t).Queued = false;
            if (!t->GetSceneObject()->ActiveInHierarchy() || !HasLiveController(t->GetSceneObject())) continue;
            Rebuild(t);
            if (g_RebuildHook) g_RebuildHook(t);
        }
    }
}

void LayoutRebuilder::RebuildAll() {
    // Roots: objects with controllers whose parent holds no group that drives them,
    // outer roots first so an inner root reads its parent's final size.
    std::vector<std::pair<int, Transform*>> roots;
    std::unordered_set<Transform*> seen;
    for (ILayoutController* c : Registry()) {
        auto* comp = dynamic_cast<Component*>(c);
        Transform* t = comp ? comp->GetTransform() : nullptr;
        if (!t || !seen.insert(t).second || !HasLiveController(t->GetSceneObject())) continue;
        if (t->Parent() && HasLiveGroup(t->Parent()->GetSceneObject())) continue;
        roots.emplace_back(Depth(t), t);
    }
    SortRoots(roots);
    std::vector<Ref<Transform>> order;
    for (auto& [depth, t] : roots) order.emplace_back(t);
    for (auto& r : order)
        if (r) Rebuild(r.Get());
}

void LayoutRebuilder::Register(ILayoutController* controller) {
    Canvas::EnsureFrameUpdate();
    auto* comp = dynamic_cast<Component*>(controller);
    if (!comp || !Registry().insert(controller).second) return;
    Transform* t = comp->GetTransform();
    if (!t) g_Uncounted = true;
    if (t) {
        ++DataOf(t).Registered;
        Invalidate(t);
        MarkLayoutForRebuild(t);
    }
}

void LayoutRebuilder::Unregister(ILayoutController* controller) {
    // Destructors call this too; by then the component was disabled and is known no more.
    if (!Registry().erase(controller)) return;
    auto* comp = dynamic_cast<Component*>(controller);
    if (Transform* t = comp ? comp->GetTransform() : nullptr) {
        --DataOf(t).Registered;
        Invalidate(t);
        MarkLayoutForRebuild(t);
    }
}

void LayoutRebuilder::SetRebuildHook(std::function<void(Transform*)> hook) { g_RebuildHook = std::move(hook); }

void LayoutRebuilder::EnsureObserving() { Transform::SetChangeObserver(&OnChange); }

} // namespace engine
