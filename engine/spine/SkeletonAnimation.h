#pragma once
#include "engine/scene/Component.h"
#include "engine/spine/SkeletonPlayer.h"

namespace engine::spine {

// A skeleton drawn in the scene. It initialises itself when it wakes (when it has data) and
// advances its animation state in Update by the frame's game time (or unscaled time).
// Skeleton units are the object's local units.
class SkeletonAnimation : public Behaviour, public SkeletonPlayer {
public:
    Color GetColor() const;
    // The skeleton's own colour; nothing before the skeleton is initialised.
    void SetColor(Color c);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace engine::spine
