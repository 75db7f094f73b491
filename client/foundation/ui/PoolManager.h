/*
 * Keeps one queue of hidden copies per component class, keyed by type. Create must come first: Pop
 * gives null and Push does nothing for a class without a pool. The templates turn the class into a
 * key and leave the work to untyped methods that handle SBehaviour pointers. Copies rest under the
 * manager's own transform and move to the requested parent when popped.
 */
#pragma once
#include <deque>
#include <map>
#include <string>
#include <typeindex>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"

// The earlier registry of component pools, kept for the earlier touch effect.
class PoolManager : public SingletonGameObject<PoolManager> {
public:
    // One class's parked copies and what is needed to make more.
    struct PoolObjects {
        std::deque<engine::Ref<SBehaviour>> m_Queue;
        std::string m_PrefabPath;
        std::shared_ptr<const engine::Template> m_PrefabObject;
        engine::Ref<engine::Transform> m_Parent;
        // Finds the pooled component on a new copy; set by CreatePool, where the class is still
        // known.
        std::function<SBehaviour*(engine::SceneObject*)> m_Component;

        // Returns a hidden copy without queueing it, or null when the template or component is
        // missing.
        SBehaviour* MakeCopy();
    };

    void Initialization(kTAG defaultRootTag);

    template <typename T>
    void Create(const std::string& prefabPath, int count) {
        CreatePool<T>(prefabPath, engine::Resources::Load(prefabPath), count);
    }
    template <typename T>
    void Create(std::shared_ptr<const engine::Template> prefab, int count) {
        // The path is read before the template is moved away in the next call.
        std::string path = prefab ? prefab->Path() : std::string();
        CreatePool<T>(path, std::move(prefab), count);
    }
    // Without a parent the default parent is used.
    template <typename T>
    T* Pop() { return static_cast<T*>(PopFrom(std::type_index(typeid(T)), m_DefaultParent.Get())); }
    // With a parent: that parent, even when it is none.
    template <typename T>
    T* Pop(engine::Transform* parent) { return static_cast<T*>(PopFrom(std::type_index(typeid(T)), parent)); }
    // Unlike the typed form with a parent, null here means the default parent.
    SBehaviour* Pop(std::type_index type, engine::Transform* parent) {
        return PopFrom(type, parent ? parent : m_DefaultParent.Get());
    }
    template <typename T>
    void Push(const std::vector<T*>& items) {
        // The pool is chosen by the vector's element type, not each item's actual class, so push
        // with the type used in Create.
        auto it = m_DicObject.find(std::type_index(typeid(T)));
        if (items.empty() || it == m_DicObject.end()) return;
        for (T* item : items) Park(it->second, item);
    }
    template <typename T>
    bool HasKey() const { return m_DicObject.count(std::type_index(typeid(T))) != 0; }
    template <typename T>
    void Clear() { ClearPool(std::type_index(typeid(T))); }
    void Clear();
    void DisposeObject() override;

private:
    template <typename T>
    void CreatePool(const std::string& path, std::shared_ptr<const engine::Template> prefab, int count) {
        auto key = std::type_index(typeid(T));
        // The first Create for a class wins; later templates and counts are ignored.
        if (m_DicObject.count(key)) return;
        PoolObjects& pool = m_DicObject[key];
        pool.m_PrefabPath = path;
        pool.m_PrefabObject = std::move(prefab);
        pool.m_Parent = CacheTransform();
        pool.m_Component = [](engine::SceneObject* o) -> SBehaviour* { return o->GetComponent<T>(); };
        for (int i = 0; i < count; ++i) {
            SBehaviour* copy = pool.MakeCopy();
            // One failure ends the filling, but the pool stays registered and Pop tries again.
            if (!copy) break;
            pool.m_Queue.emplace_back(copy);
        }
    }
    SBehaviour* PopFrom(std::type_index type, engine::Transform* parent);
    void Park(PoolObjects& pool, SBehaviour* item);
    void ClearPool(std::type_index type);

    // Holds only parked copies; those handed out aren't tracked and survive a Clear.
    std::map<std::type_index, PoolObjects> m_DicObject;
    engine::Ref<engine::Transform> m_DefaultParent;
};
