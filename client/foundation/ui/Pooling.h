#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/scene/Resources.h"

// A queue of parked copies of one template.
class Pool {
public:
    enum class PoolType { SBehaviour = 0, GameObject = 1 };

    // `component` names the component class a copy is handed out as (pools of
    // components); null for pools of plain scene objects.
    Pool(std::shared_ptr<const engine::Template> prefab, engine::Transform* parent, PoolType type, int count,
         std::function<SBehaviour*(engine::SceneObject*)> component = nullptr);

    PoolType Type() const { return m_PoolType; }
    const std::shared_ptr<const engine::Template>& Prefab() const { return m_Prefab; }
    size_t ParkedCount() const;

    // The oldest parked copy, made first when none is parked; placed under the
    // parent with a reset transform. Component copies come back inactive,
    // plain objects active.
    engine::SceneObject* Pop(engine::Transform* parent);
    // Parks a copy; a copy already parked is not parked twice.
    void Push(engine::SceneObject* copy);
    // Destroys the parked copies; copies out of the pool stay.
    void Clear();

private:
    bool MakeCopy();

    std::deque<engine::Ref<engine::SceneObject>> m_Queue;
    std::shared_ptr<const engine::Template> m_Prefab;
    engine::Ref<engine::Transform> m_Parent;
    PoolType m_PoolType;
    std::function<SBehaviour*(engine::SceneObject*)> m_Component;
};

// Pools by component class and pools of plain scene objects by key.
class Pooling : public SingletonGameObject<Pooling> {
public:
    void SetDefaultParent(kTAG defaultRootTag);
    engine::Transform* DefaultParent() const { return m_DefaultParent.Get(); }

    template <typename T>
    void Create(std::shared_ptr<const engine::Template> prefab, int count) {
        auto key = std::type_index(typeid(T));
        if (m_DicObject.count(key) || !prefab) return;
        m_DicObject.emplace(key, std::make_unique<Pool>(std::move(prefab), CacheTransform(), Pool::PoolType::SBehaviour, count,
                                                        [](engine::SceneObject* o) -> SBehaviour* { return o->GetComponent<T>(); }));
    }
    template <typename T>
    void Create(const std::string& path, int count, bool isBundle) {
        if (HasKey<T>()) return;
        Create<T>(LoadTemplate(path, isBundle), count);
    }
    template <typename T>
    T* Pop(engine::Transform* parent = nullptr) {
        auto it = m_DicObject.find(std::type_index(typeid(T)));
        if (it == m_DicObject.end()) return nullptr;
        engine::SceneObject* copy = it->second->Pop(parent ? parent : m_DefaultParent.Get());
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <typename T>
    void Push(T* item) {
        auto it = m_DicObject.find(std::type_index(typeid(T)));
        if (it == m_DicObject.end() || !item) return;
        item->Hide();
        it->second->Push(item->GetSceneObject());
    }
    template <typename T>
    void Push(const std::vector<T*>& items) {
        for (T* i : items) Push(i);
    }
    template <typename T>
    bool HasKey() const { return m_DicObject.count(std::type_index(typeid(T))) != 0; }
    template <typename T>
    bool TryGetValue(Pool*& pool) const {
        auto it = m_DicObject.find(std::type_index(typeid(T)));
        pool = it == m_DicObject.end() ? nullptr : it->second.get();
        return pool != nullptr;
    }
    template <typename T>
    void Clear() {
        auto it = m_DicObject.find(std::type_index(typeid(T)));
        if (it == m_DicObject.end()) return;
        it->second->Clear();
        m_DicObject.erase(it);
    }

    // Pools of plain scene objects by key.
    void Create(const std::string& key, std::shared_ptr<const engine::Template> prefab, int count);
    engine::SceneObject* Pop(const std::string& key, engine::Transform* parent);
    void Push(const std::string& key, engine::SceneObject* obj);
    void Push(const engine::Template& prefab, engine::SceneObject* obj) { Push(prefab.Name(), obj); }
    bool HasGameObjectPool(const std::string& key) const { return m_DicGameObjectPool.count(key) != 0; }
    bool TryGetObjectPool(const std::string& key, Pool*& pool) const;
    void Clear(const std::string& key);

    void Clear();
    void DisposeObject() override;

    static std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path, bool isBundle);

private:
    std::map<std::type_index, std::unique_ptr<Pool>> m_DicObject;
    std::map<std::string, std::unique_ptr<Pool>> m_DicGameObjectPool;
    engine::Ref<engine::Transform> m_DefaultParent;
};
