#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Where the game hears from, normally on the main camera. Switching it off is all the game does
// with it; with no enabled listener nothing would be heard.
class AudioListener : public Behaviour {
public:
    // The first enabled listener on an active object, or null.
    static AudioListener* Current();

};

} // namespace engine
