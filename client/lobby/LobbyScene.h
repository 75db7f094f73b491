#pragma once
#include <functional>
#include <string_view>

#include "client/foundation/core/SBehaviour.h"

// The lobby scene's controller: screens and pools set up, the requests and
// checks of a lobby entry, the clean-up for leaving, then the lobby's screens.
class LobbyScene : public SBehaviour {
public:
    // Called with the name of each opening step as it runs; for tests.
    static void SetStepObserver(std::function<void(std::string_view)> observer) { s_StepObserver = std::move(observer); }

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    static void Step(std::string_view name) {
        if (s_StepObserver) s_StepObserver(name);
    }
    static inline std::function<void(std::string_view)> s_StepObserver;
};
