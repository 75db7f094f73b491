#pragma once
#include <functional>

#include "client/foundation/core/SBehaviour.h"

// Animations end by calling one of its two events by name.
class EndAnimation : public SBehaviour {
public:
    static constexpr const char* kEND_ANIMATION = "__END_ANIMATION__";
    static constexpr const char* kEND_ANIMATION_INACTIVE = "__END_ANIMATION_INACTIVE_";

    std::function<void()> m_Callback;

    // The handlers of the two events (C++ keeps names with double underscores to itself).
    // Runs m_Callback when set.
    void OnEndAnimation();
    // Deactivates its own object.
    void OnEndAnimationInactive();
    void DisposeObject() override;

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};
