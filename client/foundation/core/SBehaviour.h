#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

// The base of nearly every component of the client: it caches its transform
// and scene object and gives everything the same three operations.
class SBehaviour : public engine::Behaviour {
public:
    engine::SceneObject* CacheGameObject();
    engine::Transform* CacheTransform();

    // Releases this component's state. Overrides decide whether they call this one.
    virtual void DisposeObject();
    virtual void Show();
    virtual void Hide();

protected:
    engine::Ref<engine::SceneObject> m_CacheGameObject;
    engine::Ref<engine::Transform> m_CacheTransform;
};

// Makes the game's class names available at run time (singleton object names,
// template paths). Place inside the class body.
#define BRACKWEN_CLASS_NAME(name) \
    static constexpr const char* ClassName() { return name; }
