#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

// One layer of a swinging background.
struct BackgroundSettings {
    engine::Ref<engine::Transform> background;
    // Seconds per leg of the swing.
    float speed = 0;
    // From the rest position to each end.
    float moveDistance = 0;
    // Unset: the tweening library's default ease.
    engine::kEASE easeType = engine::kEASE::Unset;
    engine::Vector3 leftDirection{-1, 0, 0};
    engine::Vector3 rightDirection{1, 0, 0};
};

// Swings each layer left and right of where it started, for as long as the object lives.
class ParallaxBackground : public engine::Behaviour {
public:
    std::vector<BackgroundSettings> backgrounds;
    std::vector<engine::Vector3> initialPositions;

    void StartBackgroundMovement(int index);

protected:
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    void MoveTo(int index, bool toLeft);
};
