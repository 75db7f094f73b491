#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animator.h"

// Timeline signals switch a set of animators on and off through it.
class GeneralSignalReactor : public SBehaviour {
public:
    std::vector<engine::Ref<engine::Animator>> m_Animators;

    void SetAnimatorsEnabled(bool isEnabled);

protected:
    bool WantsUpdate() const override { return false; }
};
