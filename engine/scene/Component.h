#pragma once
#include <functional>
#include <string>
#include <memory>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;
class RoutineState;
using RoutineHandle = std::shared_ptr<RoutineState>;

// Something attached to a scene object. Plain components have no callbacks.
class Component : public Object {
public:
    SceneObject* GetSceneObject() const { return m_SceneObject; }
    Transform* GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    // The scene object's name; empty, and not settable, before the component is attached.
    const std::string& Name() const override;
    void SetName(std::string name) override;

protected:
    explicit Component(kKIND kind = kKIND::Component) : Object(kind) {}

private:
    friend class SceneObject;
    friend class World;
    SceneObject* m_SceneObject = nullptr;
};

// A component with an enabled flag, lifecycle callbacks, routines and delayed calls.
class Behaviour : public Component {
public:
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The first step runs now, inside this call. Returns null (and logs) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls a registered action (RegisterAction) after the given seconds of scaled time; an
    // unknown name does nothing and is logged once per name.
    void Invoke(const std::string& actionName, float seconds);
    void Invoke(const std::string& name, std::function<void()> action, float seconds);
    void InvokeRepeating(const std::string& name, std::function<void()> action, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    void RegisterAction(const std::string& name, std::function<void()> action);
    // Runs a registered action now; logs once and does nothing when the name is unknown.
    bool CallAction(const std::string& name);
    bool HasAction(const std::string& name) const;

    bool HasStarted() const { return m_Started; }
    bool HasAwoken() const { return m_Awoken; }

    ~Behaviour() override;

protected:
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focus) {}
    virtual void OnApplicationPause(bool pause) {}
    virtual void OnApplicationQuit() {}

    // The loop calls FixedUpdate, Update and LateUpdate only on classes that override them;
    // false here keeps a class out of all three even so.
    virtual bool WantsUpdate() const { return true; }

private:
    friend class World;
    friend class BehaviourScheduler;
    friend class SceneObject;
    friend class Engine;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_OnEnableCalled = false;
    bool m_StartQueued = false;
    bool m_HasStartedRoutines = false;
    int m_WorldIndex = -1;
    // Positions in the scheduler's FixedUpdate, Update and LateUpdate lists (-1 when not listed).
    int m_CallbackIndex[3] = {-1, -1, -1};
    // Named actions are rare: the table is made on the first registration, which keeps the
    // behaviour small for the frame loop.
    struct ActionTable;
    std::unique_ptr<ActionTable> m_ActionTable;

    // The registered action or null; reports an unknown name the first time only.
    const std::function<void()>* FindAction(const std::string& name);
};

// Defined here so that every caller can instantiate them; the scene object's
// type is named through T so that its definition is needed only where a call
// is made, and a caller that lacks it fails to compile instead of to link.
namespace detail {
template <typename> struct SceneObjectOf { using Type = SceneObject; };
} // namespace detail

template <typename T> T* Component::GetComponent() const {
    return static_cast<typename detail::SceneObjectOf<T>::Type*>(m_SceneObject)->template GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return static_cast<typename detail::SceneObjectOf<T>::Type*>(m_SceneObject)->template GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return static_cast<typename detail::SceneObjectOf<T>::Type*>(m_SceneObject)->template GetComponentInParent<T>(includeInactive);
}

} // namespace engine
