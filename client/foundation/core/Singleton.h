#pragma once
#include <memory>
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/core/ClassName.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

// A component singleton: found in the open scenes or created on a new scene
// object on first use, kept across scene changes; a second copy destroys itself.
template <typename T>
class SingletonGameObject : public SBehaviour {
public:
    static T* Instance() {
        if (T* live = s_Instance.Get()) return live;
        if (T* found = engine::FindObjectOfType<T>()) {
            s_Instance = found;
            KeepAlive(found);
            return found;
        }
        engine::SceneObject* obj = engine::SceneObject::Create(TypeName<T>());
        T* made = obj->AddComponent<T>(); // its Awake records it
        s_Instance = made;
        KeepAlive(made);
        return made;
    }
    static bool HasInstance() { return static_cast<bool>(s_Instance); }

    // Forgets and destroys the instance at once; on another copy it does nothing.
    void DisposeObject() override {
        if (s_Instance.Get() != static_cast<T*>(this)) return;
        s_Instance.Reset();
        engine::Object::DestroyImmediate(GetSceneObject());
    }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!s_Instance) {
            s_Instance = self;
            KeepAlive(self);
        } else if (s_Instance.Get() != self) {
            engine::Object::Destroy(GetSceneObject());
        }
    }
    // True when this copy is the recorded instance (a duplicate's Awake overrides check it).
    bool IsInstance() const { return s_Instance.Get() == static_cast<const T*>(this); }

private:
    static void KeepAlive(T* t) {
        engine::SceneObject* o = t->GetSceneObject();
        while (engine::SceneObject* p = o->ParentObject()) o = p;
        engine::SceneObject::DontDestroyOnLoad(o);
    }
    static inline engine::Ref<T> s_Instance;
};

// A plain object created on first use; it lives as long as the process.
template <typename T>
class SingletonObject {
public:
    static T* Instance() {
        if (!s_Instance) s_Instance.reset(new T());
        return s_Instance.get();
    }

private:
    static inline std::unique_ptr<T> s_Instance;
};

// Builds a component singleton from an object template in the built-in resources.
template <typename T>
class PrefabSingleton {
public:
    explicit PrefabSingleton(const std::string& path) : m_Path(path) { Build(); }

    // The copy's component; built again when the copy has been destroyed.
    T* Instance() {
        if (!m_Instance) Build();
        return m_Instance.Get();
    }
    const std::string& Path() const { return m_Path; }

    static std::shared_ptr<const engine::Template> GetPrefab(const std::string& path) { return engine::Resources::Load(path); }

private:
    void Build() {
        std::shared_ptr<const engine::Template> tmpl = GetPrefab(m_Path);
        if (!tmpl) return;
        engine::SceneObject* copy = engine::Instantiate(*tmpl);
        if (!copy) return;
        T* comp = copy->GetComponent<T>();
        if (!comp) {
            engine::Log::Error("template " + m_Path + " has no " + TypeName<T>());
            engine::Object::DestroyImmediate(copy);
            return;
        }
        engine::SceneObject::DontDestroyOnLoad(copy);
        m_Instance = comp;
    }

    std::string m_Path;
    engine::Ref<T> m_Instance;
};

// A plain object made eagerly, exposed as `instance`.
template <typename TManager>
class Singleton {
public:
    static TManager& instance() {
        static TManager s;
        return s;
    }
};
