/*
 * Gives the atlas path for a sprite kind from a settings resource that is parsed on first use and
 * then shared by each caller.
 */
#include "client/foundation/content/ResourcesPaths.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace {
std::optional<ResourcesPaths>& Loaded() {
    static std::optional<ResourcesPaths> loaded;
    return loaded;
}
} // namespace

const ResourcesPaths* ResourcesPaths::Instance() {
    std::optional<ResourcesPaths>& loaded = Loaded();
    if (loaded) return &*loaded;
    loaded.emplace();
    std::optional<std::string> text;
    if (engine::Resources::HasText(kRESOURCE_NAME)) text = engine::Resources::LoadText(kRESOURCE_NAME);
    std::string error = "the resource is missing";
    // A failed parse may have filled some fields, so the object is reset. It stays stored, and the
    // failure is not tried or logged again until Reload.
    if (!text || !platform::FromJSONText(*text, *loaded, &error)) {
        *loaded = ResourcesPaths();
        engine::Log::Warning(std::string("no readable built-in ") + kRESOURCE_NAME + " (" + error + "); no atlas has a path");
    }
    return &*loaded;
}

void ResourcesPaths::Reload() { Loaded().reset(); }

std::string ResourcesPaths::GetAtlasPath(kSPRITE sprite) const {
    for (const AtlasPath& entry : m_AtlasPaths)
        if (entry.Atlas == sprite) return entry.Path;
    return {};
}
