/*
 * Global shader values live in one function-local store, built on first use and emptied by an
 * engine reset through a hook registered once.
 */
#include "engine/render/Shader.h"

#include "engine/Engine.h"

namespace engine {

ShaderProperties& Shader::Globals() {
    static ShaderProperties globals;
    static const bool hooked = (Engine::AddResetHook([] { globals.Clear(); }), true);
    (void)hooked;
    return globals;
}

void Shader::SetGlobalTexture(std::string_view name, TextureRef texture) { Globals().SetTexture(name, std::move(texture)); }

TextureRef Shader::GetGlobalTexture(std::string_view name) { return Globals().GetTexture(name); }

} // namespace engine
