#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
bool LiveAndEnabled(const void* comp) {
    auto* b = dynamic_cast<const Behaviour*>(static_cast<const Component*>(comp));
    return !b || b->IsActiveAndEnabled();
}

template <typename I>
std::vector<I*> Enabled(const SceneObject* obj) {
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

void CalculateInputs(SceneObject* obj, int axis) {
    auto elements = Enabled<ILayoutElement>(obj);
    if (elements.empty()) return;
    // Children first: a group's sizes come from its children's.
    for (Transform* child : obj->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) CalculateInputs(child->GetSceneObject(), axis);
    for (ILayoutElement* e : elements) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void SetLayout(SceneObject* obj, int axis) {
    auto controllers = Enabled<ILayoutController>(obj);
    if (controllers.empty()) return;
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
    for (ILayoutController* c : controllers) {
        if (axis == 0)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    }
    for (Transform* child : obj->GetTransform()->Children())
        if (child->GetSceneObject()->ActiveInHierarchy()) SetLayout(child->GetSceneObject(), axis);
}

bool HasEnabledGroup(const SceneObject* obj) { return obj && !Enabled<ILayoutGroup>(obj).empty(); }

std::vector<ILayoutController*>& Registry() {
    static std::vector<ILayoutController*> controllers;
    return controllers;
}
} // namespace

namespace {
enum class kPROPERTY { Min, Preferred, Flexible };

float LayoutProperty(const Transform* rect, int axis, kPROPERTY prop, float fallback) {
    if (!rect) return fallback;
    float result = fallback;
    int priority = -1 << 30;
    for (ILayoutElement* e : Enabled<ILayoutElement>(rect->GetSceneObject())) {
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
    for (ILayoutIgnorer* i : Enabled<ILayoutIgnorer>(obj))
        if (i->IgnoreLayout()) return true;
    return false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* rect) {
    if (!rect) return;
    SceneObject* obj = rect->GetSceneObject();
    if (!obj->ActiveInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(obj, axis);
        SetLayout(obj, axis);
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(Transform*) {}

void LayoutRebuilder::RebuildAll() {
    // Roots: controllers whose parent holds no group that drives them.
    std::vector<Ref<SceneObject>> roots;
    for (ILayoutController* c : Registry()) {
        auto* comp = dynamic_cast<Component*>(c);
        if (!comp || !LiveAndEnabled(comp)) continue;
        SceneObject* obj = comp->GetSceneObject();
        SceneObject* root = obj;
        for (SceneObject* p = obj->ParentObject(); p && HasEnabledGroup(p); p = p->ParentObject()) root = p;
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.emplace_back(root);
    }
    // Outer roots first, so an inner root reads its parent's final size.
    std::vector<std::pair<int, Ref<SceneObject>>> ordered;
    for (auto& r : roots) {
        int depth = 0;
        for (SceneObject* p = r->ParentObject(); p; p = p->ParentObject()) ++depth;
        ordered.emplace_back(depth, r);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, r] : ordered)
        if (r) ForceRebuildLayoutImmediate(r->GetTransform());
}

void LayoutRebuilder::Register(ILayoutController* controller) {
    Canvas::EnsureFrameUpdate();
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), controller) == reg.end()) reg.push_back(controller);
}

void LayoutRebuilder::Unregister(ILayoutController* controller) { std::erase(Registry(), controller); }

} // namespace engine
