#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

class UnitBase;

// A unit under the pointer, with its distance.
struct ClickUnitData {
    engine::Ref<UnitBase> target;
    float dis = 0;
};

// Picks the current skill's target from a touch on the battle field, with a
// cool-down between accepted touches that runs in real time (it passes during
// a pause and is not a look: the presentation switch leaves it alone).
class InGameInputManager : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InGameInputManager")
    static constexpr float kCLICK_COOL_TIME = 0.5f;

    engine::Vector2 direction;
    std::vector<ClickUnitData> clickedUnits;
    // The real time since start-up before which touches are ignored.
    double clickDelay = 0;

    // The unit under the pointer becomes the target when the skill allows it.
    void HandleClickTargetSelection(UnitBase* mainPlayer);
    bool isClickCoolTime() const;

protected:
    void Update() override;
};
