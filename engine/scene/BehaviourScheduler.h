#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// What the frame loop calls on behaviours besides their lifecycle: the per-frame ticks
// (FixedUpdate, Update, LateUpdate) and the delayed calls. World owns the objects and
// decides when a behaviour is listed, takes its calls or goes; this keeps the lists.
// Internal to the engine, like World.
class BehaviourScheduler {
public:
    static BehaviourScheduler& Get();

    // Lists the behaviour for each tick its class overrides.
    void List(Behaviour* b);
    void Unlist(Behaviour* b);
    // Keeps the lists' flags of whether the behaviour takes its calls (started, enabled, active).
    void RefreshRuns(Behaviour* b);

    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Delayed calls.
    void AddInvoke(Behaviour* owner, std::string name, std::function<void()> action, float delay, float repeat);
    void CancelInvokes(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;
    void RunInvokes();

    // Drops the entries of destroyed behaviours and cancelled calls.
    void Compact();
    void Reset();

private:
    // The per-frame callbacks, each with a flat list of the behaviours whose class overrides it.
    enum kCALLBACK { kFixedUpdate, kUpdate, kLateUpdate, kCallbackCount };
    static bool Overrides(const Behaviour* b, kCALLBACK callback);
    template <kCALLBACK C> void RunCallback();

    std::vector<Behaviour*> m_Callbacks[kCallbackCount];
    // Beside each entry, so that the loop reads no object it will not call.
    std::vector<char> m_Runs[kCallbackCount];
    // Some list holds a null entry left by a destruction.
    bool m_ListsHaveHoles = false;

    struct InvokeEntry {
        Ref<Behaviour> Owner;
        const Behaviour* OwnerKey;
        std::string Name;
        std::function<void()> Action;
        double Due;
        float Repeat;
        bool Cancelled;
    };
    std::vector<std::shared_ptr<InvokeEntry>> m_Invokes;
};

} // namespace engine
