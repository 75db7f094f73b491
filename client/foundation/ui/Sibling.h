#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// Holds its object at a fixed place among its siblings, every frame, whatever other code does.
class Sibling : public engine::Behaviour {
public:
    int index = 0;
    engine::Ref<engine::Transform> rectTransform;

protected:
    void Start() override;
    void Update() override;
};
