#pragma once
#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace pointer {

// A click of the primary button where the pointer is: pressed for a frame, then released for one.
inline void Click() {
    engine::Input::PressMouseButton(0);
    engine::Engine::Step(1.0f / 60.0f);
    engine::Input::ReleaseMouseButton(0);
    engine::Engine::Step(1.0f / 60.0f);
}

} // namespace pointer
