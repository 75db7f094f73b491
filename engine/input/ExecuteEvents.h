#pragma once
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Sending an event to the handlers of an object. A component takes events
// when it implements the handler interface and, for a behaviour, is active
// and enabled. Handlers are held by weak handle while the event runs, so one
// that destroys another (or itself) is safe.
class ExecuteEvents {
public:
    template <typename H>
    static bool CanHandle(const SceneObject* obj) {
        if (!obj) return false;
        for (auto& c : obj->Components())
            if (Accepts<H>(c.get())) return true;
        return false;
    }

    // The object itself or its nearest ancestor that can handle H; null when none.
    template <typename H>
    static SceneObject* GetEventHandler(SceneObject* obj) {
        for (SceneObject* o = obj; o; o = o->ParentObject())
            if (CanHandle<H>(o)) return o;
        return nullptr;
    }

    // Calls the method on every handler of H on the object. Returns whether any took it.
    template <typename H>
    static bool Execute(SceneObject* obj, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        if (!obj) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : obj->Components())
            if (Accepts<H>(c.get())) targets.emplace_back(c.get());
        for (auto& ref : targets)
            if (Component* c = ref.Get(); c && !c->IsDestroyPending())
                if (H* h = ComponentCast<H>(c)) (h->*method)(data);
        return !targets.empty();
    }

    // Sends to the nearest handler at or above the object; returns that
    // handler's object, or null when there was none or the handler destroyed it.
    template <typename H>
    static SceneObject* ExecuteHierarchy(SceneObject* obj, PointerEventData& data, void (H::*method)(PointerEventData&)) {
        Ref<SceneObject> target = GetEventHandler<H>(obj);
        if (target) Execute<H>(target.Get(), data, method);
        return target.Get();
    }

private:
    template <typename H>
    static bool Accepts(Component* c) {
        if (!c || c->IsDestroyPending() || !ComponentCast<H>(c)) return false;
        if (auto* b = ComponentCast<Behaviour>(c)) return b->IsActiveAndEnabled();
        return c->GetSceneObject()->ActiveInHierarchy();
    }
};

} // namespace engine
