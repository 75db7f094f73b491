#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

// An event handed to a state machine and on to its current state.
class IBaseEvent {
public:
    virtual ~IBaseEvent() = default;
    virtual int eventID() const = 0;
    virtual void SetEventID(int id) = 0;
};

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    virtual void OnEvent(IBaseEvent* evt) = 0;
};

// One pointer input as a state receives it: what happened, the ray through the
// pointer and what the ray hit.
struct POINTER_INFO {
    enum class INPUT_EVENT { NO_CHANGE = 0, PRESS = 1, RELEASE = 2, CLICK = 3, DOUBLECLICK = 4, DRAG = 5 };
    struct RAY {
        engine::Vector3 origin;
        engine::Vector3 direction;
    };
    struct HIT_INFO {
        engine::Vector3 point;
        engine::Vector3 normal;
        float distance = 0;
        engine::Ref<engine::SceneObject> sceneObject;
    };

    INPUT_EVENT evt = INPUT_EVENT::NO_CHANGE;
    RAY ray;
    HIT_INFO hitInfo;
};

// A state of an FSM: a component on the owner's object, enabled only while it
// is the current state. Derived states call the base OnEnter/OnExit first,
// passing the callback on, and do their own work after it returns.
template <typename PARENT>
class BaseState : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    const PARENT& parent() const { return m_Parent; }
    void SetParent(PARENT value) { m_Parent = std::move(value); }

    virtual void OnInitialize(PARENT _parent) { m_Parent = std::move(_parent); }

    virtual void OnEnter(Action callback) {
        if (!Enabled()) SetEnabled(true);
        if (callback) callback();
    }

    virtual void OnExit(Action callback) {
        SetEnabled(false);
        if (callback) callback();
    }

    // Destroys the component (at the end of the frame); its object stays.
    virtual void OnRelease() {
        SetEnabled(false);
        engine::Object::Destroy(this);
    }

    virtual void OnEvent(IBaseEvent* evt) {}
    virtual void Dev_OnGUI() {}
    virtual void InputEvent(POINTER_INFO ptr) {}

protected:
    // A new state takes no per-frame calls until it is entered.
    BaseState() { SetEnabled(false); }

private:
    PARENT m_Parent{};
};
