/*
 * Asks the scene anew on each call and keeps no pointer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/SceneObject.h"

namespace engine {

AudioListener* AudioListener::Current() { return FindObjectOfType<AudioListener>(); }

} // namespace engine
