#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// An object of the scene tree: a name, a tag, an active flag, one Transform
// (always the first component) and further components.
class SceneObject : public Object {
public:
    // Created in the active scene, or under the parent when one is given.
    static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A UI object: its transform is a rectangle.
    static SceneObject* CreateUI(std::string name, Transform* parent = nullptr);

    const std::string& Name() const override { return m_Name; }
    void SetName(std::string name) override { m_Name = std::move(name); Transform::NotePathChange(); }
    Transform* GetTransform() const { return m_Transform; }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);
    Scene* GetScene() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto comp = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = comp.get();
        Attach(std::move(comp));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto p = ComponentCast<T>(c.get()); p && !c->IsDestroyPending()) return p;
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto p = ComponentCast<T>(c.get()); p && !c->IsDestroyPending()) out.push_back(p);
        return out;
    }
    // Depth first, this object included.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (Transform* child : m_Transform->Children())
            if (auto p = child->GetSceneObject()->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->m_ActiveInHierarchy)
                if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->m_ActiveInHierarchy)
                for (T* p : o->GetComponents<T>()) out.push_back(p);
        return out;
    }
    // The list's blocks come from the pools: every object has one, and most hold two or three.
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& Components() const { return m_Components; }
    // Grows whenever a component is attached to the object or removed from it: a lookup kept
    // with the count it saw holds while the count is the same (a deferred destroy aside).
    uint32_t ComponentChanges() const { return m_ComponentChanges; }
    SceneObject* ParentObject() const;

    // Keeps this root object (and its children) through single scene loads.
    static void DontDestroyOnLoad(SceneObject* obj);
    // Active objects only. A path with '/' is looked up from a root.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);
    // Destroys every child of the parent (deferred, or at once).
    static void DestroyChildren(Transform* parent, bool immediate = false);

    // Every object of every open scene, roots first in scene order, depth first.
    static std::vector<SceneObject*> AllObjects(bool includeInactive);

    ~SceneObject() override;

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;
    std::string m_Name;
    SceneObject() : Object(kKIND::SceneObject) {}
    void Attach(std::unique_ptr<Component> comp);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (T* p : GetComponents<T>()) out.push_back(p);
        for (Transform* child : m_Transform->Children())
            child->GetSceneObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_BeingDestroyed = false;
    Transform* m_Transform = nullptr;
    Scene* m_Scene = nullptr; // set on roots only
    ComponentList m_Components;
    uint32_t m_ComponentChanges = 0;
    // Where the world keeps the object in its list of every object.
    uint32_t m_WorldSlot = 0;
};

// Behaviour::IsActiveAndEnabled, inline for the frame's passes over every live component (most
// of them asleep on most frames).
inline bool ActiveAndEnabled(const Behaviour& b) {
    return b.Enabled() && b.GetSceneObject() && b.GetSceneObject()->ActiveInHierarchy();
}

// The first active and enabled component of the type in all open scenes.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (SceneObject* o : SceneObject::AllObjects(includeInactive))
        for (T* c : o->GetComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !c->Enabled()) continue;
            }
            return c;
        }
    return nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (SceneObject* o : SceneObject::AllObjects(includeInactive))
        for (T* c : o->GetComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !c->Enabled()) continue;
            }
            out.push_back(c);
        }
    return out;
}

} // namespace engine
