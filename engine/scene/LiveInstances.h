#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The live instances of one component type, in the order they woke, and their tick: once a
// frame, before the updates, each instance active and enabled at that moment is ticked.
// Destroyed instances drop out; one added during a tick waits for the next frame.
template <typename T>
class LiveInstances {
public:
    using Tick = void (*)(T&);

    // The first call hooks `tick` into the frame loop.
    static void Add(T* instance, Tick tick) {
        static const bool hooked = (Engine::AddSystem(kFRAME_PHASE::BeforeUpdate, [tick] { TickAll(tick); }), true);
        (void)hooked;
        List().emplace_back(instance);
    }
    // Every instance added, destroyed ones reading as null until the next tick drops them.
    static const std::vector<Ref<T>>& All() { return List(); }

private:
    static std::vector<Ref<T>>& List() {
        static std::vector<Ref<T>> list;
        return list;
    }
    // The count of ends of objects at the last sweep: while it stands, no instance has ended.
    static uint64_t& SweptAt() {
        static uint64_t ends = UINT64_MAX;
        return ends;
    }
    static void TickAll(Tick tick) {
        auto& list = List();
        if (SweptAt() != LifeHandle::s_Ends) {
            std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
            SweptAt() = LifeHandle::s_Ends;
        }
        // By place, not by a copy of the list: a tick may add instances (at the end,
        // past `count`) but removes none before the next frame's sweep.
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i)
            if (T* instance = list[i].Get(); instance && ActiveAndEnabled(*instance)) tick(*instance);
    }
};

} // namespace engine
