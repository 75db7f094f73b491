#pragma once
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// Values every material sees, set by name (a grab pass publishes its copy of the screen here).
// Engine::Reset clears them.
class Shader {
public:
    static void SetGlobalTexture(std::string_view name, TextureRef texture);
    // Null when nothing was set under the name.
    static TextureRef GetGlobalTexture(std::string_view name);
    static ShaderProperties& Globals();
};

} // namespace engine
