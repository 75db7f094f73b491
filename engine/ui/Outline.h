#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// An outline drawn around the graphic on the same object, `EffectDistance`
// pixels out on each axis, in `EffectColor`. A distance of zero draws nothing.
class Outline : public Behaviour {
public:
    Color EffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c) { m_EffectColor = c; }
    Vector2 EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 d) { m_EffectDistance = d; }

private:
    Color m_EffectColor{0, 0, 0, 0.5f};
    Vector2 m_EffectDistance{1, -1};
};

} // namespace engine
