#pragma once
#include "engine/scene/Component.h"

// Gives its sprite renderer's own material a render queue when it starts.
class SpriteRenderQueue : public engine::Behaviour {
public:
    int renderQueue = 3100;

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};
