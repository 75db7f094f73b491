#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Scene;

// The owner of every scene object and of its lifecycle: creation, activation, the
// lifecycle callbacks and destruction. The per-frame ticks and delayed calls are the
// BehaviourScheduler's. Internal to the engine: the game goes through SceneObject,
// Component and Engine.
class World {
public:
    static World& Get();
    // What is left at exit goes without callbacks, as it was made: the world owns it.
    ~World();

    // A clock that ticks at every change of what a walk up or down the tree reads besides
    // placements: an object's activation or parent, its components (added, on their way out,
    // destroyed), a behaviour's enabled flag, an object made or destroyed.
    static uint64_t TreeChanges() { return s_TreeChanges; }
    static void TreeChanged() { ++s_TreeChanges; }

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
    // Whether a walk of the open scenes reaches the object: its root is in an open
    // scene and neither it nor a parent is being destroyed.
    bool InOpenScene(const SceneObject* obj) const;

    void RunStarts();
    void Broadcast(const std::function<void(Behaviour*)>& call);
    void Compact();

    void Reset();
    size_t ObjectCount() const { return m_Objects.size(); }
    Scene* CreationScene() const { return m_CreationScene; }
    void SetCreationScene(Scene* s) { m_CreationScene = s; }

    // Destroys a scene's objects at once, roots in order.
    void DestroySceneObjects(Scene* scene);

private:
    static inline uint64_t s_TreeChanges = 0;
    // Takes the behaviour off the world's list and the scheduler's.
    void Unlist(Behaviour* b, int worldIndex);

    void Wake(Behaviour* b);
    void Sleep(Behaviour* b);
    void RefreshHierarchy(SceneObject* obj);
    void Collect(SceneObject* obj, std::vector<SceneObject*>& out);
    // Sets the hierarchy flag of obj and, while it changes, of the objects below it, in tree order.
    void RefreshFlags(SceneObject* obj, bool parentActive, std::vector<std::pair<Ref<SceneObject>, bool>>& changed);
    void Free(SceneObject* obj);

    // Every object, owned; each knows its slot, and a freed one's slot takes the last object.
    std::vector<SceneObject*> m_Objects;
    std::vector<Behaviour*> m_Behaviours;
    // The first null entry left by a destruction (the size when there is none): compaction
    // starts there, since the ones destroyed are most often the latest made.
    size_t m_FirstHole = SIZE_MAX;
    std::vector<Ref<Behaviour>> m_PendingStart;
    std::vector<Ref<Object>> m_DestroyQueue;
    int m_BuildDepth = 0;
    std::vector<Ref<SceneObject>> m_BuildRoots;
    Scene* m_CreationScene = nullptr;
};

} // namespace engine
