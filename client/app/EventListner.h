/*
 * Keeps callbacks under string names and runs them when a name is triggered. There is one registry
 * for each callback signature, and the public overloads only choose the map that the shared
 * Register, Remove and Trigger templates work on. One name can therefore exist in several
 * registries at once, and a trigger reaches only the registry that matches its arguments. Calls
 * run directly inside the trigger, in the order of registration.
 */
#pragma once
#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/foundation/core/Singleton.h"

// A callback with an identity: the object it belongs to and its method's
// name, so that it can be registered once and removed again.
template <typename... Args>
struct EventCallback {
    // Serves as an identity only: it is compared by address and not dereferenced here.
    const void* Target = nullptr;
    std::string Method;
    std::function<void(Args...)> Call;

    // Call takes no part, since std::function objects cannot be compared; two different lambdas
    // with the same target and method name count as one callback.
    bool SameAs(const EventCallback& other) const { return Target == other.Target && Method == other.Method; }
};

// Named callbacks by argument count: none, one, two or three values, and a
// 64-bit id.
class EventListner : public SingletonObject<EventListner> {
public:
    using Callback0 = EventCallback<>;
    using Callback1 = EventCallback<const std::any&>;
    using Callback2 = EventCallback<const std::any&, const std::any&>;
    using Callback3 = EventCallback<const std::any&, const std::any&, const std::any&>;
    using CallbackNew = EventCallback<uint64_t>;

    static inline const std::string BuffAddEventName = "UnitBuffAdd";

    // The no-value registry keeps a callback registered twice, and runs it twice.
    void RegisterListner(const std::string& name, Callback0 callback) { Register(EventMap_, name, std::move(callback), false); }
    void RegisterListner(const std::string& name, Callback1 callback) { Register(EventMap1_, name, std::move(callback), true); }
    void RegisterListner(const std::string& name, Callback2 callback) { Register(EventMap2_, name, std::move(callback), true); }
    void RegisterListner(const std::string& name, Callback3 callback) { Register(EventMap3_, name, std::move(callback), true); }
    void RegisterListnerNew(const std::string& name, CallbackNew callback) { Register(EventMapNew, name, std::move(callback), true); }
    // Under the callback's method name.
    template <typename C>
    void RegisterListner(C callback) { const std::string name = callback.Method; RegisterListner(name, std::move(callback)); }

    void RemoveEvent(const std::string& name, const Callback0& callback) { Remove(EventMap_, name, callback); }
    void RemoveEvent(const std::string& name, const Callback1& callback) { Remove(EventMap1_, name, callback); }
    void RemoveEvent(const std::string& name, const Callback2& callback) { Remove(EventMap2_, name, callback); }
    void RemoveEvent(const std::string& name, const Callback3& callback) { Remove(EventMap3_, name, callback); }
    void RemoveEventNew(const std::string& name, const CallbackNew& callback) { Remove(EventMapNew, name, callback); }
    // Finds only what was registered under the method's own name; a callback registered under
    // another name needs the overload that takes it.
    template <typename C>
    void RemoveEvent(const C& callback) { RemoveEvent(callback.Method, callback); }

    void TriggerEvent(const std::string& name) { Trigger(EventMap_, name); }
    void TriggerEvent(const std::string& name, const std::any& a) { Trigger(EventMap1_, name, a); }
    void TriggerEvent(const std::string& name, const std::any& a, const std::any& b) { Trigger(EventMap2_, name, a, b); }
    void TriggerEvent(const std::string& name, const std::any& a, const std::any& b, const std::any& c) { Trigger(EventMap3_, name, a, b, c); }
    // An id passed to TriggerEvent instead would be wrapped in a std::any and looked up in the
    // one-value registry.
    void TriggerEventNew(const std::string& name, uint64_t id) { Trigger(EventMapNew, name, id); }

    // Empties the four value registries; the id registry stays.
    void Reset() {
        EventMap_.clear();
        EventMap1_.clear();
        EventMap2_.clear();
        EventMap3_.clear();
    }

    // Does not cover the id registry, which HasEventNew answers for.
    bool HasEvent(const std::string& name) const {
        return EventMap_.count(name) || EventMap1_.count(name) || EventMap2_.count(name) || EventMap3_.count(name);
    }
    bool HasEventNew(const std::string& name) const { return EventMapNew.count(name) > 0; }

private:
    template <typename C>
    using Registry = std::map<std::string, std::vector<C>>;

    template <typename C>
    static void Register(Registry<C>& map, const std::string& name, C callback, bool once) {
        // The old entry goes and the new one is appended, so registering again also moves the
        // callback to the end: A, B, then A again runs as B, A.
        if (once) Remove(map, name, callback);
        map[name].push_back(std::move(callback));
    }
    template <typename C>
    static void Remove(Registry<C>& map, const std::string& name, const C& callback) {
        const auto entry = map.find(name);
        if (entry == map.end()) return;
        auto& list = entry->second;
        const auto found = std::find_if(list.begin(), list.end(), [&](const C& c) { return c.SameAs(callback); });
        if (found != list.end()) list.erase(found);
        // A name is dropped with its last callback, so HasEvent can answer from the key alone.
        if (list.empty()) map.erase(entry);
    }
    template <typename C, typename... V>
    static void Trigger(const Registry<C>& map, const std::string& name, const V&... values) {
        const auto entry = map.find(name);
        if (entry == map.end()) return;
        // The copy lets a callback register or remove others while the loop runs. Such changes
        // count from the next trigger; a callback removed meanwhile still runs this time.
        const std::vector<C> callbacks = entry->second;
        for (const C& c : callbacks)
            if (c.Call) c.Call(values...);
    }

    Registry<Callback0> EventMap_;
    Registry<Callback1> EventMap1_;
    Registry<Callback2> EventMap2_;
    Registry<Callback3> EventMap3_;
    Registry<CallbackNew> EventMapNew;
};
