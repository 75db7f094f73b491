#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene;

// The owner of every scene object and the bookkeeping of the frame loop's
// callbacks. Internal to the engine: the game goes through SceneObject,
// Component and Engine.
class World {
public:
    static World& Get();

    SceneObject* NewObject(std::string name, Transform* parent, bool rect);
    void OnComponentAttached(SceneObject* obj, Component* comp);
    void QueueDestroy(Object* obj);
    void DestroyNow(Object* obj);
    void ProcessDestroyQueue();
    void OnSelfActiveChanged(SceneObject* obj);
    void OnParentChanged(SceneObject* obj);
    void OnBehaviourEnabledChanged(Behaviour* b);

    // Template building: components added meanwhile wake when the build ends.
    void BeginBuild() { ++m_BuildDepth; }
    void EndBuild(SceneObject* root);
    bool Building() const { return m_BuildDepth > 0; }

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunInvokes();
    void Broadcast(const std::function<void(Behaviour*)>& call);
    void Compact();

    // Delayed calls.
    void AddInvoke(Behaviour* owner, std::string name, std::function<void()> action, float delay, float repeat);
    void CancelInvokes(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;

    void Reset();
    size_t ObjectCount() const { return m_Objects.size(); }
    Scene* CreationScene() const { return m_CreationScene; }
    void SetCreationScene(Scene* s) { m_CreationScene = s; }

    // Destroys a scene's objects at once, roots in order.
    void DestroySceneObjects(Scene* scene);

private:
    // The per-frame callbacks, each with a flat list of the behaviours whose class overrides it.
    enum kCALLBACK { kFixedUpdate, kUpdate, kLateUpdate, kCallbackCount };
    static bool Overrides(const Behaviour* b, kCALLBACK callback);
    void List(Behaviour* b);
    void Unlist(Behaviour* b, int worldIndex);
    // Keeps the lists' flags of whether the behaviour takes its calls (started, enabled, active).
    void RefreshRuns(Behaviour* b);
    template <kCALLBACK C> void RunCallback();

    void Wake(Behaviour* b);
    void Sleep(Behaviour* b);
    void RefreshHierarchy(SceneObject* obj);
    void Collect(SceneObject* obj, std::vector<SceneObject*>& out);
    void Free(SceneObject* obj);

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> m_Objects;
    std::vector<Behaviour*> m_Behaviours;
    std::vector<Behaviour*> m_Callbacks[kCallbackCount];
    // Beside each entry, so that the loop reads no object it will not call.
    std::vector<char> m_Runs[kCallbackCount];
    // Some list holds a null entry left by a destruction.
    bool m_ListsHaveHoles = false;
    std::vector<Ref<Behaviour>> m_PendingStart;
    std::vector<Ref<Object>> m_DestroyQueue;
    int m_BuildDepth = 0;
    std::vector<Ref<SceneObject>> m_BuildRoots;
    Scene* m_CreationScene = nullptr;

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
