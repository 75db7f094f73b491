#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
struct Registered {
    ILayoutController* Controller;
    Behaviour* Owner; // null for a controller that is not a behaviour
    Component* AsComponent;
    bool IsSelf;
    bool IsGroup;
};

std::vector<Registered>& Registry() {
    static std::vector<Registered> controllers;
    return controllers;
}

bool IsLive(const Registered& r) {
    if (r.AsComponent->IsDestroyPending()) return false;
    return r.Owner ? r.Owner->IsActiveAndEnabled() : r.AsComponent->GetSceneObject()->ActiveInHierarchy();
}

template <typename I>
std::vector<I*> EnabledOn(const SceneObject* obj) {
    std::vector<I*> out;
    for (auto& c : obj->Components()) {
        if (c->IsDestroyPending()) continue;
        auto* i = dynamic_cast<I*>(c.get());
        if (!i) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        out.push_back(i);
    }
    return out;
}

// What one pass knows: the live controllers by object, and the layout
// elements of every object asked about so far (component lists do not change
// inside a pass, and finding them is the costly part).
struct Pass {
    std::unordered_map<const SceneObject*, std::vector<Registered>> Controllers;
    std::unordered_map<const SceneObject*, std::vector<ILayoutElement*>> Elements;
    std::unordered_map<const SceneObject*, bool> Ignored;
};
Pass* g_Pass = nullptr;

const std::vector<ILayoutElement*>& ElementsOf(const SceneObject* obj, std::vector<ILayoutElement*>& scratch) {
    if (!g_Pass) {
        scratch = EnabledOn<ILayoutElement>(obj);
        return scratch;
    }
    auto it = g_Pass->Elements.find(obj);
    if (it == g_Pass->Elements.end()) it = g_Pass->Elements.emplace(obj, EnabledOn<ILayoutElement>(obj)).first;
    return it->second;
}

const std::vector<Registered>* ControllersOf(const SceneObject* obj) {
    auto it = g_Pass->Controllers.find(obj);
    return it == g_Pass->Controllers.end() ? nullptr : &it->second;
}

void CalculateInputs(SceneObject* obj, int axis) {
    // Only controllers' sizes depend on their children; other elements answer from their own state.
    if (!ControllersOf(obj)) return;
    for (Transform* child : obj->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) CalculateInputs(child->GetSceneObject(), axis);
    std::vector<ILayoutElement*> scratch;
    for (ILayoutElement* e : ElementsOf(obj, scratch)) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(SceneObject* obj, int axis) {
    const auto* controllers = ControllersOf(obj);
    if (!controllers) return;
    // Fitters size the object before its group arranges the children inside it.
    for (int selfFirst = 1; selfFirst >= 0; --selfFirst)
        for (const Registered& r : *controllers) {
            if (r.IsSelf != (selfFirst == 1)) continue;
            if (axis == 0)
                r.Controller->SetLayoutHorizontal();
            else
                r.Controller->SetLayoutVertical();
        }
    for (Transform* child : obj->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) SetLayout(child->GetSceneObject(), axis);
}

struct PassScope {
    Pass Data;
    Pass* Previous;
    PassScope() : Previous(g_Pass) {
        for (const Registered& r : Registry())
            if (IsLive(r)) Data.Controllers[r.AsComponent->GetSceneObject()].push_back(r);
        g_Pass = &Data;
    }
    ~PassScope() { g_Pass = Previous; }
};

void Rebuild(SceneObject* obj) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(obj, axis);
        SetLayout(obj, axis);
    }
}

bool HasLiveGroup(const SceneObject* obj) {
    const auto* controllers = obj ? ControllersOf(obj) : nullptr;
    if (!controllers) return false;
    for (const Registered& r : *controllers)
        if (r.IsGroup) return true;
    return false;
}

enum class kPROPERTY { Min, Preferred, Flexible };

float LayoutProperty(const Transform* rect, int axis, kPROPERTY prop, float fallback) {
    if (!rect) return fallback;
    float result = fallback;
    int priority = -1 << 30;
    std::vector<ILayoutElement*> scratch;
    for (ILayoutElement* e : ElementsOf(rect->GetSceneObject(), scratch)) {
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
    auto compute = [obj] {
        for (ILayoutIgnorer* i : EnabledOn<ILayoutIgnorer>(obj))
            if (i->IgnoreLayout()) return true;
        return false;
    };
    if (!g_Pass) return compute();
    auto it = g_Pass->Ignored.find(obj);
    if (it == g_Pass->Ignored.end()) it = g_Pass->Ignored.emplace(obj, compute()).first;
    return it->second;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* rect) {
    if (!rect || !rect->GetSceneObject()->ActiveInHierarchy()) return;
    PassScope scope;
    Rebuild(rect->GetSceneObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(Transform*) {}

void LayoutRebuilder::RebuildAll() {
    PassScope scope;
    // Roots: objects with controllers whose parent holds no group that drives them,
    // outer roots first so an inner root reads its parent's final size.
    std::vector<std::pair<int, Ref<SceneObject>>> roots;
    for (auto& [obj, controllers] : scope.Data.Controllers) {
        const SceneObject* root = obj;
        for (const SceneObject* p = obj->ParentObject(); p && HasLiveGroup(p); p = p->ParentObject()) root = p;
        if (root != obj) continue;
        int depth = 0;
        for (const SceneObject* p = obj->ParentObject(); p; p = p->ParentObject()) ++depth;
        roots.emplace_back(depth, const_cast<SceneObject*>(obj));
    }
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->InstanceId() < b.second->InstanceId();
    });
    for (auto& [depth, r] : roots)
        if (r) Rebuild(r.Get());
}

void LayoutRebuilder::Register(ILayoutController* controller) {
    Canvas::EnsureFrameUpdate();
    auto& reg = Registry();
    for (auto& r : reg)
        if (r.Controller == controller) return;
    auto* comp = dynamic_cast<Component*>(controller);
    if (!comp) return;
    reg.push_back({controller, dynamic_cast<Behaviour*>(comp), comp, dynamic_cast<ILayoutSelfController*>(controller) != nullptr,
                   dynamic_cast<ILayoutGroup*>(controller) != nullptr});
}

void LayoutRebuilder::Unregister(ILayoutController* controller) {
    std::erase_if(Registry(), [controller](const Registered& r) { return r.Controller == controller; });
}

} // namespace engine
